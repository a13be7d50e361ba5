#pragma once
// A layout controller that sizes its own rectangle (a content size fitter). On one object the self
// controllers run before the groups, so a group lays its children out in the size it was just given.
#include "engine/ui/ILayoutController.h"

namespace engine {

class ILayoutSelfController : public ILayoutController {};

} // namespace engine
