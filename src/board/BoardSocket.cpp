#include "board/BoardSocket.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"

namespace pairpath {

engine::RectTransform& BoardSocket::rectTransform() {
    // The transform is the object's first component and lives as long as the cell: safe to keep.
    if (_rectTransform == nullptr) {
        _rectTransform = transform();
    }
    return *_rectTransform;
}

} // namespace pairpath
