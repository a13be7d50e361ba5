/*
 * Builds the whole game scene in code and wires its parts to one another. The callback of
 * RegisterGameScene picks the level and hands it to BuildGame, which checks the services and
 * picture sets, switches the canvas off, lets the helpers add their parts and switches it on
 * again. Helpers return the references that later steps need, and the parts share their state
 * through the values gathered in SharedValues. Several steps find objects on the page by name, so
 * the order of the build and the object names both matter.
 */
#include "app/GameScene.h"

#include "app/BoardPrefabs.h"
#include "app/GameNavigation.h"
#include "app/GamePrefabs.h"
#include "app/GameSceneDirector.h"
#include "app/GameSceneScreens.h"
#include "app/LevelKeys.h"
#include "app/LevelScreenArrangement.h"
#include "app/LevelScreenLayout.h"
#include "app/MenuColumn.h"
#include "app/Palette.h"
#include "app/SceneServices.h"
#include "app/ScreenBuilder.h"
#include "app/TimeLeftLabel.h"
#include "app/TutorialDressing.h"
#include "app/TutorialPrefabs.h"
#include "board/BoardKeyboardCursor.h"
#include "engine/async/Task.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Debug.h"
#include "engine/render/BuiltinSprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/assets/DataAssets.h"
#include "framework/localization/LocalizedScriptableString.h"
#include "framework/localization/LocalizedTextNames.h"
#include "framework/values/DisplayScriptableIntValue.h"
#include "framework/values/ScriptableBoolValue.h"
#include "framework/values/ScriptableIntValue.h"
#include "framework/values/ScriptableSpanValue.h"
#include "framework/values/SharedValueNames.h"
#include "levels/BoardArea.h"
#include "levels/ContentError.h"
#include "levels/ImageSetDatabase.h"
#include "play/ContinueBombBehaviour.h"
#include "play/ContinueTimeUpBehaviour.h"
#include "play/DiffuserBehaviour.h"
#include "play/GameEntryPoint.h"
#include "play/GamePlayer.h"
#include "play/GameplayEffects.h"
#include "play/HaltTimeWhileEnabled.h"
#include "play/HintButtonBehaviour.h"
#include "play/ShakeAnimation.h"
#include "play/ShuffleButtonBehaviour.h"
#include "play/TimeRunningOutBehaviour.h"
#include "play/TimerBehaviour.h"
#include "play/TimerPulser.h"
#include "sdk/ui/Popup.h"
#include "sdk/ui/PopupRegistry.h"
#include "services/AdSystem.h"
#include "services/ExecuteActionForCurrencyButton.h"
#include "services/WatchAdBehaviour.h"
#include "ui/AnimateAnchoredPosition.h"
#include "ui/AudioManager.h"
#include "ui/NotificationsService.h"
#include "ui/SettingsPopupBehaviour.h"
#include "ui/SoundSystem.h"

#include <string>

namespace pairpath {

namespace {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using Framework::Utility::DataAssets;
using Framework::Utility::SharedValueNames;

constexpr float BarMiddle = 120;
constexpr float TopBarSlide = 260; // from its place to just above the page

// The places on the page as authored; other window shapes move them (LevelScreenLayout).
const LevelScreenArrangement& Authored() {
    // Made on the first call and constant from then on, so the helpers all place their parts by
    // the same measures.
    static const LevelScreenArrangement page = LevelScreenArrangement::Portrait();
    return page;
}

// One slot for a level asked for while the game runs. RequestGameLevel fills it, and the next load
// of the scene takes the value and empties it; a second request before that load replaces the
// first.
std::optional<int>& RequestedLevel() {
    static std::optional<int> level;
    return level;
}

// The shared values of the game, from their data assets; a missing asset falls back to a value of the
// run so the scene still plays (the loading error is already in the log).
template <class T, class V> T* Value(std::string_view name, V fallback) {
    // With the asset there, the fallback is ignored: the 3 shuffles given below count only when
    // the asset is missing.
    if (auto* value = DataAssets::Get<T>(name)) {
        return value;
    }
    // One list for each combination of types, kept until the program ends, so the returned
    // pointers stay valid after the scene is gone. The unique_ptr keeps each value at its address
    // while the list grows. Every call with a missing name adds a new value, so parts that should
    // share one must get the same pointer, not look the name up again.
    static std::vector<std::unique_ptr<T>> standIns;
    standIns.push_back(std::make_unique<T>(fallback));
    return standIns.back().get();
}

// The name "Level" looks up the asset "texts/Level". The fallback replaces a missing asset only; a
// text that is there but empty is returned as it is.
std::string Localized(std::string_view name, std::string fallback) {
    if (auto* text =
            DataAssets::Get<Framework::Utility::LocalizedScriptableString>(std::string("texts/") += name)) {
        return text->Value();
    }
    return fallback;
}

// Looks up every value as the struct is created. BuildGame creates one and passes it on by const
// reference, which protects the pointers but not the values, so the parts can still write through
// them and see each other's changes.
struct SharedValues {
    Framework::Utility::ScriptableIntValue* Selected =
        Value<Framework::Utility::ScriptableIntValue>(SharedValueNames::SelectedLevelIndex, 0);
    Framework::Utility::ScriptableIntValue* Width =
        Value<Framework::Utility::ScriptableIntValue>(SharedValueNames::CurrentBoardWidth, 0);
    Framework::Utility::ScriptableIntValue* Height =
        Value<Framework::Utility::ScriptableIntValue>(SharedValueNames::CurrentBoardHeight, 0);
    Framework::Utility::ScriptableIntValue* Stars =
        Value<Framework::Utility::ScriptableIntValue>(SharedValueNames::Stars, 0);
    Framework::Utility::ScriptableIntValue* MaxStars =
        Value<Framework::Utility::ScriptableIntValue>(SharedValueNames::MaxStars, 0);
    Framework::Utility::ScriptableIntValue* Shuffles =
        Value<Framework::Utility::ScriptableIntValue>(SharedValueNames::Shuffles, 3);
    Framework::Utility::ScriptableIntValue* Hints =
        Value<Framework::Utility::ScriptableIntValue>(SharedValueNames::Hints, 3);
    Framework::Utility::ScriptableIntValue* Diffuses =
        Value<Framework::Utility::ScriptableIntValue>(SharedValueNames::Diffuses, 1);
    Framework::Utility::ScriptableIntValue* Startups =
        Value<Framework::Utility::ScriptableIntValue>(SharedValueNames::StartupCounter, 0);
    Framework::Utility::ScriptableSpanValue* Remaining = Value<Framework::Utility::ScriptableSpanValue>(
        SharedValueNames::RemainingTime, Framework::Utility::TimeSpan{});
    Framework::Utility::ScriptableBoolValue* TimerEnabled =
        Value<Framework::Utility::ScriptableBoolValue>(SharedValueNames::TimerEnabled, true);
    Framework::Utility::ScriptableBoolValue* ForceTimer =
        Value<Framework::Utility::ScriptableBoolValue>(SharedValueNames::ForceEnableTimer, true);
    Framework::Utility::ScriptableBoolValue* ShowTimer =
        Value<Framework::Utility::ScriptableBoolValue>(SharedValueNames::ShowTimer, true);
    Framework::Utility::ScriptableBoolValue* Unlocking =
        Value<Framework::Utility::ScriptableBoolValue>(SharedValueNames::UnlockingNewLevel, false);
};

// The start screen; the level in play is left as leaving a level leaves it.
void GoHome() {
    if (auto* navigation = engine::FindObjectOfType<GameNavigation>()) {
        navigation->ShowStart();
    }
}

struct TopBar {
    // Goes from here into the board's setup as the place the flying stars head for, so the top bar
    // has to be built before the board.
    engine::RectTransform* StarTarget = nullptr;
    engine::Button* Pause = nullptr;
    // The level's caption, number and star count, and what stands in their place during the tutorial
    // (whose stars are no level's and count for nothing).
    std::vector<engine::Ref<GameObject>> LevelParts;
    engine::Ref<GameObject> TutorialTitle;
};

TopBar BuildTopBar(GameObject* page, const SharedValues& values, engine::Ref<BoardBehaviour> board) {
    TopBar bar;
    auto* panel = Place(page, "TopBar", Authored().TopBar.TopLeft, Authored().TopBar.Size);
    AddPanel(panel, Palette::Panel);

    auto* pause = Centre(panel, "PauseButton", {100, 100}, {130, 130});
    auto* disc = AddImage(pause, Palette::PanelLight, engine::BuiltinSprites::Circle());
    bar.Pause = pause->AddComponent<engine::Button>();
    bar.Pause->targetGraphic = disc;
    // The middle of the 130 button is 65, so the bars are centred at 47 and 83. Each is 20 wide,
    // which makes 37 to 57 and 73 to 93 with a gap of 16 between them.
    for (float x : {-18.0f, 18.0f}) {
        AddImage(Centre(pause, "Bar", {65 + x, 65}, {20, 60}), Palette::Ink, {}, false);
    }

    // The caption's text has a place for the number; the number has a label of its own below it.
    std::string caption = Localized("Level", "Level {0}");
    // Cuts the three characters of the place out: "Level {0}" becomes "Level ". A translation
    // without the place is shown whole.
    if (const auto at = caption.find("{0}"); at != std::string::npos) {
        caption.erase(at, 3);
    }
    auto* levelCaption = AddLabel(Place(panel, "LevelCaption", {190, 36}, {300, 50}), caption, 36,
                                  TextAnchor::MiddleLeft, Palette::Muted);
    auto* level = AddLabel(Place(panel, "LevelNumber", {190, 86}, {300, 90}), "1", 72, TextAnchor::MiddleLeft,
                           Palette::Ink);
    level->gameObject()->AddComponent<Framework::Utility::DisplayScriptableIntValue>(level, values.Selected,
                                                                                     1);
    bar.LevelParts = {levelCaption->gameObject(), level->gameObject()};
    bar.TutorialTitle = AddLocalizedLabel(Place(panel, "TutorialTitle", {190, 50}, {340, 100}),
                                          Framework::Utility::LocalizedTextNames::TutorialTitle, 60,
                                          TextAnchor::MiddleLeft, Palette::Ink)
                            ->gameObject();

    // The time left: hidden while the timer switch is off, pulsing over its last ten seconds.
    auto* timer = Centre(panel, "Timer", {560, 100}, {300, 150});
    // Made before the clock and the time, so both are drawn over the red panel.
    auto* warning = Centre(timer, "Warning", {150, 75}, {300, 150});
    AddPanel(warning, Color::FromRgb(0xE8505B));
    auto* pulser = warning->AddComponent<TimerPulser>();
    // The same red as the panel, since 0xE8505B is 232, 80 and 91 of 255. Start and end differ
    // only in alpha, so the pulse fades the warning in and out without changing its hue.
    pulser->_start = Color{0.91f, 0.31f, 0.36f, 0.0f};
    pulser->_end = Color{0.91f, 0.31f, 0.36f, 1.0f};
    warning->SetActive(false);
    AddImage(Centre(timer, "Clock", {50, 75}, {64, 64}), Palette::Teal, engine::BuiltinSprites::Ring(),
             false);
    auto* time = AddLabel(Place(timer, "Time", {95, 20}, {200, 110}), "0:00", 68, TextAnchor::MiddleLeft,
                          Palette::Ink);
    auto* timeLabel = timer->AddComponent<TimeLeftLabel>();
    timeLabel->Label = time;
    timeLabel->Remaining = values.Remaining;
    timer->AddComponent<TimerBehaviour>()->Configure(values.TimerEnabled, board);
    // Sits on the top bar's panel and not on the warning, which starts switched off and so could
    // not run a component that has to switch it on.
    panel->AddComponent<TimeRunningOutBehaviour>()->Configure(values.Remaining, warning, 10);

    auto* star = Centre(panel, "StarIcon", {860, 100}, {96, 96});
    AddImage(star, BoardPrefabs::StarColor, engine::BuiltinSprites::Star(), false);
    bar.StarTarget = &star->transform();
    auto* stars =
        AddLabel(Place(panel, "Stars", {920, 55}, {110, 90}), "0", 64, TextAnchor::MiddleLeft, Palette::Gold);
    stars->gameObject()->AddComponent<Framework::Utility::DisplayScriptableIntValue>(stars, values.Stars);
    // The star and its count join the caption and number as parts of a level. The timer and the
    // pause button are left out, so the tutorial's dressing does not hide them with the rest.
    bar.LevelParts.emplace_back(star);
    bar.LevelParts.emplace_back(stars->gameObject());
    return bar;
}

// The top bar comes down from above the screen as each level starts and goes back up when it is won.
void SlideWithTheLevel(GameObject& topBar, BoardBehaviour* board) {
    auto* slide = topBar.AddComponent<AnimateAnchoredPosition>();
    slide->bb = board;
    // Read from the bar's present place, so the bar has to be placed before this runs. Anchored
    // positions grow upwards, unlike the places given to the builder functions, so adding 260 puts
    // the start above the page.
    slide->startFrom = topBar.transform().anchoredPosition() + engine::Vector2{0, TopBarSlide};
}

// The board in its board area, with a panel behind it and the effects layer above everything.
BoardBehaviour* BuildBoard(GameObject* canvas, GameObject* page, const SharedValues& values,
                           engine::RectTransform* starTarget) {
    const auto frame = Authored().BoardPanel();
    // Only the height on the page is taken from the arrangement; across the page the panel is
    // centred. It is created before the board area, so the cells are drawn over it.
    auto* panel = PlaceTopCentre(page, "BoardPanel", frame.TopLeft.y, frame.Size);
    AddPanel(panel, Palette::Dark, 1, false);
    const auto& place = Authored().BoardArea;
    auto* area = PlaceTopCentre(page, "BoardArea", place.TopLeft.y, place.Size);
    // The grid lays the cells out row by row from the upper left and centres the whole, so a board
    // that doesn't fill the area sits in its middle.
    auto* layout = area->AddComponent<engine::GridLayoutGroup>();
    layout->spacing = {BoardArea::Spacing, BoardArea::Spacing};
    layout->startCorner = engine::GridLayoutGroup::Corner::UpperLeft;
    layout->startAxis = engine::GridLayoutGroup::Axis::Horizontal;
    layout->childAlignment = TextAnchor::MiddleCenter;
    area->AddComponent<ShakeAnimation>();

    // A child of the canvas created after the page, so lines and stars are drawn over the tiles,
    // and not held to the page's 1080 x 1920. AddLevelKeys finds this layer again by its name.
    auto* effects = Stretched(canvas, "Effects");
    // The board's logic has an object of its own; the cells go into the grid through
    // ElementsParent.
    auto* board = GameObject::Create("Board", canvas)->AddComponent<BoardBehaviour>();
    BoardBehaviour::Setup setup;
    setup.BorderSocketTemplate = BoardPrefabs::Cell();
    setup.ElementsParent = layout;
    setup.StarAndLineParent = &effects->transform();
    setup.StarBehaviourTemplate = BoardPrefabs::Star(values.Stars, values.Selected);
    setup.StarTarget = starTarget;
    setup.BoardDrawerTemplate = BoardPrefabs::Line();
    setup.BoardLineColor = BoardPrefabs::LineColor;
    setup.Stars = values.Stars;
    setup.MaxStars = values.MaxStars;
    board->Configure(setup);
    return board;
}

struct AidButtons {
    engine::Button* Hint = nullptr;
    engine::Button* Shuffle = nullptr;
    engine::Button* Defuser = nullptr;
    // The outer object of each aid, in the order hint, shuffle, defuser. AddLevelScreenLayout
    // pairs them with its places by index, so a change in this order moves the buttons.
    std::vector<engine::Ref<GameObject>> Objects;
};

// No shuffle is spent or dealt at a count of 0: the game has no way to earn one, so the player hears why
// instead of watching a shuffle that the counter says is not there.
void ShuffleOrSayNone(ShuffleButtonBehaviour& shuffle, const Framework::Utility::ScriptableIntValue& count) {
    // The count is read at the moment of the tap, so the choice follows what the player holds then
    // and not what was held when the button was built.
    if (count.Value() >= 1) {
        shuffle.TryShuffle();
    } else if (NotificationsService::Instance()) {
        // Notify returns a task that a click callback can't wait for, so it is handed to Forget.
        // Without a notifications service the tap passes silently.
        engine::Forget(
            NotificationsService::Notify(LocalizedText(Framework::Utility::LocalizedTextNames::NoShuffles)));
    }
}

AidButtons BuildAidButtons(GameObject* page, const SharedValues& values, GamePlayer* player) {
    AidButtons buttons;
    struct Aid {
        const char* Name;
        std::string Label;
        engine::Vector2 Centre;
        Framework::Utility::ScriptableIntValue* Count;
        Color Tint;
    };
    const auto& at = Authored().AidCentres;
    const Aid aids[] = {{"Hint", Localized("Hint", "Hint"), at[0], values.Hints, Palette::Gold},
                        {"Shuffle", Localized("Shuffle", "Shuffle"), at[1], values.Shuffles, Palette::Teal},
                        {"Defuser", Localized("Defuse", "Defuse"), at[2], values.Diffuses, Palette::Pink}};
    for (const Aid& aid : aids) {
        auto parts = GamePrefabs::AidButton(page, aid.Name, aid.Label, aid.Centre, aid.Tint);
        auto* object = parts.Button->gameObject();
        // The button is on the disc, and the disc's parent is the root of the whole aid. Hiding
        // that root takes the disc, the name and the badge with it.
        buttons.Objects.emplace_back(object->parent());
        // The label, the executor and the action below all get the same count, so a use that
        // lowers it is what the badge shows.
        parts.Count->gameObject()->AddComponent<Framework::Utility::DisplayScriptableIntValue>(parts.Count,
                                                                                               aid.Count);
        auto* executor = object->AddComponent<RizuvEzarez::ExecuteActionForCurrencyButton>();
        // The free-use marker is the badge with what the player holds: a use never waits for a count.
        executor->Configure({aid.Count, parts.Button, parts.Badge, nullptr, nullptr});
        // The names are C strings, so one side is made a std::string; a plain == would compare
        // addresses. The names also serve as the object names on the page, so a renamed aid has to
        // be renamed here too, or it falls through to the defuser.
        if (std::string(aid.Name) == "Hint") {
            auto* hint = object->AddComponent<HintButtonBehaviour>();
            hint->_hints = aid.Count;
            hint->_gamePlayer = player;
            executor->_executeAction.Add(hint, &HintButtonBehaviour::TryHint);
            buttons.Hint = parts.Button;
        } else if (std::string(aid.Name) == "Shuffle") {
            auto* shuffle = object->AddComponent<ShuffleButtonBehaviour>();
            shuffle->_shuffles = aid.Count;
            // The callback outlives the array of aids, so it takes a copy of the pointer to the
            // count and not a reference to the aid.
            auto* count = aid.Count;
            executor->_executeAction.Add(shuffle, [shuffle, count] { ShuffleOrSayNone(*shuffle, *count); });
            buttons.Shuffle = parts.Button;
        } else {
            // Put on the aid's root, not on the disc as with the other two, so it keeps running if
            // the button's object is switched off.
            auto* defuser = parts.Button->gameObject()->parent()->AddComponent<DiffuserBehaviour>();
            defuser->Configure({parts.Button, executor, values.Selected, values.Unlocking, player});
            executor->_executeAction.Add(defuser, &DiffuserBehaviour::UseDiffuser);
            buttons.Defuser = parts.Button;
        }
    }
    return buttons;
}

// Returns the restart and home buttons, which the tutorial hides: its scripted board is no level to
// restart or leave half played.
std::vector<engine::Ref<GameObject>> BuildPausePopups(GameObject* page, GamePlayer* player,
                                                      const SharedValues& values) {
    auto pause = GamePrefabs::MakePopup(page, GameSceneDirector::PausePopup, "Paused", 930);
    pause.Popup->HideOnBackButton = true;
    // The content is active only while the popup is shown, so a component enabled with it halts
    // the time for exactly as long.
    pause.Content->AddComponent<HaltTimeWhileEnabled>()->Configure(player);
    engine::Ref<sdk::Popup> pausePopup = pause.Popup;
    auto* resume =
        GamePrefabs::MenuButton(pause.Card, "Resume", Localized("Resume", "Resume"), 200, Palette::Teal);
    resume->onClick.Add(pause.Popup, [pausePopup] { pausePopup->Hide(); });
    engine::Ref<GamePlayer> playerRef = player;
    auto* restart =
        GamePrefabs::MenuButton(pause.Card, "Restart", Localized("Retry", "Restart"), 370, Palette::Gold);
    // The restart comes first, while the popup's content is still active and the halt with it;
    // hiding the popup then ends the halt for the new board.
    restart->onClick.Add(pause.Popup, [pausePopup, playerRef] {
        playerRef->Restart();
        pausePopup->Hide();
    });
    auto* settingsButton = GamePrefabs::MenuButton(pause.Card, "Settings", Localized("Settings", "Settings"),
                                                   540, Palette::PanelLight);
    auto* home = GamePrefabs::MenuButton(pause.Card, "Home", Localized("Home", "Home"), 710, Palette::Pink);
    // No Hide is needed here: going home closes every popup in the registry, this one included.
    home->onClick.Add(pause.Popup, GoHome);
    // 200 from the top, 170 apart, 90 below the last: 930 high with all four.
    pause.Card->AddComponent<MenuColumn>()->Configure(
        {{resume->gameObject(), restart->gameObject(), settingsButton->gameObject(), home->gameObject()},
         200,
         170,
         130,
         90});

    auto settings = GamePrefabs::MakePopup(page, GameSceneDirector::SettingsPopup,
                                           Localized("Settings", "Settings"), 900);
    settings.Popup->HideOnBackButton = true;
    settings.Popup->HideOnClickOverlay = true;
    settings.Content->AddComponent<HaltTimeWhileEnabled>()->Configure(player);
    engine::Ref<sdk::Popup> settingsPopup = settings.Popup;
    // Wired only now because the settings popup did not exist when its button was made. The pause
    // popup is not hidden, so closing the settings leads back to it.
    settingsButton->onClick.Add(pause.Popup, [settingsPopup] { settingsPopup->Show(); });
    auto* behaviour = settings.Card->AddComponent<SettingsPopupBehaviour>();
    behaviour->scriptableTime = values.TimerEnabled;
    float top = 170;
    // Each slot points at a field of the behaviour, so the loop can store the button it has just
    // made there. The name serves as object name, text key and fallback caption alike. The buttons
    // stand at 170, 340 and 510, which leaves top at 680 and puts the close button at 700; it ends
    // at 830 on the card of 900.
    for (auto [slot, name] :
         {std::pair{&behaviour->btnSounds, "Sounds"}, std::pair{&behaviour->btnMusic, "Music"},
          std::pair{&behaviour->btnTimer, "Timer"}}) {
        auto* button =
            GamePrefabs::MenuButton(settings.Card, name, Localized(name, name), top, Palette::Teal);
        // The strike-through line, shown while the feature is off, is the button's last child; its
        // line is tilted on its middle, across the caption.
        auto* strike = Centre(button->gameObject(), "StrikeThrough", {310, 65}, {560, 12});
        auto* line = Stretched(strike, "Line");
        AddImage(line, Palette::Dark, {}, false);
        line->transform().localEulerAngles = {0, 0, -8};
        *slot = button;
        top += 170;
    }
    auto* close =
        GamePrefabs::MenuButton(settings.Card, "Close", Localized("Ok", "OK"), top + 20, Palette::Gold);
    close->onClick.Add(settings.Popup, [settingsPopup] { settingsPopup->Hide(); });
    // These two go through DressTutorial into the list of objects hidden during the tutorial.
    return {restart->gameObject(), home->gameObject()};
}

// A continue offer: OK asks for the reward (granted at once) and continues; giving up starts the level
// again with a new board.
template <class Continue>
void BuildContinuePopup(GameObject* page, const char* name, const std::string& title,
                        const std::string& message, GamePlayer* player, const SharedValues& values) {
    // Continue is the behaviour that carries the offer out, for time that ran out or for a bomb.
    // The rest of the popup is the same for both.
    auto parts = GamePrefabs::MakePopup(page, name, title, 700);
    parts.Content->AddComponent<HaltTimeWhileEnabled>()->Configure(player);
    engine::Ref<sdk::Popup> popup = parts.Popup;
    engine::Ref<GamePlayer> playerRef = player;
    auto* ok = GamePrefabs::MenuButton(parts.Card, "Ok", Localized("Ok", "OK"), 370, Palette::Teal);
    auto* offer = ok->gameObject()->AddComponent<RizuvEzarez::WatchAdBehaviour>();
    // Bound before the hiding, so the reward is asked for while the content, which carries the
    // Continue behaviour, is still active.
    ok->onClick.Add(offer, &RizuvEzarez::WatchAdBehaviour::PlayAd);
    ok->onClick.Add(parts.Popup, [popup] { popup->Hide(); });
    auto* giveUp =
        GamePrefabs::MenuButton(parts.Card, "GiveUp", Localized("Retry", "Retry"), 530, Palette::PanelLight);
    giveUp->onClick.Add(parts.Popup, [popup, playerRef] {
        playerRef->Restart();
        popup->Hide();
    });
    auto* behaviour = parts.Content->AddComponent<Continue>();
    // The two behaviours take different setups, the time's with the selected level as well. The
    // choice has to be made with if constexpr, since a plain if would compile both calls for both
    // types. The message is passed on as a pattern: the time-up text still holds its {0} for the
    // seconds.
    if constexpr (std::is_same_v<Continue, ContinueTimeUpBehaviour>) {
        behaviour->Configure({parts.Message, values.Selected, offer, nullptr, player, message});
    } else {
        behaviour->Configure({parts.Message, offer, nullptr, player, message});
    }
}

void BuildSound(GameObject* canvas) {
    auto mixer = engine::AudioMixer::Load("AudioMixer");
    auto* sound = GameObject::Create("Sound", canvas);
    sound->AddComponent<SoundSystem>(mixer);
    auto* manager = sound->AddComponent<AudioManager>();
    auto effects = mixer->FindGroup("Effects");
    // A template for the sources of single sounds: silent on waking, and sent to the effects
    // group. The group is captured by value because the template is used long after this function
    // has returned.
    manager->audioSourceTemplate = {"OneShot", [effects](GameObject& root) {
                                        auto* source = root.AddComponent<engine::AudioSource>();
                                        source->SetPlayOnAwake(false);
                                        source->SetOutputAudioMixerGroup(effects);
                                    }};
    manager->audioObjects = AudioObjects::Packaged();
    auto* music = GameObject::Create("Music", sound)->AddComponent<engine::AudioSource>();
    music->SetClip(engine::AudioClip::Load("music"));
    music->SetLoop(true);
    music->SetVolume(0.6f);
    // Music and effects go to separate groups of the mixer, so either can be silenced without the
    // other.
    music->SetOutputAudioMixerGroup(mixer->FindGroup("Music"));
}

TutorialDressing* DressTutorial(GameObject* logic, GameObject* page, GamePlayer* player, const TopBar& bar,
                                const AidButtons& aids,
                                const std::vector<engine::Ref<GameObject>>& pauseLevelButtons) {
    TutorialDressing::Setup setup;
    setup.Player = player;
    // The rules panel and the end button are looked up by name, so AddTutorial has to run before
    // this. Where one is not found, its field keeps its default and the rest of the dressing is
    // still set up.
    if (auto* rules = page->Find("TutorialTop")) {
        setup.RulesPanel = rules->GetComponent<engine::CanvasGroup>();
    }
    setup.Board = player->Board();
    if (auto* end = page->Find("TutorialEnd")) {
        setup.EndButtonPanel = end;
    }
    setup.ShownDuring = {bar.TutorialTitle};
    setup.HiddenDuring = bar.LevelParts;
    // One list takes the level's parts of the top bar, all three aids and the two buttons of the
    // pause popup, so the tutorial hides and brings back everything that belongs to a level
    // together.
    setup.HiddenDuring.insert(setup.HiddenDuring.end(), aids.Objects.begin(), aids.Objects.end());
    setup.HiddenDuring.insert(setup.HiddenDuring.end(), pauseLevelButtons.begin(), pauseLevelButtons.end());
    auto* dressing = logic->AddComponent<TutorialDressing>();
    dressing->Configure(std::move(setup));
    return dressing;
}

// The level screen follows the window's shape: in landscape the board grows and the rest moves beside it.
void AddLevelScreenLayout(GameObject* logic, GameObject* canvas, GameObject* page, const AidButtons& aids,
                          TutorialDressing* dressing, TutorialHijack* tutorial) {
    LevelScreenLayout::Setup setup;
    setup.Canvas = canvas->GetComponent<engine::Canvas>();
    // The top bar, the board panel, the board area and the message are used without a test, so all
    // four have to be on the page under these names before this runs. The tutorial's parts and the
    // message stack are tested and may be absent.
    auto* bar = page->Find("TopBar");
    setup.TopBar = &bar->transform();
    setup.TopBarSlide = bar->GetComponent<AnimateAnchoredPosition>();
    setup.BoardPanel = &page->Find("BoardPanel")->transform();
    auto* area = page->Find("BoardArea");
    setup.BoardArea = area->GetComponent<engine::GridLayoutGroup>();
    setup.BoardShake = area->GetComponent<ShakeAnimation>();
    setup.Message = &page->Find("Message")->transform();
    // Stops at the shorter of the two lists, so an aid without a place, or a place without an aid,
    // is passed over.
    for (std::size_t i = 0; i < setup.Aids.size() && i < aids.Objects.size(); ++i) {
        setup.Aids[i] = &aids.Objects[i]->transform();
    }
    for (const char* name : {"TutorialTop", "TutorialEnd"}) {
        if (auto* part = page->Find(name)) {
            setup.TutorialParts.emplace_back(&part->transform());
        }
    }
    if (auto* messages = canvas->Find("Messages")) {
        setup.MessageStack = &messages->Find("Page")->Find("Stack")->transform();
    }
    setup.Tutorial = dressing;
    setup.TutorialHand = tutorial;
    logic->AddComponent<LevelScreenLayout>()->Configure(std::move(setup));
}

// Arrows and Enter on the board (the cursor is drawn above the tiles, with the lines), and the level's
// letter keys.
void AddLevelKeys(GameObject* logic, GameObject* canvas, BoardBehaviour* board, GamePlayer* player,
                  const TopBar& bar, const AidButtons& aids) {
    auto* cursor = board->gameObject()->AddComponent<BoardKeyboardCursor>();
    cursor->Board = board;
    if (auto* effects = canvas->Find("Effects")) {
        cursor->Layer = &effects->transform();
    }
    // The keys are given the buttons themselves and not the actions behind them, so a key and a
    // tap go the same way and cost the same.
    logic->AddComponent<LevelKeys>()->Configure(
        {player, cursor, aids.Hint, aids.Shuffle, aids.Defuser, bar.Pause});
}

// The advert system behind the continue offers, when the run's services object has not brought it (the
// scene opened on its own by a test or a tool).
void BuildServices() {
    // The test keeps a second system from being made when the scene is loaded while one is already
    // running.
    if (RizuvEzarez::AdSystem::Instance() == nullptr) {
        GameObject::Create("Services")->AddComponent<RizuvEzarez::AdSystem>();
    }
}

void BuildGame(std::optional<int> level) {
    GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    auto* canvas = CreateExpandingCanvas();
    AddImage(Stretched(canvas, "Background"), Palette::Background);
    // A fault ends the build with a message on the plain background: no board, player or popups
    // are made.
    if (auto fault = EnsureSceneServices()) {
        AddLabel(PlaceTopCentre(canvas, "Status", 760, {1000, 400}), "The game can't start:\n" + *fault, 40,
                 TextAnchor::MiddleCenter, Palette::Muted)
            ->horizontalOverflow = engine::Text::HorizontalWrapMode::Wrap;
        return;
    }
    ImageSetDatabase* sets = nullptr;
    // Faulty content is shown on the screen as well as logged. Only ContentError is handled; any
    // other exception goes on to the caller.
    try {
        sets = &ImageSetDatabase::Load();
    } catch (const ContentError& error) {
        engine::Debug::LogError(error.what());
        AddLabel(PlaceTopCentre(canvas, "Status", 760, {1000, 400}),
                 "The game can't start:\n" + std::string(error.what()), 40, TextAnchor::MiddleCenter,
                 Palette::Muted);
        return;
    }
    BuildServices();
    // Both early returns stand before this line. After it, their message would be on a canvas that
    // is never switched on again.
    canvas->SetActive(false); // everything is wired before anything wakes, as a scene is loaded
    const SharedValues values;
    // Everything sits on a 1080 x 1920 page, centred in the window; in a landscape or near-square window
    // the level screen's layout grows the board beyond the page and moves the rest beside it.
    auto* page = GameObject::Create("Page", canvas);
    page->transform().sizeDelta = {1080, 1920};

    // The bar and the board need each other: the board wants the star's place, the timer wants the
    // board. The bar is therefore built with no board, and the timer is configured a second time
    // once the board exists.
    const TopBar bar = BuildTopBar(page, values, nullptr);
    BoardBehaviour* board = BuildBoard(canvas, page, values, bar.StarTarget);
    SlideWithTheLevel(*page->Find("TopBar"), board);
    // The timer display follows the board's starts.
    if (auto* timer = page->Find("TopBar")->Find("Timer")) {
        timer->GetComponent<TimerBehaviour>()->Configure(values.TimerEnabled, board);
    }
    // The label is 120 high and starts 60 above the centre of the board area, so its text stands
    // in the middle of the board. The popups are added to the page later and cover it.
    auto* message =
        AddLabel(PlaceTopCentre(page, "Message", Authored().BoardArea.Centre().y - 60, {1000, 120}), "", 80,
                 TextAnchor::MiddleCenter, Palette::Gold);

    // A child of the canvas, so the player, the entry point and the director stay asleep with the
    // rest until the end of the build.
    auto* logic = GameObject::Create("Game", canvas);
    auto* player = logic->AddComponent<GamePlayer>();
    player->Configure({board, sets, values.TimerEnabled, values.ForceTimer, values.Unlocking,
                       values.Remaining, BoardPrefabs::Tile(Color::White()),
                       BoardPrefabs::BombTile(Color::White()), values.Selected, values.Width, values.Height});
    auto* entry = logic->AddComponent<GameEntryPoint>();
    entry->Configure({values.Startups, values.Hints, values.ShowTimer, values.Selected, board, player, {0}});
    auto* effects = logic->AddComponent<GameplayEffects>();
    effects->_boardBehaviour = board;
    effects->_incorrectAnimation = page->Find("BoardArea")->GetComponent<ShakeAnimation>();
    auto* director = logic->AddComponent<GameSceneDirector>();
    director->Configure({player, entry, message, level, true, GoHome});
    // The very first start plays the tutorial, unless a level was asked for; every win ends on the
    // level-end screen, whose home button goes to the start screen.
    auto* tutorialBoard = TutorialPrefabs::AddTutorial(logic, {page,
                                                               Authored().TutorialTop.y,
                                                               level ? nullptr : entry,
                                                               board,
                                                               player,
                                                               values.TimerEnabled,
                                                               values.Selected,
                                                               BoardPrefabs::Tile(Color::White()),
                                                               {}});
    const GameScreensWiring screens{canvas,
                                    player,
                                    {values.Selected, values.Stars, values.MaxStars, values.Remaining,
                                     values.TimerEnabled, values.ForceTimer, values.Width, values.Height},
                                    GoHome};
    GameSceneScreens::AddMessages(logic, screens);
    GameSceneScreens::AddLevelEnd(logic, screens);
    GameSceneScreens::AddBombExplanation(logic, screens);

    // Made before the pause and continue popups on the same page, so the overlays of those popups
    // lie over the buttons and take the taps.
    const AidButtons aids = BuildAidButtons(page, values, player);
    const auto pauseLevelButtons = BuildPausePopups(page, player, values);
    BuildContinuePopup<ContinueTimeUpBehaviour>(
        page, GameSceneDirector::TimeUpPopup, Localized("TimeUpTitle", "Time's up!"),
        Localized("TimeUpMessage", "Press OK to get {0} extra seconds."), player, values);
    BuildContinuePopup<ContinueBombBehaviour>(
        page, GameSceneDirector::BombPopup, Localized("BombTitle", "Boom!"),
        Localized("BombMessage", "Press OK to go on without bombs."), player, values);
    bar.Pause->onClick.Add(director, [] { sdk::PopupRegistry::Show(GameSceneDirector::PausePopup); });
    // MakePopup adds "Popup" to the object's name, so the same is done here to find the pause
    // popup. It has to be on the page by now; otherwise the screens would stay on top of the
    // game's popups.
    GameNavigation::Add(logic, {page, std::string(GameSceneDirector::PausePopup) + "Popup",
                                GameSceneDirector::SettingsPopup, player, values.Selected, sets});
    // Comes after the tutorial, the aids and the pause popup, because it gathers objects from all
    // three. The layout in the next step takes the dressing in turn.
    auto* tutorial = DressTutorial(logic, page, player, bar, aids, pauseLevelButtons);
    AddLevelScreenLayout(logic, canvas, page, aids, tutorial, tutorialBoard);
    AddLevelKeys(logic, canvas, board, player, bar, aids);
    // Runs after the last step here that puts buttons on the page, as it reaches only those that
    // exist by now.
    GamePrefabs::AddClickSounds(page);
    BuildSound(canvas);
    canvas->SetActive(true);
}

} // namespace

void RegisterGameScene(engine::Engine& engine, std::optional<int> level) {
    engine.RegisterScene(GameSceneName, [level](engine::Scene&) {
        // A request made during the run comes before the level given at registration, and is
        // cleared at once so that it counts for one load. Registered with 3 and then asked for 5,
        // the scene opens 5 the first time and 3 at the next load.
        std::optional<int> chosen = RequestedLevel() ? RequestedLevel() : level;
        RequestedLevel().reset();
        BuildGame(chosen);
    });
}

// Only notes the wish: nothing changes until the game scene is loaded the next time, and a level
// already in play goes on.
void RequestGameLevel(int position) {
    RequestedLevel() = position;
}

} // namespace pairpath
