#pragma once
// A layout controller that places its children. A child rectangle under an enabled group belongs to the
// group's layout: marking the child for rebuild rebuilds the topmost such group.
#include "engine/ui/ILayoutController.h"

namespace engine {

class ILayoutGroup : public ILayoutController {};

} // namespace engine
