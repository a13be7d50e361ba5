/*
 * Keeps a "page/pages" label and two arrows in step with a paged scroll view, and opens the view
 * at the player's furthest unlocked level. View events, enabling, a changed child count and the
 * opening jump all end in Changed, which redraws everything from the page it is given. Page
 * numbers are zero-based except in the label text.
 */
#include "levels/DisplayActiveScrollPage.h"

#include "framework/saving/ISaveSystem.h"
#include "framework/saving/ServiceContainer.h"
#include "levels/GameData.h"

#include <fmt/format.h>
#include <utility>

namespace pairpath {

using Framework::Utility::ServiceContainer;

void DisplayActiveScrollPage::Configure(const Setup& setup) {
    _text = setup.Text;
    _scrollSnapBase = setup.ScrollSnapBase;
    _levelSelectionBehaviour = setup.LevelSelectionBehaviour;
    _previous = setup.Previous;
    _next = setup.Next;
}

void DisplayActiveScrollPage::Awake() {
    if (auto* view = _scrollSnapBase.Get()) {
        view->OnSelectionPageChangedEvent.Add(this, &DisplayActiveScrollPage::Changed);
        _subscribed = true;
    }
}

// _subscribed limits the removal to a listener that Awake really added.
void DisplayActiveScrollPage::OnDestroy() {
    if (auto* view = _scrollSnapBase.Get(); view && _subscribed) {
        view->OnSelectionPageChangedEvent.Remove(this, &DisplayActiveScrollPage::Changed);
    }
}

void DisplayActiveScrollPage::OnEnable() {
    if (auto* view = _scrollSnapBase.Get()) {
        Changed(view->CurrentPage());
    }
}

void DisplayActiveScrollPage::Start() {
    auto* gameData = ServiceContainer::Instance().GetService<GameData>();
    auto* selection = _levelSelectionBehaviour.Get();
    if (!gameData || !selection || selection->ItemsPerPage <= 0) {
        return;
    }
    // The saved state is loaded before the scan below, which reads the lock flags.
    if (auto* saves = ServiceContainer::Instance().GetService<Framework::Utility::ISaveSystem>()) {
        saves->LoadState(*gameData);
    }
    const auto& levels = gameData->LevelDatas;
    // Ends as the index of the first locked level, or the level count when none is locked. With 12
    // items per page, a first lock at 12 gives 11 / 12 = page 0, and one at 13 gives page 1.
    int firstLocked = 0;
    while (firstLocked < static_cast<int>(levels.size()) &&
           !levels[static_cast<std::size_t>(firstLocked)]->IsLocked().Value()) {
        ++firstLocked;
    }
    // Truncates toward zero, so a locked first level (-1 / n) opens page 0.
    Change((firstLocked - 1) / selection->ItemsPerPage);
}

// Polls the child count, so the total and the arrows are redrawn when pages are added or removed
// without a page change.
void DisplayActiveScrollPage::Update() {
    auto* view = _scrollSnapBase.Get();
    if (!view) {
        return;
    }
    int count = static_cast<int>(view->ChildObjects().size());
    if (count == _childCount) {
        return;
    }
    Changed(view->CurrentPage());
    _childCount = count;
}

void DisplayActiveScrollPage::Change(int page) {
    if (auto* view = _scrollSnapBase.Get()) {
        view->GoToScreen(page);
    }
    Changed(page);
}

// For page 0 of 3 the label reads "1/3", the previous arrow is dimmed and not interactable, and
// the next arrow is on.
void DisplayActiveScrollPage::Changed(int page) {
    auto* label = _text.Get();
    auto* view = _scrollSnapBase.Get();
    if (!label || !view) {
        return;
    }
    const int pages = view->ScreenCount();
    label->text = fmt::format("{0}/{1}", page + 1, pages);
    for (auto [arrow, leads] :
         {std::pair{_previous.Get(), page > 0}, std::pair{_next.Get(), page + 1 < pages}}) {
        if (arrow != nullptr) {
            arrow->interactable = leads;
            arrow->alpha = leads ? 1 : OffArrowAlpha;
        }
    }
}

} // namespace pairpath
