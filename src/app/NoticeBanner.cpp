/*
 * Shows pending player notices one after another. Each frame Update moves new texts into a waiting
 * queue, then either ages the notice on screen or brings up the next. An empty _showing means the
 * panel is hidden, and Update relies on that to choose.
 */
#include "app/NoticeBanner.h"

#include "app/Palette.h"
#include "app/ScreenBuilder.h"
#include "engine/async/Time.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/PlayerNotices.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace pairpath {

NoticeBanner* NoticeBanner::Create() {
    auto* canvas = CreateExpandingCanvas();
    canvas->SetName("NoticeBanner");
    canvas->GetComponent<engine::Canvas>()->sortingOrder = SortingOrder;
    engine::DontDestroyOnLoad(canvas);
    auto* banner = canvas->AddComponent<NoticeBanner>();

    auto* panel = PlaceTopCentre(canvas, "Panel", 40, {1000, 300});
    AddPanel(panel, engine::Color::FromRgb(0x2B3147));
    panel->AddComponent<engine::Button>()->onClick.Add(banner, [banner] { banner->Dismiss(); });
    banner->_label = AddLabel(PlaceTopCentre(panel, "Text", 30, {920, 190}), "", 36,
                              engine::TextAnchor::UpperCenter, engine::Color::FromRgb(0xF0F2F8));
    banner->_label->horizontalOverflow = engine::Text::HorizontalWrapMode::Wrap;
    AddLabel(PlaceTopCentre(panel, "Hint", 240, {920, 40}), "Tap to close", 26,
             engine::TextAnchor::UpperCenter, engine::Color::FromRgb(0x8A93AB));
    // The panel is switched off, not the canvas, because the banner component sits on the canvas
    // and its Update has to keep running.
    panel->SetActive(false);
    banner->_panel = panel;
    return banner;
}

void NoticeBanner::Update() {
    for (auto& text : engine::PlayerNotices::TakePending()) {
        _waiting.push_back(std::move(text));
    }
    if (!_showing.empty()) {
        // Unscaled time keeps the 12 seconds running even while game time is paused.
        _shownFor += engine::Time::unscaledDeltaTime();
        if (_shownFor >= SecondsShown) {
            Dismiss();
        }
    } else {
        ShowNext();
    }
}

void NoticeBanner::Dismiss() {
    // Cleared and hidden first, so with nothing waiting the banner stays closed; otherwise
    // ShowNext opens it again in the same call.
    _showing.clear();
    _panel->SetActive(false);
    ShowNext();
}

void NoticeBanner::ShowNext() {
    if (_waiting.empty()) {
        return;
    }
    _showing = std::move(_waiting.front());
    _waiting.pop_front();
    _shownFor = 0;
    _label->text = _showing;
    _panel->SetActive(true);
}

} // namespace pairpath
