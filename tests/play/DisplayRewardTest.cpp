// The level-end screen's show on the virtual clock: the bar fills to the level's progress, a star flies
// out of every mark the bar passes with a rising sound, the buttons pop in one after another, and
// Animated comes at the full fill time, also for rewards that have no mark on the bar.
#include "RewardFixture.h"
#include "common/LogCapture.h"
#include "engine/async/Time.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "play/DisplayRewardBehaviour.h"

#include <gtest/gtest.h>
#include <optional>

namespace pairpath {
namespace {

using engine::GameObject;

class DisplayReward : public play_testing::RewardTest {
protected:
    explicit DisplayReward(const std::string& rewards) : RewardTest(rewards) {}
    DisplayReward() = default;

    // Builds the screen and starts it: its show begins one second later.
    void BuildScreen() {
        screen = GameObject::Create("LevelEnd", canvas->gameObject());
        screen->SetActive(false);
        auto* bar = Box("Bar", {0, 0}, {1000, 50}, screen);
        fill = bar->GetComponent<engine::Image>();
        fill->type = engine::Image::Type::Filled;
        fill->fillMethod = engine::Image::FillMethod::Horizontal;
        fill->color = engine::Color{1, 0.8f, 0.2f, 1};
        auto* shine = Box("Shine", {0, 0}, {0, 0}, bar);
        shine->transform().anchorMin = {0, 0};
        shine->transform().Stretch();
        shineRect = &shine->transform();
        for (int i = 0; i < 3; ++i) {
            auto* star = Box("Star" + std::to_string(i), {-300.0f + 300.0f * static_cast<float>(i), 400},
                             {100, 100}, screen);
            figures.push_back(star);
        }
        for (const char* name : {"Home", "Replay", "Next"}) {
            buttons.push_back(Box(name, {0, -400}, {100, 100}, screen)->AddComponent<engine::Button>());
        }
        DisplayRewardBehaviour::Setup setup;
        setup.Scale = Scale();
        setup.AudioFill = Sound("barfill", true);
        setup.AudioStar = Sound("star", false);
        setup.AudioCheer = Sound("cheer", false);
        setup.FillImage = fill;
        setup.FillShine = shineRect;
        setup.FillElementSize = &bar->transform();
        setup.FillElementParent = &screen->transform();
        setup.StarMarkTemplate = {"Mark", [](GameObject& root) {
                                      root.transform().anchorMin = root.transform().anchorMax = {0, 0.5f};
                                      root.transform().sizeDelta = {40, 40};
                                  }};
        for (auto* figure : figures) {
            setup.StarsObjects.emplace_back(figure);
        }
        display = screen->AddComponent<DisplayRewardBehaviour>();
        display->Configure(std::move(setup));
        display->Animated.Add([this] { animatedAt = engine::Time::time(); });
        screen->SetActive(true);
        Frame(); // Start
        startedAt = engine::Time::time();
    }
    engine::AudioSource* Sound(const char* clip, bool loop) {
        auto* source = screen->AddComponent<engine::AudioSource>();
        source->SetClip(engine::AudioClip::Load(clip));
        source->SetLoop(loop);
        source->SetPlayOnAwake(false);
        return source;
    }
    std::vector<GameObject*> Marks() const {
        std::vector<GameObject*> marks;
        for (const auto& child : screen->children()) {
            if (child->name() == "Mark") {
                marks.push_back(child.get());
            }
        }
        return marks;
    }
    std::vector<float> StarPitches() {
        std::vector<float> pitches;
        for (const auto& voice : audio.History()) {
            if (voice.Clip.find("star") != std::string::npos) {
                pitches.push_back(voice.Pitch);
            }
        }
        return pitches;
    }
    // Seconds since the fill began (one second after Start).
    double Since() const { return engine::Time::time() - startedAt - DisplayRewardBehaviour::StartDelay; }

    GameObject* screen = nullptr;
    engine::Image* fill = nullptr;
    engine::RectTransform* shineRect = nullptr;
    std::vector<GameObject*> figures;
    std::vector<engine::Button*> buttons;
    DisplayRewardBehaviour* display = nullptr;
    std::optional<double> animatedAt;
    double startedAt = 0;
};

// Three Star entries at 30, 60 and 90 % with progress 0.7 and a fill time of 4: the bar fills for 2.8 s,
// figures 0 and 1 fly at 1.2 s and 2.4 s and sound 0.5 s later at pitch 0.6 and 0.8, the third mark gets
// no star, Animated comes at 4 s.
TEST_F(DisplayReward, TheFillTimelineFliesTheReachedStarsAtRisingPitch) {
    Finish(0, 7, 10);
    BuildScreen();
    for (auto* figure : figures) {
        EXPECT_FALSE(figure->activeSelf());
    }
    std::vector<std::optional<double>> flewAt(3), soundedAt(3);
    std::optional<double> filledAt;
    while (Since() < 4.5) {
        Frame();
        for (std::size_t i = 0; i < 3; ++i) {
            if (!flewAt[i] && figures[i]->activeSelf()) {
                flewAt[i] = Since();
            }
            if (!soundedAt[i] && StarPitches().size() > i) {
                soundedAt[i] = Since();
            }
        }
        if (!filledAt && Since() > 0 && fill->fillAmount >= 0.7f - 1e-5f) {
            filledAt = Since();
        }
    }
    constexpr double frame = kFrame * 1.5;
    ASSERT_TRUE(filledAt);
    EXPECT_NEAR(*filledAt, 2.8, frame);
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.7f);
    EXPECT_NEAR(shineRect->anchorMax.x, 0.7f, 1e-5f);
    ASSERT_TRUE(flewAt[0] && flewAt[1]);
    EXPECT_NEAR(*flewAt[0], 1.2, frame);
    EXPECT_NEAR(*flewAt[1], 2.4, frame);
    EXPECT_FALSE(flewAt[2]);
    ASSERT_TRUE(soundedAt[0] && soundedAt[1]);
    EXPECT_NEAR(*soundedAt[0], 1.7, frame);
    EXPECT_NEAR(*soundedAt[1], 2.9, frame);
    EXPECT_EQ(StarPitches(), (std::vector<float>{0.6f, 0.8f}));
    EXPECT_EQ(Marks().size(), 3u);
    EXPECT_EQ(display->CurrentStarIndex(), 2);
    ASSERT_TRUE(animatedAt);
    EXPECT_NEAR(*animatedAt - startedAt - 1, 4.0, frame);
    // The landed stars sit where the screen placed them.
    EXPECT_NEAR(figures[0]->transform().anchoredPosition().x, -300, 1);
}

TEST_F(DisplayReward, AProgressExactlyAtAMarkFliesNoStarForIt) {
    Finish(0, 6, 10); // 0.6: the 60 % entry is reached exactly
    BuildScreen();
    engine.RunFor(5.5);
    EXPECT_TRUE(figures[0]->activeSelf());
    EXPECT_FALSE(figures[1]->activeSelf());
    EXPECT_EQ(display->CurrentStarIndex(), 1);
    EXPECT_TRUE(animatedAt);
}

TEST_F(DisplayReward, TheButtonsPopInOneAfterAnother) {
    Finish(0, 10, 10);
    BuildScreen();
    engine.RunFor(1.0 + 0.5 * kFrame); // the fill begins
    for (auto* button : buttons) {
        EXPECT_FLOAT_EQ(button->transform()->localScale.x, 0);
    }
    engine.RunFor(1.15); // 1.15 s after the fill began: the first is on its way, the others wait
    EXPECT_GT(buttons[0]->transform()->localScale.x, 0.2f);
    EXPECT_FLOAT_EQ(buttons[1]->transform()->localScale.x, 0);
    engine.RunFor(1.0);
    for (auto* button : buttons) {
        EXPECT_NEAR(button->transform()->localScale.x, 1, 1e-4);
    }
}

TEST_F(DisplayReward, AFullScaleWithNoMaximumFillsTheBarWithoutDividingByZero) {
    Finish(0, 0, 0);
    BuildScreen();
    engine.RunFor(5.5);
    EXPECT_FLOAT_EQ(fill->fillAmount, 1);
    EXPECT_EQ(display->CurrentStarIndex(), 3);
    EXPECT_TRUE(animatedAt);
}

TEST_F(DisplayReward, ALevelWithoutRewardsShowsNoFillAndNeverAnimates) {
    Finish(2, 5, 10);
    BuildScreen();
    fill->fillAmount = 0.25f;
    engine.RunFor(6);
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.25f);
    EXPECT_FALSE(animatedAt);
    EXPECT_TRUE(Marks().empty());
}

TEST_F(DisplayReward, DestroyingTheScreenStopsItsStarsMidFlight) {
    Finish(0, 10, 10);
    BuildScreen();
    engine.RunFor(2.5); // star 0 in the air
    engine::DestroyImmediate(screen);
    engine.RunFor(4);
    EXPECT_FALSE(animatedAt);
}

class DisplayDiffuseReward : public DisplayReward {
protected:
    DisplayDiffuseReward()
        : DisplayReward(
              R"([{"Type":3,"Amount":1,"TargetPercent":20},{"Type":2,"Amount":1,"TargetPercent":50},)"
              R"({"Type":0,"Amount":1,"TargetPercent":60}])") {}
};

TEST_F(DisplayDiffuseReward, RewardsWithoutAMarkStillEndInAnimated) {
    Finish(0, 8, 10);
    BuildScreen();
    engine.RunFor(5.5);
    EXPECT_EQ(Marks().size(), 1u);
    EXPECT_EQ(display->CurrentStarIndex(), 1);
    EXPECT_TRUE(animatedAt);
}

} // namespace
} // namespace pairpath
