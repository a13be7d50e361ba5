#pragma once
// One row of the picture-set panel: a background shown on exclusive sets, the on/off switch, the set's
// name when the row has a label for it, and a strip of square previews of the set's first pictures,
// tinted with the set's tile colour. The strip is filled 0.1 seconds after each activation (once the row
// has been laid out) with as many previews as fit strictly inside its width with gaps of 5 units; a set
// with fewer pictures shows only those. A refill replaces the previews made before, so the strip never
// holds more than one strip's worth.
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h" // Toggle::group() needs the complete type
#include "levels/ImageSet.h"

#include <vector>

namespace pairpath {

class ImageSetElement : public engine::Component {
public:
    static constexpr float PreviewGap = 5.0f;

    engine::Ref<engine::Image> bgExclusive;
    engine::Ref<engine::Toggle> tglEnable;
    engine::Ref<engine::RectTransform> previewParent;
    engine::Ref<engine::Text> nameLabel; // optional: shows the set's name beside its switch
    // A frame whose first child is the tinted background image and whose first grandchild the picture.
    engine::Prefab previewTemplate;

    void Init(const ImageSet& set) { _set = &set; }
    const ImageSet* Set() const { return _set; }
    void InitElement();

    // The largest k with k × height + 5 × (k − 1) < width: square previews with their gaps, strictly inside.
    static int PreviewCount(float width, float height);

    void OnEnable() override;
    void OnDestroy() override;

private:
    void ClearPreviews();

    const ImageSet* _set = nullptr; // owned by the picture-set database, which lives for the run
    std::vector<engine::Ref<engine::GameObject>> _previews;
};

} // namespace pairpath
