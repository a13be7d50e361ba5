#pragma once
// Short messages for the player about their game itself (saved progress moved aside, progress that can't
// be saved), posted from any layer, the store included, and shown by whoever draws them: the app's notice
// banner until the in-game messages take them over with SetPresenter. Each fault has a topic, and a topic
// is told once per run, so a save that fails a thousand times is one message. Every notice told is also
// written to the log. Safe to call from any thread; the presenter is called on the posting thread.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class PlayerNotices {
public:
    using Presenter = std::function<void(const std::string& text)>;

    // Tells the player `text` unless `topic` was told already this run; true when it is told now.
    static bool Post(std::string_view topic, std::string text);
    // The notices posted while nobody presents them, oldest first; they are handed over once.
    static std::vector<std::string> TakePending();
    // From now on notices go straight to `presenter` (the pending ones first); an empty one stops that.
    static void SetPresenter(Presenter presenter);
    // Forgets every topic, pending notice and presenter (the start of a test).
    static void Reset();
};

} // namespace engine
