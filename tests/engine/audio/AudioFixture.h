#pragma once
// One engine (for objects and the virtual clock), one assets folder with a sounds/ folder and one
// silent audio system per test. The audio system goes first at the end, the way the app shuts down.
#include "TestSounds.h"
#include "common/LogCapture.h"
#include "common/TempFolder.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/storage/Resources.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace testing_support {

class AudioFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1); // as CI runs it, also when started by hand
        std::filesystem::create_directories(Sounds());
        ASSERT_TRUE(engine::Resources::Initialize(Assets.Path()));
        ASSERT_EQ(Audio.Initialize(), engine::AudioBackendKind::Silent);
    }
    void TearDown() override { engine::Resources::Initialize(); }

    std::filesystem::path Sounds() const { return Assets.Path() / "sounds"; }
    // A clip of the given length, written as <name>.wav and loaded through the audio system.
    std::shared_ptr<engine::AudioClip> MakeClip(const std::string& name, double seconds) {
        WriteWav(Sounds() / (name + ".wav"), Frames(seconds));
        return Audio.LoadClip(name);
    }
    // Steps the engine's virtual clock, whole 1/100 s frames, so lengths land on frame edges.
    void Run(double seconds) { Engine.RunFor(seconds, 0.01); }

    engine::Engine Engine;
    TempFolder Assets;
    engine::AudioSystem Audio;
};

} // namespace testing_support
