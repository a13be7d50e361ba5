#pragma once
// A page of levels as the selection screens see it: a name, a lock state and its levels in order.
#include "levels/IHaveDisplayName.h"
#include "levels/IHaveLockState.h"
#include "levels/ILevelData.h"

#include <vector>

namespace pairpath {

class ICategoryData : public IHaveDisplayName, public IHaveLockState {
public:
    virtual const std::vector<ILevelData*>& LevelDatas() const = 0;
};

} // namespace pairpath
