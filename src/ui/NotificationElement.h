#pragma once
// The look of one in-game message: a rich-text label inside a fading group, made from the notifications
// service's template and pooled by it. The service sets the text and awaits the fades; a fade that is
// cancelled stops where it stands (it never jumps to its end) and its task ends cancelled.
// Invariant: the group's alpha is only written by the fade that runs now; a new fade first kills the
// group's running one, so two fades never fight over it.
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

#include <string>

namespace pairpath {

class NotificationElement : public engine::Component {
public:
    static constexpr float DefaultFadeTime = 0.4f;

    struct Setup {
        engine::Ref<engine::Text> Text;
        engine::Ref<engine::CanvasGroup> CanvasGroup;
        float FadeInTime = DefaultFadeTime;
        float FadeOutTime = DefaultFadeTime;
    };
    void Configure(const Setup& setup);

    // Without a label the error "_text not assigned!" is logged and the template's text stays.
    void SetMessage(const std::string& message);
    engine::Task<> AnimateInAsync(engine::CancellationToken token);
    engine::Task<> AnimateOutAsync(engine::CancellationToken token);

    engine::RectTransform* RectTransform() const { return _rectTransform.Get(); }
    engine::CanvasGroup* Group() const { return _canvasGroup.Get(); }
    engine::Text* Label() const { return _text.Get(); }

    void Awake() override;

private:
    engine::Task<> FadeAsync(float from, float to, float duration, engine::CancellationToken token);

    engine::Ref<engine::Text> _text;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    float _fadeInTime = DefaultFadeTime;
    float _fadeOutTime = DefaultFadeTime;
    engine::Ref<engine::RectTransform> _rectTransform;
};

} // namespace pairpath
