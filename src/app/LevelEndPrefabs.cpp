/*
 * Builds the level-end screen and the rate popup as prefabs, each a function that fills an empty
 * root when it is instantiated. Small helpers create the parts and return them or store them in a
 * Setup; once that is complete, it is moved into the behaviour that runs the show or the rating.
 * Positions are in units of the 1080 × 1920 page, with tops growing downwards. Objects created
 * later lie over earlier siblings, so the order of creation is also the drawing order.
 */
#include "app/LevelEndPrefabs.h"

#include "app/GamePrefabs.h"
#include "app/Palette.h"
#include "app/ScreenBuilder.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/BuiltinSprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIParticleSystem.h"
#include "framework/localization/LocalizedTextNames.h"
#include "play/DisplayRewardBehaviour.h"
#include "play/EndScreenPopups.h"
#include "sdk/ui/Popup.h"
#include "ui/DisplayScriptableIntAnimated.h"
#include "ui/RateAplicationPopup.h"

#include <algorithm>
#include <fmt/format.h>

namespace pairpath {

namespace {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::Vector2;
using Names = Framework::Utility::LocalizedTextNames;

constexpr float BarWidth = 760;
// The marks on the bar are 84 high and centred on it, so they stick out 18 above and below these
// 48; positions near the bar have to allow for that.
constexpr float BarHeight = 48;
constexpr float StarSize = 190;
const Color Backdrop = Palette::Dark.WithAlpha(0.9f);
const Color EmptyStar = Palette::PanelLight;

// A full-screen layer with its own canvas and the 1080 × 1920 page centred on it.
GameObject* Page(GameObject& root) {
    root.transform().Stretch();
    root.AddComponent<engine::Canvas>();
    AddImage(&root, Backdrop); // takes the taps meant for the board below
    auto* page = GameObject::Create("Page", &root);
    // A fixed size instead of a stretched one, so the positions used on the page do not depend on
    // the shape of the window.
    page->transform().sizeDelta = {1080, 1920};
    return page;
}

engine::AudioSource* Sound(GameObject& root, const char* clip, bool loop) {
    auto* source = root.AddComponent<engine::AudioSource>();
    source->SetClip(engine::AudioClip::Load(clip));
    source->SetLoop(loop);
    // Silent until the behaviour that receives the source starts it.
    source->SetPlayOnAwake(false);
    return source;
}

// A gold star with a burst of sparks for its landing.
GameObject* StarFigure(GameObject* page, int index, Vector2 centre) {
    auto* star = Centre(page, "Star" + std::to_string(index), centre, {StarSize, StarSize});
    AddImage(star, Palette::Gold, engine::BuiltinSprites::Star(), false);
    auto* sparks = Stretched(star, "Sparks")->AddComponent<engine::UIParticleSystem>();
    // The sparks wait for an explicit start. With an emission rate of 0 all 24 come from the
    // single burst at time 0, and the longest-lived ones fade out 0.8 s later, after the 0.6 s
    // duration is over.
    sparks->playOnAwake = false;
    sparks->looping = false;
    sparks->duration = 0.6f;
    sparks->emissionRate = 0;
    sparks->bursts = {{0, 24}};
    sparks->startLifetime = {0.4f, 0.8f};
    sparks->startSpeed = {250, 500};
    sparks->startSize = {14, 26};
    sparks->gravity = {0, -600};
    sparks->startColor = Palette::Gold;
    sparks->endColor = Palette::Ink.WithAlpha(0);
    return star;
}

engine::Prefab StarMark() {
    return {"StarMark", [](GameObject& root) {
                auto& t = root.transform();
                // Both anchors are the same point, the middle of the parent's left edge, so the
                // mark keeps its 84 × 84 size whatever the width of the bar.
                t.anchorMin = t.anchorMax = {0, 0.5f};
                t.sizeDelta = {84, 84};
                AddImage(Stretched(&root, "Ring"), Palette::Dark, engine::BuiltinSprites::Circle(), false);
                auto* star = Stretched(&root, "Star");
                // On a stretched rectangle a negative sizeDelta is an inset: 84 - 18 leaves a star
                // 66 across, with 9 of the dark disc showing on each side.
                star->transform().sizeDelta = {-18, -18};
                AddImage(star, Palette::Gold, engine::BuiltinSprites::Star(), false);
            }};
}

// The bar, its fill and shine, and the layer its marks move to; returns the parts the show animates.
void BuildBar(GameObject* page, float top, DisplayRewardBehaviour::Setup& setup) {
    auto* bar = PlaceTopCentre(page, "ResultBar", top, {BarWidth, BarHeight});
    AddPanel(bar, Palette::Dark, 2, false);
    auto* fillObject = Stretched(bar, "Fill");
    // An inset of 6 on each side: the fill is 748 × 36 inside the 760 × 48 bar.
    fillObject->transform().sizeDelta = {-12, -12};
    auto* fill = AddImage(fillObject, Palette::Gold, {}, false);
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    fill->fillOrigin = static_cast<int>(engine::Image::OriginHorizontal::Left);
    // The fill is revealed by this fraction from the left while its rectangle keeps its full size,
    // so that rectangle can serve below as the measure of the whole bar.
    fill->fillAmount = 0;
    auto* shine = GameObject::Create("Shine", fillObject);
    auto& shineRect = shine->transform();
    // Covers the top 45 per cent of the fill's height. Both anchors start at x = 0 with no extra
    // size, so the shine has no width until its rectangle is widened.
    shineRect.anchorMin = {0, 0.55f};
    shineRect.anchorMax = {0, 1};
    shineRect.sizeDelta = {0, 0};
    AddImage(shine, Palette::Ink.WithAlpha(0.35f), {}, false);
    // Created after the fill and beside it, not inside it, so the marks are drawn over the gold.
    auto* marks = Stretched(bar, "Marks");
    setup.FillImage = fill;
    // The reference names the object's own transform, not a local copy, so the address stays valid
    // after this function returns.
    setup.FillShine = &shineRect;
    setup.FillElementSize = &fillObject->transform();
    setup.FillElementParent = &marks->transform();
    setup.StarMarkTemplate = StarMark();
}

// The stars collected on the board, counted up from 0 while the bar fills (about two seconds at most).
// The star and the count stand centred together, however many digits the count has.
void AddStarCounter(GameObject* page, float top, const RewardScale& scale) {
    auto* row = PlaceTopCentre(page, "StarCount", top, {400, 90});
    auto* layout = row->AddComponent<engine::HorizontalLayoutGroup>();
    layout->childAlignment = TextAnchor::MiddleCenter;
    layout->spacing = 18;
    // Without forced expansion the children keep their own widths and the pair can be centred;
    // otherwise the spare width of the row would be shared out and pull the star and the count
    // apart.
    layout->childForceExpandWidth = false;
    layout->childForceExpandHeight = false;
    layout->childControlHeight = false;
    // The positions given here do not matter, since the layout group arranges the children of the
    // row.
    auto* icon = Place(row, "Icon", {0, 0}, {76, 76});
    AddImage(icon, Palette::Gold, engine::BuiltinSprites::Star(), false);
    icon->AddComponent<engine::LayoutElement>()->SetPreferredWidth(76);
    auto* label =
        AddLabel(Place(row, "Count", {0, 0}, {225, 90}), "0", 64, TextAnchor::MiddleLeft, Palette::Gold);
    auto* stars = dynamic_cast<Framework::Utility::ScriptableIntValue*>(scale.Stars);
    if (!stars) {
        return; // a level without the shared star count shows no counter
    }
    constexpr int Steps = 40;
    auto* counter = row->AddComponent<DisplayScriptableIntAnimated>(label, stars);
    // Division rounded up, so at most 40 steps of 0.05 s are needed, which is 2 s. With 95 stars:
    // (95 + 39) / 40 = 3 a step, 32 steps, 1.6 s. With 0 stars the division gives 0, and max keeps
    // the increment at 1.
    counter->increment = std::max(1, (stars->Value() + Steps - 1) / Steps);
    // The same delay constant as the reward show, so that the count and the bar start together.
    counter->delay = DisplayRewardBehaviour::StartDelay;
    counter->cooldown = 0.05f;
}

void BuildButtons(GameObject* page, float top, const LevelEndWiring& wiring) {
    // The row of three, 20 apart, is centred on the panel.
    auto* home = PlaceTopCentre(page, "Home", top, {230, 150}, -295);
    AddTextButton(home, Names::Home, Palette::PanelLight, Palette::Ink, 44, wiring.Home);
    auto* replay = PlaceTopCentre(page, "Replay", top, {230, 150}, -45);
    AddTextButton(replay, Names::Replay, Palette::Teal, Palette::Dark, 44, wiring.Replay);
    // The name matters: GameSceneScreens looks up "Next" under "Page" to give this button the
    // focus.
    auto* next = PlaceTopCentre(page, "Next", top, {320, 150}, 250);
    AddTextButton(next, Names::Next, Palette::Gold, Palette::Dark, 56, wiring.Next);
}

} // namespace

// The lambda keeps its own copy of the wiring, so the caller's may be gone by the time the prefab
// is instantiated. The level number and the star count are read at instantiation and not refreshed
// later.
engine::Prefab LevelEndPrefabs::LevelEndScreen(const LevelEndWiring& wiring) {
    return {"LevelEndScreen", [wiring](GameObject& root) {
                auto* page = Page(root);
                AddPanel(PlaceTopCentre(page, "Panel", 360, {940, 1120}), Palette::Panel);
                auto* title =
                    AddLocalizedLabel(PlaceTopCentre(page, "Title", 430, {900, 110}), Names::LevelComplete,
                                      84, TextAnchor::MiddleCenter, Palette::Gold);
                title->fontStyle = engine::Text::FontStyle::Bold;
                // Level() counts from 0, the title from 1.
                const int number = wiring.Scale.Level() + 1;
                AddLabel(PlaceTopCentre(page, "LevelNumber", 550, {900, 70}),
                         fmt::format(fmt::runtime(LocalizedText(Names::Level)), number), 50,
                         TextAnchor::MiddleCenter, Palette::Muted);

                DisplayRewardBehaviour::Setup setup;
                setup.Scale = wiring.Scale;
                // The empty slots show what could be earned; the stars land on them.
                for (int i = 0; i < StarSlots; ++i) {
                    // Gives the centres x = 290, 540 and 790, with the middle star 40 higher than
                    // its neighbours.
                    const Vector2 centre{540 + 250.0f * static_cast<float>(i - 1), i == 1 ? 760.0f : 800.0f};
                    AddImage(Centre(page, "Slot" + std::to_string(i), centre, {StarSize, StarSize}),
                             EmptyStar, engine::BuiltinSprites::Star(), false);
                    // Same centre and size as the slot, and created after it, so the gold star
                    // covers the slot exactly.
                    setup.StarsObjects.emplace_back(StarFigure(page, i, centre));
                }
                // The counter keeps clear of the bar's marks (they reach 42 below its middle) and of
                // the buttons, so the count reads on its own.
                BuildBar(page, 1010, setup);
                // The bar's middle is at 1010 + 24 = 1034 and its marks end at 1076, which leaves
                // 29 above the counter; the counter ends at 1195, 60 above the buttons.
                AddStarCounter(page, 1105, wiring.Scale);
                BuildButtons(page, 1255, wiring);
                // The fill sound loops, as it has to last as long as the bar moves; the other two
                // play once.
                setup.AudioFill = Sound(root, "barfill", true);
                setup.AudioStar = Sound(root, "star", false);
                setup.AudioCheer = Sound(root, "cheer", false);
                auto* display = root.AddComponent<DisplayRewardBehaviour>();
                display->Configure(std::move(setup));
                // An empty name switches the rate request off. Otherwise it must be the name under
                // which the popup is configured, RatePopupName.
                if (!wiring.RateAppPopupName.empty()) {
                    root.AddComponent<EndScreenPopups>()->Configure({display, wiring.Scale.SelectedLevelIndex,
                                                                     wiring.RateAppPopupName,
                                                                     wiring.RateUsLevels});
                }
            }};
}

engine::Prefab LevelEndPrefabs::RatePopup() {
    return {"RatePopup", [](GameObject& root) {
                auto* content = GameObject::Create("Content", &root);
                content->transform().Stretch();
                auto* fade = content->AddComponent<engine::CanvasGroup>();
                // Canvas and backdrop are built inside the content, so hiding the content also
                // removes the backdrop that takes the taps.
                auto* page = Page(*content);
                auto* panel = PlaceTopCentre(page, "Panel", 560, {920, 760});
                AddPanel(panel, Palette::Panel);
                auto* message =
                    AddLocalizedLabel(PlaceTopCentre(page, "Message", 620, {800, 200}), Names::RateMessage,
                                      54, TextAnchor::MiddleCenter, Palette::Ink);
                message->lineSpacing = 1.2f;
                RateAplicationPopup::Setup setup;
                for (int i = 0; i < 5; ++i) {
                    // The offsets run -330, -165, 0, 165, 330, which leaves 15 between stars 150
                    // wide.
                    auto* star = PlaceTopCentre(page, "Star" + std::to_string(i), 860, {150, 150},
                                                165.0f * static_cast<float>(i - 2));
                    AddImage(star, EmptyStar, engine::BuiltinSprites::Star());
                    auto* button = star->AddComponent<engine::Button>();
                    auto* filled = Stretched(star, "Filled");
                    // Takes no taps itself, so the button under it can still be pressed once the
                    // star is filled.
                    AddImage(filled, Palette::Gold, engine::BuiltinSprites::Star(), false);
                    filled->SetActive(false);
                    setup.Stars.push_back({button, filled});
                }
                // No click action is passed here or for Submit: both buttons go to
                // RateAplicationPopup through the setup.
                setup.NotNowButton = AddTextButton(PlaceTopCentre(page, "NotNow", 1090, {340, 140}, -200),
                                                   Names::NotNow, Palette::PanelLight, Palette::Ink, 44, {});
                setup.SubmitNowButton = AddTextButton(PlaceTopCentre(page, "Submit", 1090, {340, 140}, 200),
                                                      Names::Submit, Palette::Gold, Palette::Dark, 48, {});
                setup.Text = message;
                setup.ThankYouText = LocalizedText(Names::RateThankYou);
                // Taken before the setup is moved away on the next statement.
                engine::Ref<engine::Button> notNow = setup.NotNowButton;
                content->AddComponent<RateAplicationPopup>()->Configure(std::move(setup));
                content->SetActive(false);
                root.transform().Stretch();
                GamePrefabs::AddOpenEffect(page); // the stars and buttons lie on the page, beside the panel
                auto* popup = root.AddComponent<sdk::Popup>();
                popup->Configure({RatePopupName, content, fade, nullptr});
                // The back button says "not now", so the request is declined as by its button.
                popup->BackButton.Add(popup, [notNow] {
                    if (auto* button = notNow.Get()) {
                        button->onClick.Invoke();
                    }
                });
            }};
}

} // namespace pairpath
