#pragma once
// The popups of the running scenes by name, and the order in which the shown ones were opened. The back
// button (Escape) goes to the popup opened last: it closes when its HideOnBackButton is set, else it hears
// the press on its BackButton list; it keeps the press to itself either way. A press while no popup is shown
// goes to BackUnclaimed, where a screen can give the back button its own meaning (the game opens its pause
// popup). Popups join and leave by themselves; a destroyed popup drops out of every list. Main thread only.
#include "engine/core/Event.h"

#include <string_view>

namespace sdk {

class Popup;

class PopupRegistry {
public:
    // The popup of that name (the one registered last when two share it); null when there is none.
    static Popup* Get(std::string_view name);
    // Shows the named popup with its animation; false when there is none.
    static bool Show(std::string_view name);

    // The shown popup opened last; null when none is shown.
    static Popup* Top();
    static bool AnyShown() { return Top() != nullptr; }

    // What the back button does; true when a popup took the press.
    static bool HandleBackButton();
    static engine::Event<>& BackUnclaimed();

    // Forgets every popup and listener (the start of each test).
    static void Clear();

private:
    friend class Popup;
    static void Register(Popup& popup);
    static void Unregister(Popup& popup);
    static void Opened(Popup& popup);
    static void Closed(Popup& popup);
};

} // namespace sdk
