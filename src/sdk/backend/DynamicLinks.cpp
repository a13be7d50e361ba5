/*
 * One process-wide slot and one listener list carry the links. Receive checks a link, then parks
 * it in the slot while nobody listens or passes it straight to the listeners. AddListener
 * registers first and then calls DeliverHeld, so the new listener gets the parked link.
 */
#include "sdk/backend/DynamicLinks.h"

#include "engine/log/Debug.h"

#include <algorithm>

namespace sdk {
namespace {

std::optional<std::string>& Held() {
    static std::optional<std::string> held;
    return held;
}

} // namespace

engine::Event<const ReceivedDynamicLink&>& DynamicLinks::Received() {
    static engine::Event<const ReceivedDynamicLink&> received;
    return received;
}

bool DynamicLinks::IsAcceptable(const std::string& url) {
    bool scheme = url.starts_with("https://") || url.starts_with("http://");
    bool printable =
        std::all_of(url.begin(), url.end(), [](unsigned char c) { return c > 0x20 && c < 0x7f; });
    return scheme && printable && url.size() <= 2048 && url.find("://") + 3 < url.size();
}

bool DynamicLinks::Receive(const std::string& url) {
    if (!IsAcceptable(url)) {
        engine::Debug::LogError("Dynamic links: refused the link \"" + url.substr(0, 200) +
                                "\": only http and https links up to 2048 characters are taken");
        return false;
    }
    if (Received().Empty()) {
        // A second link held before anyone listens replaces the first.
        Held() = url;
        return true;
    }
    Received().Invoke(ReceivedDynamicLink{url});
    return true;
}

void DynamicLinks::DeliverHeld() {
    if (!Held() || Received().Empty()) {
        return;
    }
    auto url = std::move(*Held());
    // Emptied before the call, so a listener that adds another listener does not deliver the link
    // twice.
    Held().reset();
    Received().Invoke(ReceivedDynamicLink{url});
}

std::optional<std::string> DynamicLinks::HeldLink() {
    return Held();
}

void DynamicLinks::Reset() {
    Held().reset();
    Received().Clear();
}

} // namespace sdk
