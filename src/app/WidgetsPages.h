#pragma once
// The interactive half of the "widgets" scene. The screen is a paged horizontal scroll-snap view of
// three pages, one 1080 × 1920 column each: the first shows the drawn pieces (WidgetsScene), the second
// the controls (buttons, toggles, a radio group, a 10 × 8 grid of tappable cells), the third a scrolling
// list and layout groups. A page indicator with previous/next buttons stays at the top right, and an
// event system takes the pointer and the keys.
#include <string>

namespace engine {
class GameObject;
}

namespace pairpath {

// Adds the paged view under the canvas and returns the object whose children are its pages.
engine::GameObject* AddPagedColumn(engine::GameObject* canvas);
// Adds the controls page and the lists page to the paged view, the indicator and the event system.
void AddInteractivePages(engine::GameObject* canvas, engine::GameObject* pages);
// A titled card across a page, `top` below the page's top edge; every page of the scene is made of them.
engine::GameObject* AddCard(engine::GameObject* page, const std::string& title, float top, float height);

} // namespace pairpath
