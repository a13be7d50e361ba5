#pragma once
// A message the game shows in a window of the desktop's own, for a start that ends before the game's
// window opens (the saves can't be used). Without a display it shows nothing and says so.
#include <string>

namespace engine {

class MessageBox {
public:
    // Blocks until the player closes it; false when no window could be shown.
    static bool ShowError(const std::string& title, const std::string& message);
};

} // namespace engine
