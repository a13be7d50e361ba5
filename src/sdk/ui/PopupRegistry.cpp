/*
 * Keeps the registered popups and, in a second list, those now shown. Popup reports its waking,
 * showing, hiding and destruction here; lookups by name read the first list, and the back button
 * reads the end of the second. Both lists hold references that turn empty when a popup is
 * destroyed, so they are pruned before use.
 */
#include "sdk/ui/PopupRegistry.h"

#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "sdk/ui/Popup.h"

#include <algorithm>
#include <vector>

namespace sdk {

namespace {

struct Registry {
    std::vector<engine::Ref<Popup>> Popups; // in registration order
    std::vector<engine::Ref<Popup>> Open;   // shown, oldest first
    engine::Event<> BackUnclaimed;
    bool ListeningToBack = false;
};

Registry& R() {
    static Registry registry;
    return registry;
}

void Prune(std::vector<engine::Ref<Popup>>& list) {
    std::erase_if(list, [](const engine::Ref<Popup>& popup) { return !popup; });
}

} // namespace

void PopupRegistry::Register(Popup& popup) {
    Registry& r = R();
    Prune(r.Popups);
    r.Popups.emplace_back(&popup);
    // One listener serves the whole run: a second would handle the same press again and could
    // close two popups at once.
    if (!r.ListeningToBack) {
        r.ListeningToBack = true;
        engine::Input::BackPressed().Add([] { HandleBackButton(); });
    }
}

void PopupRegistry::Unregister(Popup& popup) {
    Registry& r = R();
    std::erase_if(r.Popups, [&popup](const engine::Ref<Popup>& p) { return !p || p.Get() == &popup; });
    // A popup can be destroyed while still shown, so it has to leave the open list too.
    Closed(popup);
}

void PopupRegistry::Opened(Popup& popup) {
    // Removed first, so a popup is listed once and showing it again lifts it to the top: A, B
    // becomes B, A when A is opened again.
    Closed(popup);
    R().Open.emplace_back(&popup);
}

void PopupRegistry::Closed(Popup& popup) {
    std::erase_if(R().Open, [&popup](const engine::Ref<Popup>& p) { return !p || p.Get() == &popup; });
}

Popup* PopupRegistry::Get(std::string_view name) {
    Registry& r = R();
    // The loop below dereferences each entry, so the emptied ones must go first.
    Prune(r.Popups);
    for (auto it = r.Popups.rbegin(); it != r.Popups.rend(); ++it) {
        if ((*it)->Name == name) {
            return it->Get();
        }
    }
    return nullptr;
}

bool PopupRegistry::Show(std::string_view name) {
    Popup* popup = Get(name);
    if (popup == nullptr) {
        return false;
    }
    popup->Show();
    return true;
}

Popup* PopupRegistry::Top() {
    Registry& r = R();
    Prune(r.Open);
    return r.Open.empty() ? nullptr : r.Open.back().Get();
}

bool PopupRegistry::HandleBackButton() {
    Popup* top = Top();
    if (top == nullptr) {
        R().BackUnclaimed.Invoke();
        return false;
    }
    if (top->HideOnBackButton) {
        top->Hide();
    } else {
        top->BackButton.Invoke();
    }
    return true;
}

engine::Event<>& PopupRegistry::BackUnclaimed() {
    return R().BackUnclaimed;
}

// ListeningToBack stays set, because the input listener added by Register() is not removed here.
// Popups on screen are forgotten, not hidden.
void PopupRegistry::Clear() {
    Registry& r = R();
    r.Popups.clear();
    r.Open.clear();
    r.BackUnclaimed.Clear();
}

} // namespace sdk
