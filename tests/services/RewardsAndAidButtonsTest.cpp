// Rewarded requests go from the offer's button through the facade to the advert system and are granted at
// once without an advert, and the aid buttons run their action every time, crediting and saving one unit
// when asked to.
#include "common/LogCapture.h"
#include "common/TempFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "framework/currency/ScriptableCurrencySystem.h"
#include "framework/saving/PrefsSaveManager.h"
#include "framework/saving/ServiceContainer.h"
#include "sdk/ads/MediationAgent.h"
#include "services/AdSystem.h"
#include "services/ExecuteActionForCurrencyButton.h"
#include "services/GameInterface.h"
#include "services/WatchAdBehaviour.h"

#include <gtest/gtest.h>

namespace {

using namespace RizuvEzarez;
using Framework::Utility::Currency;
using Framework::Utility::ServiceContainer;

class RewardsTest : public ::testing::Test {
protected:
    RewardsTest() : currency({{&diffuses, Currency::Diffuses}}, {}) {
        engine::Prefs::Open(folder.Path());
        sdk::MediationAgent::Reset();
        ServiceContainer::Instance().Clear();
        ServiceContainer::Instance().AddService<Framework::Utility::ISaveSystem>(
            std::make_shared<Framework::Utility::PrefsSaveManager>());
        ServiceContainer::Instance().AddService<Framework::Utility::ICurrencySystem<Currency>>(&currency);
    }
    ~RewardsTest() override {
        ServiceContainer::Instance().Clear();
        engine::Prefs::Close();
    }
    // The services' object as the first scene has it: the facade beside the advert system (or without it).
    AdSystem* StartAds(bool disable, bool withAds = true) {
        auto* object = engine::GameObject::Create("Services");
        object->SetActive(false);
        object->AddComponent<GameInterface>();
        auto* ads = withAds ? object->AddComponent<AdSystem>() : nullptr;
        if (ads) {
            ads->disableAds = disable;
        }
        object->SetActive(true);
        engine.RunFrames(1);
        return ads;
    }
    // What a rewarded request through the facade answered: the answers in order and the availability.
    static std::pair<std::vector<bool>, bool> AskTheFacade() {
        std::vector<bool> answers;
        auto& facade = pairpath::IGameInterface::Current();
        for (bool force : {false, true}) {
            facade.ShowRewardedAd(
                "place", [&answers](bool success) { answers.push_back(success); }, force);
        }
        return {answers, facade.IsRewardedVideoAvailable(false)};
    }

    testing_support::TempFolder folder;
    engine::LogCapture log;
    // The value and the currency stand for data that lives for the run: the engine after them goes first,
    // so the buttons still find them when they let go of their listeners.
    Framework::Utility::ScriptableIntValue diffuses{3};
    Framework::Utility::ScriptableCurrencySystem currency;
    engine::Engine engine;
};

TEST_F(RewardsTest, EveryRewardedRequestIsGrantedAtOnce) {
    AdSystem* ads = StartAds(false);
    EXPECT_TRUE(sdk::MediationAgent::IsStarted());
    for (bool force : {false, true}) {
        int answers = 0;
        ads->ShowRewardedAd(
            "place", [&answers](bool success) { answers += success ? 1 : 100; }, force);
        EXPECT_EQ(answers, 1);
        EXPECT_TRUE(ads->IsRewardedVideoAvailable(force));
    }

    EXPECT_EQ(AskTheFacade(), std::pair(std::vector<bool>{true, true}, true));

    auto* button = engine::GameObject::Create("Offer")->AddComponent<WatchAdBehaviour>();
    int successes = 0;
    int failures = 0;
    button->AdSuccess.Add([&successes] { ++successes; });
    button->AdFailed.Add([&failures] { ++failures; });
    log.Clear();
    button->PlayAd();
    button->PlayAd();
    EXPECT_EQ(successes, 2);
    EXPECT_EQ(failures, 0);
    EXPECT_TRUE(log.Lines().empty());
}

// A services object without the advert system is a broken set-up: the offer says so and fails instead of
// granting silently. A scene without any services (a tool, a test) still plays: the stand-in grants.
TEST_F(RewardsTest, WithoutTheAdvertSystemTheFacadeRefusesAndWithoutTheFacadeTheRewardIsGranted) {
    StartAds(false, false);
    EXPECT_EQ(AskTheFacade(), std::pair(std::vector<bool>{false, false}, false));
    EXPECT_EQ(log.Count("GameInterface: no AdSystem; the reward for place can't be granted"), 2);
    auto* button = engine::GameObject::Create("Offer")->AddComponent<WatchAdBehaviour>();
    int failures = 0;
    button->AdFailed.Add([&failures] { ++failures; });
    button->PlayAd();
    EXPECT_EQ(failures, 1);

    engine::Destroy(engine::FindObjectOfType<GameInterface>()->gameObject());
    engine.RunFrames(1);
    ASSERT_EQ(pairpath::IGameInterface::Attached(), nullptr);
    EXPECT_EQ(AskTheFacade(), std::pair(std::vector<bool>{true, true}, true));
    EXPECT_TRUE(log.Contains("GameInterface: ShowRewardedAd(place, true)"));
}

TEST_F(RewardsTest, DisabledAdsNeverStartTheAgent) {
    AdSystem* ads = StartAds(true);
    EXPECT_FALSE(sdk::MediationAgent::IsStarted());
    bool granted = false;
    ads->ShowRewardedAd(
        "place", [&granted](bool success) { granted = success; }, false);
    // A request is still granted when the agent was never started.
    EXPECT_TRUE(granted);
}

// Going to the background and coming back is passed on to the agent.
TEST_F(RewardsTest, PausesAndResumesReachTheAgent) {
    StartAds(false);
    engine.SetApplicationPaused(true);
    EXPECT_TRUE(sdk::MediationAgent::IsPaused());
    engine.SetApplicationPaused(false);
    EXPECT_FALSE(sdk::MediationAgent::IsPaused());
}

TEST_F(RewardsTest, AidButtonsRunTheirActionFreeAndCreditWhenAsked) {
    auto* object = engine::GameObject::Create("Defuser");
    object->SetActive(false);
    auto* button = object->AddComponent<engine::Button>();
    auto* free = engine::GameObject::Create("Free", object);
    auto* count = engine::GameObject::Create("Count", object);
    auto* ad = engine::GameObject::Create("Ad", object);
    // Each of the three objects starts in the opposite of its expected state, so the checks after
    // the first frame prove that the component switched them all.
    free->SetActive(false);
    auto* aid = object->AddComponent<ExecuteActionForCurrencyButton>();
    aid->Configure({&diffuses, button, free, count, ad});
    int actions = 0;
    aid->_executeAction.Add([&actions] { ++actions; });
    object->SetActive(true);
    engine.RunFrames(1);
    EXPECT_TRUE(free->activeSelf());
    EXPECT_FALSE(count->activeSelf());
    EXPECT_FALSE(ad->activeSelf());

    // With a balance of 0 both clicks still run the action, and the balance neither blocks them
    // nor goes negative.
    diffuses.SetValue(0);
    button->onClick.Invoke();
    button->onClick.Invoke();
    EXPECT_EQ(actions, 2);
    EXPECT_EQ(diffuses.Value(), 0);

    diffuses.SetValue(3);
    // The argument decides about the credit: false leaves 3, true makes it 4.
    aid->CbFunction(false);
    EXPECT_EQ(diffuses.Value(), 3);
    aid->CbFunction(true);
    EXPECT_EQ(diffuses.Value(), 4);
    // Reads the stored text rather than the live value, which shows that the credit was saved
    // straight away without a separate save call.
    EXPECT_NE(engine::Prefs::GetString("ScriptableCurrencySystemSaveId").find("[4]"), std::string::npos);
}

} // namespace
