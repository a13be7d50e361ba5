/*
 * Registers a scene builder that makes the event system, the canvas with its backdrop, the logo
 * with a turning ring, the consent popup and the loader component that ties them together. Control
 * passes through the loader: the logo animation targets it, the popup's toggle and buttons call
 * it, and it holds references to the objects built here. Its object stays inactive until those
 * references are filled in, so the building steps must come before the final activation.
 */
#include "app/LoaderScene.h"

#include "app/LogoAnimation.h"
#include "app/Palette.h"
#include "app/ScreenBuilder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/BuiltinSprites.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "services/Loader.h"
#include "ui/OnShowAnimatedFill.h"

namespace pairpath {

namespace {

using engine::BuiltinSprites;
using engine::GameObject;
using engine::TextAnchor;

void BuildLogo(GameObject* canvas, RizuvEzarez::Loader* loader) {
    auto* logo = Centre(canvas, "Logo", {540, 860}, {900, 420});
    // Starts invisible, since the animation fades the logo in.
    logo->AddComponent<engine::CanvasGroup>()->alpha = 0;
    auto* mark = Centre(logo, "Mark", {450, 90}, {180, 180});
    AddImage(mark, Palette::Gold, BuiltinSprites::Star(), false);
    AddLabel(Place(logo, "Title", {0, 190}, {900, 150}), "Pairpath", 130, TextAnchor::MiddleCenter,
             Palette::Ink);
    AddLabel(Place(logo, "Maker", {0, 340}, {900, 70}), "RizuvEzarez", 44, TextAnchor::MiddleCenter,
             Palette::Muted);
    logo->AddComponent<LogoAnimation>()->Target = loader;

    // Turns under the logo until the game is there.
    auto* loading = Centre(canvas, "Loading", {540, 1260}, {120, 120});
    auto* ring = Stretched(loading, "Ring"); // turns on its middle
    auto* image = AddImage(ring, Palette::Teal, BuiltinSprites::Ring(), false);
    image->type = engine::Image::Type::Filled;
    image->fillMethod = engine::Image::FillMethod::Radial360;
    ring->SetActive(false); // wakes with its image set
    ring->AddComponent<OnShowAnimatedFill>()->_image = image;
    ring->SetActive(true);
    loader->refLoading = loading;
}

// The face panel doubles as the button's target graphic, so even a button with a clear face, such
// as the privacy link, has one.
GameObject* BuildButton(GameObject* parent, const std::string& name, engine::Vector2 topLeft,
                        engine::Vector2 size, const std::string& caption, engine::Color face,
                        engine::Color ink) {
    auto* o = Place(parent, name, topLeft, size);
    auto* image = AddPanel(o, face);
    AddLabel(Stretched(o, "Caption"), caption, 52, TextAnchor::MiddleCenter, ink);
    o->AddComponent<engine::Button>()->targetGraphic = image;
    return o;
}

// The consent checkbox: the whole row takes the tap.
GameObject* BuildConsent(GameObject* panel) {
    auto* row = Place(panel, "Consent", {60, 560}, {840, 110});
    AddImage(row, engine::Color::Clear());
    // The box is centred in the row: 15 + 80 + 15 = 110. The mark has 12 units round it in the
    // box: 12 + 56 + 12 = 80.
    auto* box = Place(row, "Box", {0, 15}, {80, 80});
    auto* boxImage = AddPanel(box, Palette::PanelLight);
    auto* mark =
        AddImage(Place(box, "Mark", {12, 12}, {56, 56}), Palette::Teal, BuiltinSprites::CheckMark(), false);
    AddLabel(Place(row, "Caption", {110, 0}, {730, 110}), "I have read and accept the privacy policy", 40,
             TextAnchor::MiddleLeft, Palette::Ink)
        ->horizontalOverflow = engine::Text::HorizontalWrapMode::Wrap;
    auto* toggle = row->AddComponent<engine::Toggle>();
    toggle->targetGraphic = boxImage;
    toggle->graphic = mark;
    // Starts unticked, which must agree with the play button starting hidden in BuildPopup.
    toggle->SetIsOnWithoutNotify(false);
    return row;
}

GameObject* BuildPopup(GameObject* canvas, RizuvEzarez::Loader* loader) {
    auto* popups = Stretched(canvas, "Popups");
    popups->AddComponent<engine::CanvasGroup>();
    // The state's parameter name is the loader's own constant, so the two can't drift apart.
    popups->AddComponent<engine::Animator>()->states = {
        engine::Animator::BoolState{.Parameter = RizuvEzarez::Loader::PrivacySwitch}};
    AddImage(Stretched(popups, "Dim"), engine::Color(0, 0, 0, 0.55f));
    // The dimming stretches with the popup's root, but the panel sits in the portrait column.
    // Centred at 540, its 960 units run from x 60 to 1020.
    auto* panel = Centre(PortraitColumn(popups), "Panel", {540, 960}, {960, 1060});
    AddPanel(panel, Palette::Panel);
    AddLabel(Place(panel, "Title", {0, 60}, {960, 110}), "Welcome!", 72, TextAnchor::MiddleCenter,
             Palette::Gold);
    AddLabel(
        Place(panel, "Text", {70, 200}, {820, 320}),
        "Pairpath keeps your progress on this device and sends anonymous usage figures to help us make the "
        "game better. Please read our privacy policy before you play.",
        40, TextAnchor::UpperLeft, Palette::Muted)
        ->horizontalOverflow = engine::Text::HorizontalWrapMode::Wrap;
    auto* consent = BuildConsent(panel);
    auto* link = BuildButton(panel, "PrivacyLink", {180, 720}, {600, 100}, "Privacy policy",
                             engine::Color::Clear(), Palette::Teal);
    auto* play = BuildButton(panel, "Play", {230, 870}, {500, 130}, "Play", Palette::Gold, Palette::Dark);
    play->SetActive(false);

    engine::Ref<RizuvEzarez::Loader> target(loader);
    // The toggle's new value is dropped: the loader is told only that it changed. Like the two
    // click handlers below, this one looks the loader up through a Ref at each call and does
    // nothing when there is none.
    consent->GetComponent<engine::Toggle>()->onValueChanged.Add(loader, [target](bool) {
        if (auto* l = target.Get()) {
            l->OnTogglePrivacy();
        }
    });
    link->GetComponent<engine::Button>()->onClick.Add(loader, [target] {
        if (auto* l = target.Get()) {
            l->OnLinkClicked();
        }
    });
    play->GetComponent<engine::Button>()->onClick.Add(loader, [target] {
        if (auto* l = target.Get()) {
            l->OnPlayClicked();
        }
    });
    loader->refPopups = popups;
    loader->refToggle = consent;
    loader->refPlayButton = play;
    return popups;
}

} // namespace

std::string LoaderTargetScene(const engine::Engine& engine) {
    return engine.HasScene("game") ? "game" : "levels";
}

void RegisterLoaderScene(engine::Engine& engine) {
    // The builder keeps a reference to the engine, which must outlive the registration.
    engine.RegisterScene(LoaderSceneName, [&engine](engine::Scene&) {
        GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        auto* canvas = CreateExpandingCanvas();
        AddImage(Stretched(canvas, "Backdrop"), Palette::Background, {}, false);
        auto* background = Stretched(canvas, "Background");
        AddImage(background, Palette::Dark, {}, false);

        auto* root = GameObject::Create("Loader");
        // Inactive while being set up, so the loader doesn't wake before its settings and
        // references are in place.
        root->SetActive(false);
        auto* loader = root->AddComponent<RizuvEzarez::Loader>();
        // Asked when the scene is built, not when it is registered, so a "game" scene registered
        // after this one still counts.
        loader->sceneToLoad = LoaderTargetScene(engine);
        loader->usePrivacyPopup = true;
        loader->backgroundColor = Palette::Dark;
        loader->refBackground = background;
        BuildLogo(PortraitColumn(canvas), loader); // centred in a landscape window as in a portrait one
        BuildPopup(canvas, loader);
        root->SetActive(true);
    });
}

} // namespace pairpath
