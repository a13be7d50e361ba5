#pragma once
// Turns "which of these buttons is pressed first?" into an awaitable answer (the rate-the-app popup asks
// it). Works with engine::Button and with any other clickable: an engine object with an `onClick` list.
// A press is taken even if cancellation came in the same frame, since the selection is looked at first;
// several presses before the next look: the last one wins. Whatever the ending, the click handlers are
// removed from every button that still exists.
#include "engine/async/Await.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <concepts>
#include <memory>
#include <stdexcept>
#include <vector>

namespace Framework::Utility {

template <class T>
concept Clickable = std::derived_from<T, engine::Object> && requires(T& button) {
    { button.onClick } -> std::convertible_to<engine::Event<>&>;
};

class AsyncUtils {
public:
    AsyncUtils() = delete;

    // The button pressed first. toListen is read once, before the first wait. The task fails with
    // std::invalid_argument "toListen" when it is absent, with engine::OperationCanceledException on
    // cancellation, and with std::runtime_error "All buttons were destroyed" when none is left.
    template <Clickable TButton>
    static engine::Task<engine::Ref<TButton>> WaitForButtonPressAsync(const std::vector<TButton*>* toListen,
                                                                      engine::CancellationToken token = {}) {
        if (!toListen)
            return engine::Task<engine::Ref<TButton>>::FromException(
                std::make_exception_ptr(std::invalid_argument("toListen")));
        return Wait<TButton>(Listen<TButton>(*toListen), token);
    }
    template <Clickable TButton>
    static engine::Task<engine::Ref<TButton>> WaitForButtonPressAsync(const std::vector<TButton*>& toListen,
                                                                      engine::CancellationToken token = {}) {
        return WaitForButtonPressAsync(&toListen, token);
    }

private:
    // The snapshot of the buttons with their click handlers; letting it go removes the handlers.
    template <class TButton> struct Listening {
        struct Entry {
            engine::Ref<TButton> Button;
            engine::ListenerId Handler;
        };
        std::vector<Entry> Buttons;
        engine::Ref<TButton> Selected;

        ~Listening() {
            for (auto& entry : Buttons)
                if (auto* button = entry.Button.Get()) button->onClick.Remove(entry.Handler);
        }
        bool AnyLeft() const {
            for (const auto& entry : Buttons)
                if (entry.Button) return true;
            return false;
        }
    };

    template <class TButton>
    static std::shared_ptr<Listening<TButton>> Listen(const std::vector<TButton*>& toListen) {
        auto listening = std::make_shared<Listening<TButton>>();
        listening->Buttons.reserve(toListen.size());
        for (TButton* button : toListen) {
            if (!button || !button->IsAlive()) continue;
            engine::Ref<TButton> ref(button);
            Listening<TButton>* state = listening.get();
            auto id = button->onClick.Add(button, [state, ref] { state->Selected = ref; });
            listening->Buttons.push_back({ref, id});
        }
        return listening;
    }

    // The frame owns the listening state, so its handlers go when the task ends or is torn down.
    template <class TButton>
    static engine::Task<engine::Ref<TButton>> Wait(std::shared_ptr<Listening<TButton>> listening,
                                                   engine::CancellationToken token) {
        for (;;) {
            if (listening->Selected) co_return listening->Selected;
            token.ThrowIfCancellationRequested();
            if (!listening->AnyLeft()) throw std::runtime_error("All buttons were destroyed");
            co_await engine::NextFrame();
        }
    }
};

} // namespace Framework::Utility
