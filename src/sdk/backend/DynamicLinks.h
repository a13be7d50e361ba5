#pragma once
// The mobile backend's deep links. A link the game was opened with (pairpath --link URL) is held until
// somebody listens, then handed to the listeners of that moment once; links that arrive later go to
// every listener at once. Only http and https links up to 2048 characters are taken; anything else is
// refused with a logged error.
#include "engine/core/Event.h"

#include <optional>
#include <string>

namespace sdk {

struct ReceivedDynamicLink {
    std::string Url;
};

class DynamicLinks {
public:
    // The listener list; a held link is delivered to the first listener added after it arrived.
    template <class T, class Fn> static engine::ListenerId AddListener(T* target, Fn&& call) {
        auto id = Received().Add(target, std::forward<Fn>(call));
        DeliverHeld();
        return id;
    }
    static bool RemoveListener(engine::ListenerId id) { return Received().Remove(id); }
    static void RemoveAllListeners() { Received().Clear(); }

    // A link reaching the game (from the command line at start, or from the desktop later). False when
    // refused.
    static bool Receive(const std::string& url);
    static bool IsAcceptable(const std::string& url);
    static std::optional<std::string> HeldLink();
    static void Reset();

private:
    static engine::Event<const ReceivedDynamicLink&>& Received();
    static void DeliverHeld();
};

} // namespace sdk
