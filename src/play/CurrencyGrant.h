#pragma once
// What level play sees of an aid button that can credit one unit of its aid (the defuser button grants a
// free defuser on some levels). The services layer's currency button derives from it.
#include "engine/core/Component.h"

namespace pairpath {

class CurrencyGrant : public engine::Component {
public:
    // With true: the aid's count rises by 1 and is saved at once; with false nothing happens.
    virtual void CbFunction(bool bsuccess) = 0;
};

} // namespace pairpath
