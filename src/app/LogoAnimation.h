#pragma once
// The loader's logo animation: the logo fades and grows in, holds, and then the loader hears EndOfLogo
// (once). Driven by the frame clock, so a test steps through it in milliseconds.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
}

namespace RizuvEzarez {
class Loader;
}

namespace pairpath {

class LogoAnimation : public engine::Component {
public:
    float FadeInSeconds = 0.6f;
    float HoldSeconds = 0.9f;
    engine::Ref<RizuvEzarez::Loader> Target;

    void Update() override;
    bool Finished() const { return _finished; }

private:
    float _elapsed = 0;
    bool _finished = false;
};

} // namespace pairpath
