/*
 * Puts the level-end screen, the bomb popup and the messages on the scene's canvas and connects
 * them to the player. The two popups are instantiated at once and wait; the level-end screen is
 * built anew for a win and destroyed by its own buttons. One shared handle tells the completion
 * handler and the button callbacks which screen is open. Callbacks reach scene objects through
 * engine::Ref and test it before use, since they run long after the wiring. Stacking order is a
 * matter of sibling indexes, set right after a screen or popup is instantiated.
 */
#include "app/GameSceneScreens.h"

#include "app/GamePrefabs.h"
#include "app/LevelEndPrefabs.h"
#include "app/MessagePrefabs.h"
#include "app/Palette.h"
#include "app/ScreenBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/BuiltinSprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizedTextNames.h"
#include "framework/saving/ServiceContainer.h"
#include "levels/GameData.h"
#include "play/ExplainGameBehaviour.h"
#include "play/GamePlayer.h"
#include "play/RewardBehaviour.h"
#include "sdk/ui/Popup.h"
#include "ui/NotificationsService.h"

#include <fmt/format.h>
#include <memory>

namespace pairpath {

namespace {

using engine::GameObject;
using engine::TextAnchor;
using Names = Framework::Utility::LocalizedTextNames;

// The screens and popups go below the message layer, when there is one.
void PlaceBelowMessages(GameObject* canvas, GameObject* screen) {
    // Taking the message layer's index pushes the layer one place up: with Messages at 3 and a new
    // screen last at 4, the screen gets 3 and Messages moves to 4. Without a child of that name
    // the screen stays where it is.
    if (GameObject* messages = canvas->Find("Messages"); messages && messages != screen) {
        screen->SetSiblingIndex(messages->GetSiblingIndex());
    }
}

// Takes a zero-based position: with 20 levels, 19 gives 20 >= 20 and is the last, 18 is not.
// Without the GameData service every position counts as the last, so Next leads home.
bool IsLastLevel(int position) {
    auto* gameData = Framework::Utility::ServiceContainer::Instance().GetService<GameData>();
    return !gameData || position + 1 >= static_cast<int>(gameData->LevelDatas.size());
}

// Enter on the level-end screen goes on to the next level, as most players want.
void FocusNext(GameObject& screen) {
    // The path Page, Next repeats object names set in LevelEndPrefabs; after a rename there the
    // lookup yields null and the screen opens without a focused button.
    auto* events = engine::EventSystem::current();
    GameObject* page = screen.Find("Page");
    GameObject* next = page ? page->Find("Next") : nullptr;
    auto* button = next ? next->GetComponentInChildren<engine::Button>() : nullptr;
    if (events && button) {
        events->SetSelectedGameObject(button->gameObject());
    }
}

engine::Prefab BombExplanationPopup() {
    return {"BombExplanation", [](GameObject& root) {
                root.transform().Stretch();
                auto* content = Stretched(&root, "Content");
                auto* fade = content->AddComponent<engine::CanvasGroup>();
                AddImage(Stretched(content, "Overlay"), Palette::Dark.WithAlpha(0.85f));
                auto* page = GameObject::Create("Page", content);
                page->transform().sizeDelta = {1080, 1920};
                auto* panel = PlaceTopCentre(page, "Panel", 600, {900, 640});
                AddPanel(panel, Palette::Panel);
                AddImage(PlaceTopCentre(panel, "Bomb", 50, {170, 170}), engine::Color::White(),
                         engine::BuiltinSprites::Bomb(), false);
                auto* text =
                    AddLocalizedLabel(PlaceTopCentre(panel, "Explanation", 240, {800, 180}),
                                      Names::BombExplanation, 48, TextAnchor::MiddleCenter, Palette::Ink);
                text->lineSpacing = 1.2f;
                engine::Ref<sdk::Popup> popup;
                auto* ok = AddTextButton(PlaceTopCentre(panel, "Ok", 460, {340, 140}), Names::Ok,
                                         Palette::Gold, Palette::Dark, 52, {});
                // Only the content is hidden; the root, which carries the Popup component, stays
                // active.
                content->SetActive(false);
                auto* registered = root.AddComponent<sdk::Popup>();
                GamePrefabs::AddOpenEffect(panel);
                registered->Configure({GameSceneScreens::BombPopupName, content, fade, nullptr});
                registered->HideOnBackButton = true;
                // Set before the lambda below copies it; a copy taken while it was still empty
                // would make Ok do nothing.
                popup = registered;
                ok->onClick.Add(registered, [popup] {
                    if (auto* p = popup.Get()) {
                        p->Hide();
                    }
                });
            }};
}

} // namespace

void GameSceneScreens::AddLevelEnd(GameObject* host, const GameScreensWiring& wiring) {
    host->AddComponent<RewardBehaviour>()->Configure({wiring.Player, wiring.Scale});
    GameObject* canvas = wiring.Canvas;
    GameObject* ratePopup = engine::Instantiate(LevelEndPrefabs::RatePopup(), canvas);
    PlaceBelowMessages(canvas, ratePopup);

    // The screen open now; its buttons close it before they act.
    auto screen = std::make_shared<engine::Ref<GameObject>>();
    // The shared_ptr lets the copies of this lambda in the three button callbacks and the
    // completion handler see one and the same slot. Emptying the slot is what allows the next win
    // to open a screen.
    auto close = [screen] {
        if (GameObject* open = screen->Get()) {
            engine::Destroy(open);
        }
        *screen = nullptr;
    };
    engine::Ref<GamePlayer> player = wiring.Player;
    LevelEndWiring levelEnd;
    levelEnd.Scale = wiring.Scale;
    levelEnd.RateAppPopupName = LevelEndPrefabs::RatePopupName;
    auto* selected = wiring.Scale.SelectedLevelIndex;
    auto home = wiring.Home;
    levelEnd.Next = [close, player, selected, home] {
        close();
        GamePlayer* p = player.Get();
        if (!p) {
            return;
        }
        // The selected level is read at the click, not while wiring. Without a selected-level
        // value the check is skipped and the player is simply asked for the next level.
        if (selected && IsLastLevel(selected->Value())) {
            if (home) {
                home(); // the last level has no next one
            }
            return;
        }
        p->NextLevel();
    };
    levelEnd.Replay = [close, player] {
        close();
        if (GamePlayer* p = player.Get()) {
            p->Play();
        }
    };
    levelEnd.Home = [close, home] {
        close();
        if (home) {
            home();
        }
    };
    engine::Ref<GameObject> rate = ratePopup;
    engine::Ref<GameObject> canvasRef = canvas;
    wiring.Player->CompletedGame.Add(host, [screen, levelEnd, rate, canvasRef] {
        // A filled slot means a screen is still open, so a repeated completion event does not
        // stack a second one.
        if (*screen || !canvasRef) {
            return;
        }
        GameObject* opened = engine::Instantiate(LevelEndPrefabs::LevelEndScreen(levelEnd), canvasRef.Get());
        // Below the rate popup it may open, and below the messages.
        if (GameObject* popup = rate.Get()) {
            opened->SetSiblingIndex(popup->GetSiblingIndex());
        } else {
            PlaceBelowMessages(canvasRef.Get(), opened);
        }
        *screen = opened;
        // Named in the navigation layer: the back button reaches the screen as the topmost one and goes
        // home, as its home button does (a rate popup over it closes first).
        auto* named = opened->AddComponent<sdk::Popup>();
        named->Configure({LevelEndScreenName, opened, nullptr, nullptr});
        named->BackButton.Add(named, levelEnd.Home);
        named->Show(true);
        FocusNext(*opened);
    });
}

void GameSceneScreens::AddBombExplanation(GameObject* host, const GameScreensWiring& wiring) {
    GameObject* popup = engine::Instantiate(BombExplanationPopup(), wiring.Canvas);
    PlaceBelowMessages(wiring.Canvas, popup);
    // The behaviour is given the popup by name, not by pointer, so this must be the name that
    // BombExplanationPopup configures.
    host->AddComponent<ExplainGameBehaviour>()->Configure({BombPopupName, wiring.Player});
}

void GameSceneScreens::AddMessages(GameObject* host, const GameScreensWiring& wiring) {
    engine::Instantiate(MessagePrefabs::MessageLayer(), wiring.Canvas);
    wiring.Player->OnUnlock.Add(host, [](int level) {
        // Levels count from 0 here and from 1 for the player: level 4 is announced as 5. The
        // pattern is known only at run time, hence fmt::runtime; a translation that fmt cannot
        // parse throws here.
        const std::string text = fmt::format(fmt::runtime(LocalizedText(Names::LevelUnlocked)), level + 1);
        if (NotificationsService::Instance()) {
            engine::Forget(NotificationsService::Notify(text));
        }
    });
}

} // namespace pairpath
