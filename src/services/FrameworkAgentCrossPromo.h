#pragma once
// A FrameworkAgent whose show and hide requests go to the facade's cross promotion.
#include "services/FrameworkAgent.h"

namespace RizuvEzarez {

class FrameworkAgentCrossPromo : public FrameworkAgent {
public:
    void Show() override;
    void Hide() override;
};

} // namespace RizuvEzarez
