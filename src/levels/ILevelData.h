#pragma once
// A level as the selection screens see it: its number, whether it is locked, and its best stars.
#include "levels/IHaveDisplayName.h"
#include "levels/IHaveLockState.h"
#include "levels/IHaveStarsProgress.h"

namespace pairpath {

class ILevelData : public IHaveDisplayName, public IHaveLockState, public IHaveStarsProgress {};

} // namespace pairpath
