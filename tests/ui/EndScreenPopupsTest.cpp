// After the level-end show: the rate request at its levels (once per install on Android), the store page
// for ratings of 4 and 5, the stored preference, and the move to the next level told to the facade.
#include "play/EndScreenPopups.h"

#include "common/LogCapture.h"
#include "common/TempFolder.h"
#include "engine/core/Application.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "play/DisplayRewardBehaviour.h"
#include "play/IGameInterface.h"
#include "play/RewardFixture.h"
#include "sdk/ui/Popup.h"
#include "sdk/ui/PopupRegistry.h"
#include "ui/RateAplicationPopup.h"

#include <gtest/gtest.h>
#include <utility>

namespace pairpath {
namespace {

using engine::GameObject;

// Drives the end of a level from outside: a test raises the reward display's Animated event,
// clicks the rate popup's buttons, and reads the outcome from this facade, the preferences, the
// log and the popup's state. The facade records each NextLevel call in order and counts review
// requests; its other calls do nothing. The fixture keeps the components asleep until they are
// configured, and its helpers run the engine on after each action, so queued work is done before a
// check.
class RecordingFacade : public IGameInterface {
public:
    // The first number is selectedLevel plus one: winning level 2 stores index 1 and reports 2.
    // The flag is true when no rate popup came up and false when one did.
    std::vector<std::pair<int, bool>> NextLevels;
    int Reviews = 0;
    void LevelStarted(int) override {}
    void LevelCompleted(int) override {}
    void LevelRestarted(int) override {}
    void LevelAborted() override {}
    void NextLevel(int next, bool flag) override { NextLevels.emplace_back(next, flag); }
    void RequestReview() override { ++Reviews; }
    void ShowRewardedAd(const std::string&, const RewardedAdFinishedCallback&, bool) override {}
    bool IsRewardedVideoAvailable(bool) override { return false; }
};

class EndScreen : public play_testing::RewardTest {
protected:
    // The store, platform, URL opener, facade and popup registry are shared by the whole process,
    // so they are set before any component of the scene wakes. The registry is emptied before
    // MakeRatePopup adds the popup these tests expect under "Rate".
    EndScreen() {
        engine::Prefs::Open(folder.Path());
        engine::Application::SetPlatform(engine::Platform::Android);
        engine::Application::SetUrlOpener("true"); // nothing opens a browser in a test
        IGameInterface::Attach(&facade);
        sdk::PopupRegistry::Clear();
        MakeRatePopup();
        auto* displayObject = GameObject::Create("Display");
        displayObject->SetActive(false); // its show is not needed: the test raises Animated itself
        display = displayObject->AddComponent<DisplayRewardBehaviour>();
        auto* object = GameObject::Create("EndScreenPopups");
        object->SetActive(false);
        // Configured while inactive, so the component wakes with its display, level value, popup
        // name and level list in place. The list {2, 7} holds level numbers counted from 1, as
        // WinLevel takes them, not the indices kept in selectedLevel.
        object->AddComponent<EndScreenPopups>()->Configure({display, &selectedLevel, "Rate", {2, 7}});
        object->SetActive(true);
    }
    ~EndScreen() override {
        // Puts back the process-wide state for the next test. The facade is a member, so it has to
        // be detached here, before it is destroyed.
        IGameInterface::Detach(&facade);
        sdk::PopupRegistry::Clear();
        engine::Application::SetUrlOpener("xdg-open");
        engine::Application::SetPlatform(engine::Platform::Android);
        engine::Prefs::Close();
    }
    // Builds the root with the sdk popup, and under it Content with the rating component. The root
    // wakes at the end while Content stays inactive, so the popup begins closed.
    void MakeRatePopup() {
        auto* root = GameObject::Create("RatePopup", canvas->gameObject());
        auto* content = GameObject::Create("Content", root);
        auto* fade = content->AddComponent<engine::CanvasGroup>();
        RateAplicationPopup::Setup setup;
        for (int i = 0; i < 5; ++i) {
            // The x positions run -300, -150, 0, 150, 300, so boxes 120 wide leave gaps of 30. The
            // order matters: the star at index i stands for the rating i + 1.
            auto* star = Box("Star", {-300.0f + 150.0f * static_cast<float>(i), 0}, {120, 120}, content);
            stars.push_back(star->AddComponent<engine::Button>());
            setup.Stars.push_back({stars.back(), GameObject::Create("Filled", star)});
        }
        setup.NotNowButton = notNow =
            Box("NotNow", {-200, -300}, {300, 120}, content)->AddComponent<engine::Button>();
        setup.SubmitNowButton = submit =
            Box("Submit", {200, -300}, {300, 120}, content)->AddComponent<engine::Button>();
        setup.Text = GameObject::Create("Message", content)->AddComponent<engine::Text>();
        setup.ThankYouText = "Thanks!";
        // Both objects are switched off before their components are added below; otherwise each
        // would wake before its Configure call.
        content->SetActive(false);
        root->SetActive(false);
        content->AddComponent<RateAplicationPopup>()->Configure(std::move(setup));
        popup = root->AddComponent<sdk::Popup>();
        popup->Configure({"Rate", content, fade, &content->transform()});
        root->SetActive(true);
        Frame();
    }
    // Hands the click straight to the button's handler with no search for what lies under the
    // pointer, so position and overlap play no part. The frame afterwards lets code waiting for
    // the click go on.
    void Click(engine::Button* button) {
        engine::PointerEventData data;
        engine::ExecuteEvents::Execute<engine::IPointerClickHandler>(button->gameObject(), data);
        Frame();
    }
    // Level numbers count from 1 and selectedLevel from 0, so level 7 is stored as 6. The value is
    // set before the event, because the listener works out the level when Animated is raised.
    void WinLevel(int number) {
        selectedLevel.SetValue(number - 1);
        display->Animated.Invoke();
        engine.RunFor(0.5); // the popup has faded in
    }

    // The preferences live in here. The destructor body closes the store before the members, and
    // with them the folder, are destroyed.
    testing_support::TempFolder folder;
    RecordingFacade facade;
    engine::LogCapture log;
    sdk::Popup* popup = nullptr;
    std::vector<engine::Button*> stars;
    engine::Button* notNow = nullptr;
    engine::Button* submit = nullptr;
    DisplayRewardBehaviour* display = nullptr;
};

TEST_F(EndScreen, LevelsOutsideTheListGoOnWithoutAPopup) {
    WinLevel(1);
    EXPECT_FALSE(popup->IsShown());
    EXPECT_EQ(facade.NextLevels, (std::vector<std::pair<int, bool>>{{1, true}}));
}

TEST_F(EndScreen, AHighRatingOpensTheStoreAndIsAskedOnlyOnce) {
    WinLevel(2);
    EXPECT_TRUE(log.Contains("Showing rating!"));
    EXPECT_TRUE(popup->IsShown());
    // The facade has been told already, before any star is chosen: the report does not wait for
    // the answer.
    EXPECT_EQ(facade.NextLevels, (std::vector<std::pair<int, bool>>{{2, false}}));
    Click(stars[4]);
    Click(submit);
    engine.RunFor(0.5);
    EXPECT_TRUE(log.Contains("Opening store!"));
    EXPECT_EQ(engine::Prefs::GetInt(EndScreenPopups::RateAppShownKey), 1);
    EXPECT_FALSE(popup->IsShown());

    // Level 7 is in the list too, but the key stored by the first rating now holds the popup back.
    WinLevel(7);
    EXPECT_TRUE(log.Contains("Could not show rating!"));
    EXPECT_FALSE(popup->IsShown());
    EXPECT_EQ(facade.NextLevels.back(), std::make_pair(7, true));
}

TEST_F(EndScreen, ALowRatingIsThankedStoredAndOpensNoStore) {
    WinLevel(2);
    Click(stars[2]);
    Click(submit);
    engine.RunFor(2.5);
    EXPECT_FALSE(log.Contains("Opening store!"));
    EXPECT_EQ(engine::Prefs::GetInt(EndScreenPopups::RateAppShownKey), 1);
    EXPECT_FALSE(popup->IsShown());
}

TEST_F(EndScreen, OnlyRatingsOfFourAndFiveOpenTheStoreAndEveryRatingIsStored) {
    for (int rating = 1; rating <= 5; ++rating) {
        // The previous round stored the key. Were it left, no popup would come from rating 2 on
        // and the assertion below would fail.
        engine::Prefs::DeleteKey(EndScreenPopups::RateAppShownKey);
        // Rating 4 leaves "Opening store!" in the log, and without clearing it rating 5 would pass
        // on that old line.
        log.Clear();
        WinLevel(2);
        ASSERT_TRUE(popup->IsShown()) << "rating " << rating;
        Click(stars[static_cast<std::size_t>(rating - 1)]);
        Click(submit);
        engine.RunFor(2.5); // past the thank-you of the low ratings
        EXPECT_EQ(log.Contains("Opening store!"), rating >= 4) << "rating " << rating;
        EXPECT_EQ(engine::Prefs::GetInt(EndScreenPopups::RateAppShownKey), 1) << "rating " << rating;
        EXPECT_FALSE(popup->IsShown()) << "rating " << rating;
    }
}

TEST_F(EndScreen, DecliningStoresNothingSoTheNextListedLevelAsksAgain) {
    WinLevel(2);
    Click(notNow);
    engine.RunFor(0.5);
    // Asks for the key itself, since reading a number could not tell a missing key from a stored
    // 0.
    EXPECT_FALSE(engine::Prefs::HasKey(EndScreenPopups::RateAppShownKey));
    WinLevel(7);
    EXPECT_TRUE(popup->IsShown());
    // The second showing has to take input like the first: a chosen star makes submit operable
    // again.
    Click(stars[0]);
    EXPECT_TRUE(submit->interactable());
}

TEST_F(EndScreen, WithTheKeyPresentLevelTwoLogsAndTellsTheFacadeNoPopupCame) {
    engine::Prefs::SetInt(EndScreenPopups::RateAppShownKey, 1);
    WinLevel(2);
    EXPECT_TRUE(log.Contains("Could not show rating!"));
    EXPECT_EQ(facade.NextLevels, (std::vector<std::pair<int, bool>>{{2, true}}));
}

TEST_F(EndScreen, OnIosThePlatformReviewIsAskedForAndOtherPlatformsAskNothing) {
    engine::Application::SetPlatform(engine::Platform::IPhonePlayer);
    // This key holds back the popup on Android, yet the review is still requested below, so the
    // iOS path does not depend on it.
    engine::Prefs::SetInt(EndScreenPopups::RateAppShownKey, 1);
    WinLevel(2);
    EXPECT_EQ(facade.Reviews, 1);
    engine::Application::SetPlatform(engine::Platform::Other);
    WinLevel(7);
    // Still 1: the win on the other platform added no request.
    EXPECT_EQ(facade.Reviews, 1);
    EXPECT_TRUE(log.Contains("Could not show rating!"));
}

} // namespace
} // namespace pairpath
