#pragma once
// One level in play without a scene around it: a headless engine on the virtual clock, a preference store
// in the test's own folder behind the real save system, a catalogue made from text, two picture sets of
// one-pixel pictures, the shared values as plain observable values, a board controller in the fixed board
// area with plain templates, and a GamePlayer wired to all of it.
#include "board/BoardBehaviour.h"
#include "common/LogCapture.h"
#include "common/TempFolder.h"
#include "engine/core/Engine.h"
#include "framework/saving/PrefsSaveManager.h"
#include "framework/values/ObservableValue.h"
#include "framework/values/TimeSpan.h"
#include "levels/GameData.h"
#include "levels/ImageSetDatabase.h"
#include "play/GamePlayer.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace play_testing {

// A level of the catalogue text: its height, bombs, shifting rule and picture set.
struct LevelText {
    int Height = 4;
    int Bombs = 0;
    int Movement = 0;
    int ImageSet = 0;
};

class PlayFixture : public ::testing::Test {
protected:
    static constexpr double FrameTime = 1.0 / 60.0;

    PlayFixture();
    ~PlayFixture() override;

    // The catalogue: these levels, the first `open` of them open; heights 4 and 8 get `seconds`.
    pairpath::GameData& MakeCatalogue(const std::vector<LevelText>& levels, int open = 1, int seconds = 200);
    // The player over the board, woken; call after MakeCatalogue.
    pairpath::GamePlayer& MakePlayer();

    void Seconds(double seconds) { engine.RunFor(seconds, FrameTime); }
    void Frames(int count) { engine.RunFrames(count, FrameTime); }
    int BombCount() const;
    int LiveTiles() const;
    // What the board shows: the identifiers of every tile in cell order, '.' for a matched one.
    std::string Identifiers() const;
    static std::vector<engine::Sprite> Pictures(int count, int first = 0);

    testing_support::TempFolder folder;
    engine::LogCapture log;
    std::shared_ptr<Framework::Utility::PrefsSaveManager> saves =
        std::make_shared<Framework::Utility::PrefsSaveManager>();
    std::shared_ptr<pairpath::GameData> catalogue;
    std::unique_ptr<pairpath::ImageSetDatabase> imageSets;

    Framework::Utility::ObservableValue<bool> enableTimer{true};
    Framework::Utility::ObservableValue<bool> forceEnableTimer{true};
    Framework::Utility::ObservableValue<bool> unlocking{false};
    Framework::Utility::ObservableValue<Framework::Utility::TimeSpan> remaining{{}};
    Framework::Utility::ObservableValue<int> selected{0};
    Framework::Utility::ObservableValue<int> width{0};
    Framework::Utility::ObservableValue<int> height{0};
    Framework::Utility::ObservableValue<int> stars{0};
    Framework::Utility::ObservableValue<int> maxStars{0};
    // After the catalogue and the values, which stand for data that lives for the run: the engine goes
    // first, so the scene's components still find them when they let go of their listeners.
    engine::Engine engine;

    pairpath::BoardBehaviour* board = nullptr;
    pairpath::GamePlayer* player = nullptr;
};

} // namespace play_testing
