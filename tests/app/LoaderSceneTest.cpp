// The first scene on a fresh data folder: the logo, then the consent popup whose play button appears
// only while the box is ticked; accepting stores it and leaves for the game, and the next start goes
// straight from the logo to the game.
#include "app/LoaderScene.h"

#include "ScreenFit.h"
#include "ScreenTaps.h"
#include "app/ServicesPrefab.h"
#include "common/RecordingPresenter.h"
#include "common/TempFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputEvents.h"
#include "engine/input/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "sdk/backend/MobileBackend.h"
#include "sdk/notifications/LocalNotifications.h"
#include "services/GameInterface.h"
#include "services/Loader.h"

#include <cstdlib>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

using namespace engine;

namespace {

class LoaderSceneTest : public ::testing::Test {
protected:
    LoaderSceneTest() {
        app_testing::UseHeadlessScreen();
        Resources::Initialize();
        DataFolder::Initialize(_folder.Path());
        Prefs::Open(_folder.Path());
        sdk::LocalNotifications::SetPresenter(std::make_unique<testing_support::RecordingPresenter>(&_shown));
    }
    ~LoaderSceneTest() override {
        Stop();
        sdk::LocalNotifications::SetPresenter(nullptr);
        Prefs::Close();
    }

    // One start of the game: the loader scene with its services, as main builds them.
    void Start(bool withGameScene, int width = 540, int height = 960) {
        _engine = std::make_unique<Engine>();
        _render = std::make_unique<RenderSystem>(
            *_engine, RenderSettings{.Headless = true, .Width = width, .Height = height});
        sdk::MobileBackend::Configure(_folder.Path(), {});
        sdk::LocalNotifications::Open(_folder.Path());
        _engine->RegisterScene("levels", [](Scene&) {});
        if (withGameScene) {
            _engine->RegisterScene("game", [](Scene&) {});
        }
        pairpath::RegisterLoaderScene(*_engine);
        _engine->LoadScene(pairpath::LoaderSceneName);
        pairpath::BuildServices("");
    }
    void Stop() {
        _render.reset();
        _engine.reset();
        sdk::LocalNotifications::Close();
        sdk::MobileBackend::Reset();
    }

    void Tap(float x, float y) { app_testing::TapPixel(*_engine, x, y); }
    RizuvEzarez::Loader* Loader() const { return FindObjectOfType<RizuvEzarez::Loader>(); }
    bool PopupShown() const { return Loader()->refPopups->GetComponent<Animator>()->GetBool("privacy"); }
    bool PlayShown() const { return Loader()->refPlayButton->activeSelf(); }
    // The first object of this name anywhere in the scene.
    GameObject* FindObject(std::string_view name) const {
        std::vector<GameObject*> open;
        for (const auto& root : _engine->ActiveScene().roots()) {
            open.push_back(root.get());
        }
        while (!open.empty()) {
            auto* o = open.back();
            open.pop_back();
            if (o->name() == name) {
                return o;
            }
            for (const auto& child : o->children()) {
                open.push_back(child.get());
            }
        }
        return nullptr;
    }

    testing_support::TempFolder _folder;
    testing_support::ShownNotifications _shown;
    std::unique_ptr<Engine> _engine;
    std::unique_ptr<RenderSystem> _render;
};

TEST_F(LoaderSceneTest, AFirstStartAsksForConsentOnceAndThenPlays) {
    Start(true);
    _engine->RunFor(1);
    EXPECT_FALSE(PopupShown()); // the logo is still playing
    _engine->RunFor(1.5);
    ASSERT_TRUE(PopupShown());
    EXPECT_FALSE(PlayShown());
    EXPECT_FALSE(Loader()->refLoading->activeSelf()) << "nothing loads while the card waits: no ring turns";
    const long skipped = _render->skippedFrames();
    _engine->RunFor(1);
    EXPECT_GT(_render->skippedFrames(), skipped + 40) << "the waiting card is not drawn again and again";
    _render->SaveScreenshot((_folder.Path() / "consent.png").string());

    Tap(270, 522); // the checkbox row
    EXPECT_TRUE(PlayShown());
    Tap(270, 522);
    EXPECT_FALSE(PlayShown());
    Tap(270, 522);
    Tap(270, 682); // play
    EXPECT_EQ(Prefs::GetInt("rizuvezarez_privacyaccepted"), 1);
    EXPECT_TRUE(RizuvEzarez::GameInterface::Instance()->ControlParametersApplied());
    _engine->RunFrames(2);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "game");
    EXPECT_NE(RizuvEzarez::GameInterface::Instance(), nullptr); // the services came along
    Stop();

    Start(false); // a build without the game scene goes to the level selection
    _engine->RunFor(1);
    EXPECT_FALSE(PopupShown());
    _engine->RunFor(1.5);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "levels");
}

TEST_F(LoaderSceneTest, TheLoadingRingTurnsAndFillsWhileTheLogoShows) {
    Start(true);
    GameObject* ring = nullptr;
    for (const auto& root : _engine->ActiveScene().roots()) {
        if (auto* column = root->Find("Column")) {
            if (auto* found = column->Find("Loading")) {
                ring = found;
            }
        }
    }
    ASSERT_NE(ring, nullptr);
    auto& turning = ring->Find("Ring")->transform();
    const auto* image = turning.gameObject()->GetComponent<Image>();
    _engine->RunFor(0.5); // a quarter of a 2 s turn clockwise and half of a 1 s fill, eased OutQuad
    EXPECT_NEAR(turning.localEulerAngles.z, -360 * (1 - 0.75 * 0.75), 1);
    EXPECT_NEAR(image->fillAmount, 0.75f, 0.02f);
    _engine->RunFor(1.0); // the fill runs back the same way: the same point on its way down
    EXPECT_NEAR(image->fillAmount, 0.75f, 0.02f);
}

} // namespace

// The logo and the consent card stand in the middle of any window, not at the left of a landscape one.
TEST_F(LoaderSceneTest, TheLogoAndTheConsentCardAreCentredInEveryWindowShape) {
    for (const auto& [width, height] : {std::pair{540, 960}, {1280, 720}, {720, 720}, {360, 640}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        Start(true, width, height);
        _engine->RunFor(1);
        const auto logo = RectTransformUtility::WorldBounds(FindObject("Logo")->transform());
        EXPECT_NEAR((logo.xMin() + logo.xMax()) / 2, width / 2.0f, 1);
        _engine->RunFor(1.5);
        ASSERT_TRUE(PopupShown());
        const auto card = RectTransformUtility::WorldBounds(FindObject("Panel")->transform());
        EXPECT_NEAR((card.xMin() + card.xMax()) / 2, width / 2.0f, 1);
        EXPECT_GE(card.xMin(), 0);
        EXPECT_LE(card.xMax(), width);
        EXPECT_THAT(app_testing::ControlsOutsideTheWindow(), ::testing::IsEmpty());
        Stop();
        Prefs::DeleteAll(); // each window shape is a first start
    }
}
