#pragma once
// An object with a name to show, such as a level's number ("12") or a page's number.
#include "levels/IDisplayObject.h"

#include <string>

namespace pairpath {

class IHaveDisplayName : public virtual IDisplayObject {
public:
    virtual std::string DisplayName() const = 0;
};

} // namespace pairpath
