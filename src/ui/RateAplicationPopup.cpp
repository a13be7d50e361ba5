/*
 * Runs one rating exchange from question to answer. A request first restores the unanswered state,
 * then waits for one of two buttons while star clicks update the selection. A submitted answer may
 * be followed by a timed thank-you, and the popup closes before the result or an exception reaches
 * the caller. The waiting coroutines are static and hold a Ref to the popup, which they test again
 * after waits because the object may be destroyed meanwhile.
 */
#include "ui/RateAplicationPopup.h"

#include "engine/async/Await.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenShortcuts.h"
#include "framework/AsyncUtils.h"
#include "sdk/ui/Popup.h"

#include <fmt/format.h>

namespace pairpath {

namespace {
constexpr float TextFadeSeconds = 0.5f;
// Equals the 0.5 s fade, so the wording changes once the old text has faded out.
constexpr int TextHiddenMilliseconds = 500;
// Counted from the start of the fade-in: of these 1000 ms, 500 go to fading and about 500 show the
// text at full strength.
constexpr int ThankYouMilliseconds = 1000;
} // namespace

void RateAplicationPopup::Configure(Setup setup) {
    _stars = std::move(setup.Stars);
    _notNowButton = setup.NotNowButton;
    _submitNowButton = setup.SubmitNowButton;
    _text = setup.Text;
    _thankYouText = std::move(setup.ThankYouText);
}

// Needs Configure to have run: the question and the star buttons are taken from what it stored.
void RateAplicationPopup::Awake() {
    if (_text) {
        // The thank-you later overwrites this same text object, so the question is kept for Reset
        // to put back.
        _message = _text->text;
    }
    Reset();
    for (std::size_t i = 0; i < _stars.size(); ++i) {
        if (auto* button = _stars[i].Button.Get()) {
            const int index = static_cast<int>(i);
            button->onClick.Add(this, [this, index] { EnableStars(index); });
        }
    }
}

void RateAplicationPopup::Reset() {
    for (auto& star : _stars) {
        if (auto* aspect = star.AspectObject.Get()) {
            aspect->SetActive(false);
        }
    }
    _selectedStar = -1;
    SetStarsInteractable(true);
    if (_submitNowButton) {
        _submitNowButton->SetInteractable(false);
    }
    if (auto* text = _text.Get()) {
        // A fade still running would go on changing the alpha set below.
        engine::TweenShortcuts::Kill(*text);
        text->text = _message;
        text->SetAlpha(1);
    }
}

void RateAplicationPopup::Close() {
    if (auto* host = gameObject()->GetComponentInParent<sdk::Popup>()) {
        host->Hide();
    } else {
        engine::Destroy(gameObject());
    }
}

void RateAplicationPopup::EnableStars(int index) {
    // A rating outside the stars would reach the caller as 0 or as more stars than there are.
    if (index < 0 || index >= static_cast<int>(_stars.size())) {
        engine::Debug::LogError(
            fmt::format("No star {0} to rate with: the popup has {1}", index + 1, _stars.size()));
        return;
    }
    for (std::size_t i = 0; i < _stars.size(); ++i) {
        if (auto* aspect = _stars[i].AspectObject.Get()) {
            // Index 2 lights stars 0, 1 and 2 and darkens the rest, giving a rating of 3; choosing
            // a lower star later shrinks the row again.
            aspect->SetActive(static_cast<int>(i) <= index);
        }
    }
    _selectedStar = index;
    if (_submitNowButton) {
        _submitNowButton->SetInteractable(true);
    }
}

void RateAplicationPopup::SetStarsInteractable(bool interactable) {
    for (auto& star : _stars) {
        if (auto* button = star.Button.Get()) {
            button->SetInteractable(interactable);
        }
    }
}

engine::Task<std::optional<int>> RateAplicationPopup::RateAsync(std::function<bool(int)> showThankYou,
                                                                engine::CancellationToken token) {
    Reset();
    return AnswerAsync(this, std::move(showThankYou), token);
}

engine::Task<std::optional<int>> RateAplicationPopup::AnswerAsync(engine::Ref<RateAplicationPopup> self,
                                                                  std::function<bool(int)> showThankYou,
                                                                  engine::CancellationToken token) {
    std::optional<int> rating;
    std::exception_ptr failure;
    try {
        const std::vector<engine::Button*> answers{self->_notNowButton.Get(), self->_submitNowButton.Get()};
        engine::Ref<engine::Button> pressed =
            co_await Framework::Utility::AsyncUtils::WaitForButtonPressAsync(answers, token);
        if (self && pressed != self->_notNowButton) {
            rating = self->_selectedStar + 1;
            // Keeps the rating on display fixed during the thank-you; Reset unlocks the stars.
            self->SetStarsInteractable(false);
            if (showThankYou && showThankYou(*rating)) {
                co_await ThankAsync(self, token);
            }
        }
    } catch (...) {
        // Held back so that the popup still closes before the caller receives the exception.
        failure = std::current_exception();
        engine::Debug::LogException(failure);
    }
    if (self) {
        self->Close();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
    co_return rating;
}

engine::Task<> RateAplicationPopup::ThankAsync(engine::Ref<RateAplicationPopup> self,
                                               engine::CancellationToken token) {
    // A separate Ref, so the text can be checked by itself after the wait.
    engine::Ref<engine::Text> text = self->_text;
    if (text) {
        engine::TweenShortcuts::FadeTo(*text, 0, TextFadeSeconds);
    }
    co_await engine::Delay(TextHiddenMilliseconds, token);
    if (self && text) {
        text->text = self->_thankYouText;
        engine::TweenShortcuts::FadeTo(*text, 1, TextFadeSeconds);
    }
    co_await engine::Delay(ThankYouMilliseconds, token);
}

} // namespace pairpath
