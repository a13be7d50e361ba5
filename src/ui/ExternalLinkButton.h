#pragma once
// A button that opens a web page in the system browser (the privacy policy, the terms). Only http and
// https addresses (and the store's market scheme) are ever opened; anything else is refused and logged
// by the application layer.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

#include <string>

namespace pairpath {

class ExternalLinkButton : public engine::Component {
public:
    std::string link;
    engine::Ref<engine::Button> button; // the button on the same object, taken when started

    void Start() override;
    void OnDestroy() override;
    void Click();
};

} // namespace pairpath
