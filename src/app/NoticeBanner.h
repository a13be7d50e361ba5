#pragma once
// Tells the player what happened to their game (saved progress moved aside, progress that can't be saved):
// a panel across the top of the page over whatever scene is open, showing the notices nobody else took
// from PlayerNotices, one at a time, each until it is tapped away or SecondsShown have passed. It stands in
// for the in-game messages: once they take the notices with PlayerNotices::SetPresenter, none are left
// for the banner. It lives for the whole run on a canvas of its own above every scene's.
#include "engine/core/Component.h"

#include <deque>
#include <string>

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace pairpath {

class NoticeBanner : public engine::Component {
public:
    static constexpr float SecondsShown = 12.0f;
    static constexpr int SortingOrder = 1000;

    // The banner's canvas, kept across scene loads; hidden until there is something to tell.
    static NoticeBanner* Create();

    // The notice on screen; empty when the banner is hidden.
    const std::string& Showing() const { return _showing; }
    void Dismiss();

protected:
    void Update() override;

private:
    void ShowNext();

    std::deque<std::string> _waiting;
    std::string _showing;
    float _shownFor = 0;
    engine::GameObject* _panel = nullptr; // a child of this object, gone with it
    engine::Text* _label = nullptr;
};

} // namespace pairpath
