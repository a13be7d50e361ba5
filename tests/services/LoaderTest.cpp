/*
 * Walks the first scene from the end of the logo to the loaded game, calling the loader's handlers
 * by hand where the animation, the checkbox, the link and the button would call them. Without a
 * stored acceptance the popup comes first and the play button leads on; with one, or with the
 * popup switched off, the logo leads straight to the game. In both cases the control parameters
 * must be applied before the next scene loads.
 */
#include "services/Loader.h"

#include "ServicesFixture.h"
#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"

using RizuvEzarez::Loader;

namespace {

class LoaderTest : public services_testing::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        // Runs when the game scene is loaded and notes whether the parameters were already in
        // force at that moment. A check made after the load could not tell the order.
        Engine().RegisterScene("game", [this](engine::Scene&) {
            appliedBeforeGameLoaded = Facade().ControlParametersApplied();
        });
        WriteAsset("config.json", R"({"notification_time": 60})");
    }

    // Everything hangs under an inactive root, and the loader gets its references and settings
    // before the root is activated, so it wakes with a complete set. The play button starts
    // hidden, as it must be until the box is ticked.
    Loader& MakeLoader(bool usePopup = true) {
        auto* root = engine::GameObject::Create("Loader");
        root->SetActive(false);
        auto* popups = engine::GameObject::Create("Popups", root);
        popups->AddComponent<engine::Animator>()->states = {
            engine::Animator::BoolState{.Parameter = "privacy"}};
        auto* toggle = engine::GameObject::Create("Consent", popups);
        toggle->AddComponent<engine::Toggle>();
        auto* play = engine::GameObject::Create("Play", popups);
        play->SetActive(false);
        auto* background = engine::GameObject::Create("Background", root);
        background->AddComponent<engine::Image>();
        auto* loader = root->AddComponent<Loader>();
        loader->sceneToLoad = "game";
        loader->usePrivacyPopup = usePopup;
        loader->backgroundColor = engine::Color(0.2f, 0.4f, 0.6f, 1);
        loader->refPopups = popups;
        loader->refToggle = toggle;
        loader->refPlayButton = play;
        loader->refBackground = background;
        root->SetActive(true);
        return *loader;
    }
    bool PopupShown(Loader& loader) const {
        return loader.refPopups->GetComponent<engine::Animator>()->GetBool("privacy");
    }
    // Nothing here connects the toggle to the loader, so the handler is called explicitly after
    // the change; it reads the new state from the toggle.
    void Tick(Loader& loader, bool on) const {
        loader.refToggle->GetComponent<engine::Toggle>()->SetIsOn(on);
        loader.OnTogglePrivacy();
    }
    std::vector<std::string> LoaderEvents() const {
        std::vector<std::string> events;
        for (auto& event : StoredEvents()) {
            if (event.starts_with("privacy") || event.find("load_firstscene") != std::string::npos ||
                event.find("privacy_popup") != std::string::npos) {
                // Shortens an event to its name, and a screen view to its name plus the screen,
                // for example "screen_view:privacy_popup". The 12 is the length of "screen_view "
                // with its space, after which the JSON begins.
                events.push_back(
                    event.substr(0, event.find(' ')) +
                    (event.starts_with("screen_view")
                         ? ":" + nlohmann::json::parse(event.substr(12))["screen_name"].get<std::string>()
                         : ""));
            }
        }
        return events;
    }

    // Starts false and is set only by the game scene's callback, so true proves both that the
    // scene was loaded and that the parameters came first.
    bool appliedBeforeGameLoaded = false;
};

TEST_F(LoaderTest, AFirstRunAsksForConsentAndThePlayButtonFollowsTheCheckbox) {
    MakeServices();
    auto& loader = MakeLoader();
    SignIn();
    // Waking takes over the configured colour but sets its alpha from 1 to 0, so the background
    // starts out transparent; the blue of 0.6 shows that the colour itself was kept.
    EXPECT_FLOAT_EQ(loader.refBackground->GetComponent<engine::Image>()->color.a, 0);
    EXPECT_FLOAT_EQ(loader.refBackground->GetComponent<engine::Image>()->color.b, 0.6f);
    EXPECT_FALSE(Facade().ControlParametersApplied()); // the loader announces the first scene, not the facade

    loader.EndOfLogo();
    EXPECT_TRUE(PopupShown(loader));
    EXPECT_FALSE(loader.refPlayButton->activeSelf());
    Tick(loader, true);
    EXPECT_TRUE(loader.refPlayButton->activeSelf());
    Tick(loader, false);
    EXPECT_FALSE(loader.refPlayButton->activeSelf());
    Tick(loader, true);

    loader.OnPlayClicked();
    EXPECT_EQ(engine::Prefs::GetInt("rizuvezarez_privacyaccepted"), 1);
    EXPECT_FALSE(PopupShown(loader));
    // Holds directly after the click, before another frame runs. The scene itself needs the frames
    // that follow.
    EXPECT_TRUE(Facade().ControlParametersApplied());
    EXPECT_EQ(Facade().notificationTimeMinutes, 60);
    Engine().RunFrames(2);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "game");
    EXPECT_TRUE(appliedBeforeGameLoaded);
    EXPECT_EQ(LoaderEvents(), (std::vector<std::string>{"screen_view:privacy_popup", "privacy_shown",
                                                        "privacy_accepted", "screen_view:load_firstscene"}));
}

// A returning player leaves no privacy events at all, only the view of the loading screen, and the
// parameters are applied as soon as the logo ends.
TEST_F(LoaderTest, AnAcceptedPolicyGoesStraightFromTheLogoToTheGame) {
    engine::Prefs::SetInt("rizuvezarez_privacyaccepted", 1);
    MakeServices();
    auto& loader = MakeLoader();
    SignIn();
    loader.EndOfLogo();
    EXPECT_FALSE(PopupShown(loader));
    EXPECT_TRUE(Facade().ControlParametersApplied());
    Engine().RunFrames(2);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "game");
    EXPECT_EQ(LoaderEvents(), std::vector<std::string>{"screen_view:load_firstscene"});
}

TEST_F(LoaderTest, WithThePopupSwitchedOffNothingIsAskedOrStored) {
    MakeServices();
    auto& loader = MakeLoader(false);
    Engine().RunFrames(1);
    loader.EndOfLogo();
    EXPECT_FALSE(PopupShown(loader));
    // Skipping the question must not count as consent: with no key stored, the player would still
    // be asked once the popup is switched on.
    EXPECT_FALSE(engine::Prefs::HasKey("rizuvezarez_privacyaccepted"));
    Engine().RunFrames(2);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "game");
}

// A first scene set up without the services still asks, stores the acceptance and goes on to the game.
TEST_F(LoaderTest, WithoutTheServicesTheFlowIsTheSame) {
    // The "game" scene can't be used here, because its callback asks the facade for its state and
    // this test has none.
    Engine().RegisterScene("bare", [](engine::Scene&) {});
    auto& loader = MakeLoader();
    loader.sceneToLoad = "bare";
    Engine().RunFrames(1);
    loader.EndOfLogo();
    EXPECT_TRUE(PopupShown(loader));
    Tick(loader, true);
    loader.OnPlayClicked();
    EXPECT_EQ(engine::Prefs::GetInt("rizuvezarez_privacyaccepted"), 1);
    EXPECT_FALSE(PopupShown(loader));
    Engine().RunFrames(2);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "bare");
}

// The consent popup's link is the player's one way to read the policy before accepting it: it opens the
// configured page, not the built-in one.
TEST_F(LoaderTest, ThePrivacyLinkOpensTheConfiguredPage) {
    WriteAsset("config.json", R"({"url_privacy": "https://pairpath.test/privacy?from=consent"})");
    // Replaces the command that is given the address; "true" ignores its arguments and succeeds.
    // The setting belongs to the application and not to the fixture, so it is put back after the
    // click.
    engine::Application::SetUrlOpener("true"); // no browser opens in a test
    MakeServices();
    auto& loader = MakeLoader();
    Engine().RunFrames(1);
    loader.EndOfLogo();
    ASSERT_TRUE(PopupShown(loader));
    loader.OnLinkClicked();
    engine::Application::SetUrlOpener("xdg-open");
    // The address has to arrive whole, with its query part. Following the link is not an answer,
    // so the popup stays open.
    EXPECT_TRUE(log.Contains("Opening https://pairpath.test/privacy?from=consent"));
    EXPECT_TRUE(PopupShown(loader));
}

} // namespace
