/*
 * Passes each topic's first notice to the presenter, or queues it until one is set or the queue is
 * taken. The state is shared and locked, but presenters and the log are called after the lock is
 * released.
 */
#include "engine/log/PlayerNotices.h"

#include "engine/log/Debug.h"

#include <mutex>
#include <set>
#include <utility>

namespace engine {
namespace {

struct NoticeState {
    std::mutex Mutex;
    std::set<std::string, std::less<>> Told;
    std::vector<std::string> Pending;
    PlayerNotices::Presenter Presenter;
};

NoticeState& State() {
    static NoticeState state;
    return state;
}

} // namespace

bool PlayerNotices::Post(std::string_view topic, std::string text) {
    auto& state = State();
    PlayerNotices::Presenter presenter;
    {
        std::lock_guard lock(state.Mutex);
        // The topic is marked before anything is shown, so of two threads posting it at once only
        // one gets through; the other's text is dropped.
        if (!state.Told.emplace(topic).second) {
            return false;
        }
        presenter = state.Presenter;
        if (!presenter) {
            // Copied, not moved, because the log line below still needs the text.
            state.Pending.push_back(text);
        }
    }
    Debug::Log("Told the player: " + text);
    if (presenter) {
        presenter(text); // outside the lock: a presenter may post again
    }
    return true;
}

std::vector<std::string> PlayerNotices::TakePending() {
    auto& state = State();
    std::lock_guard lock(state.Mutex);
    return std::exchange(state.Pending, {});
}

void PlayerNotices::SetPresenter(Presenter presenter) {
    auto& state = State();
    std::vector<std::string> pending;
    {
        std::lock_guard lock(state.Mutex);
        state.Presenter = presenter;
        if (presenter) {
            pending = std::exchange(state.Pending, {});
        }
    }
    // Runs unlocked so the presenter may post. With an empty presenter nothing was taken from the
    // queue, so the empty function is never called.
    for (const auto& text : pending) {
        presenter(text);
    }
}

void PlayerNotices::Reset() {
    auto& state = State();
    std::lock_guard lock(state.Mutex);
    state.Told.clear();
    state.Pending.clear();
    state.Presenter = nullptr;
}

} // namespace engine
