/*
 * Checks how sounds get channels, run out of them, end, pause and shut down, from AudioSystem down
 * to the SDL_mixer backend. Tests without the fixture build their own system or device; those that
 * set SDL_AUDIODRIVER change it for the whole process, so the value carries over to later tests.
 * Fixture tests start voices through an AudioSource or straight from Audio.Play, move time on with
 * Run, and read the result from Voices, History or a voice's own state.
 */
#include "engine/audio/AudioSystem.h"

#include "AudioFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"

#include <cstdlib>
#include <string>

using engine::AudioBackendKind;
using engine::AudioOutput;
using engine::AudioSystem;
using engine::AudioVoiceState;
using engine::LogCapture;

TEST(AudioSystemStart, TheDummyDriverMeansTheSilentBackendSaidOnce) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    LogCapture log;
    {
        // The inner scope ends the system's life before the last check, which expects Current() to
        // be null again.
        AudioSystem audio;
        EXPECT_EQ(AudioSystem::Current(), &audio);
        EXPECT_EQ(audio.backend(), AudioBackendKind::None);
        EXPECT_EQ(audio.Initialize(), AudioBackendKind::Silent);
        EXPECT_EQ(audio.Initialize(), AudioBackendKind::Silent); // already up: nothing new
        EXPECT_EQ(log.Count("No sound device (the \"dummy\" audio driver): sounds play silently"), 1);
        EXPECT_EQ(log.Count("Sound device opened"), 0);
        audio.Shutdown();
        EXPECT_FALSE(audio.IsInitialized());
        // The backend kind is the same as with the dummy driver, so only the reason in the log
        // tells the two starts apart.
        EXPECT_EQ(audio.Initialize(AudioOutput::Silent), AudioBackendKind::Silent);
        EXPECT_TRUE(log.Contains("No sound device (sound is turned off)"));
    }
    EXPECT_EQ(AudioSystem::Current(), nullptr);
}

TEST(AudioSystemDeathTest, ASecondSystemIsAProgrammerError) {
    AudioSystem first;
    // EXPECT_DEATH runs the statement in a child process, so the abort does not end the test run.
    EXPECT_DEATH(AudioSystem second, "Only one AudioSystem may exist at a time");
}

namespace {
class AudioSystemTest : public testing_support::AudioFixture {};
} // namespace

TEST_F(AudioSystemTest, ABusyMomentDropsSoundsWithOneWarning) {
    auto clip = MakeClip("pop", 1.0);
    auto* source = engine::GameObject::Create("crowd")->AddComponent<engine::AudioSource>();
    LogCapture log;
    // The first ChannelCount sounds take every channel; the last three find none free, are
    // dropped, and share one warning.
    for (int i = 0; i < AudioSystem::ChannelCount + 3; ++i) {
        source->PlayOneShot(clip);
    }
    EXPECT_EQ(Audio.Voices().size(), static_cast<std::size_t>(AudioSystem::ChannelCount));
    EXPECT_EQ(log.Count("Every sound channel is busy"), 1);
    auto history = Audio.History();
    EXPECT_EQ(history.back().State, AudioVoiceState::Dropped);
    Run(1.01); // all ended: the channels are free again, with nobody having looked
    EXPECT_NE(Audio.Play(clip, {}, 1, false), 0u);
    EXPECT_EQ(Audio.Voices().size(), 1u);
}

TEST_F(AudioSystemTest, ShutdownStopsEveryVoiceAndLaterPlaysDoNothing) {
    auto* source = engine::GameObject::Create("music")->AddComponent<engine::AudioSource>();
    source->SetClip(MakeClip("theme", 1.0));
    // A looping voice does not end by itself, so its Stopped state below can come only from
    // Shutdown.
    source->SetLoop(true);
    source->Play();
    auto id = Audio.Voices().at(0).Id;
    Audio.Shutdown();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(Audio.FindVoice(id)->State, AudioVoiceState::Stopped);
    source->Play();
    EXPECT_TRUE(Audio.Voices().empty());
    EXPECT_EQ(Audio.LoadClip("theme"), nullptr); // clips went with the device
    Audio.Initialize();
    EXPECT_TRUE(Audio.LoadClip("theme")); // and come back with the next one
}

TEST_F(AudioSystemTest, HistoryKeepsTheLatestEndedVoices) {
    auto clip = MakeClip("tick", 0.01);
    auto* source = engine::GameObject::Create("clock")->AddComponent<engine::AudioSource>();
    // A 0.01 s clip ends inside its 0.02 s run, so the voices end one by one, and ten more of them
    // end than the history holds.
    for (std::size_t i = 0; i < AudioSystem::HistoryLength + 10; ++i) {
        source->PlayOneShot(clip);
        Run(0.02);
    }
    auto history = Audio.History();
    EXPECT_EQ(history.size(), AudioSystem::HistoryLength);
    EXPECT_LT(history.front().Id, history.back().Id);
}

// SDL tries ALSA for a real device; without a sound card ALSA's own lookup failures would go to stderr.
// Whatever the machine has, ALSA prints nothing, and a silent start is said once in the log.
TEST(AudioSystemStart, ALSAStaysQuietOnStderr) {
    ::setenv("SDL_AUDIODRIVER", "alsa", 1);
    LogCapture log;
    ::testing::internal::CaptureStderr();
    {
        AudioSystem audio;
        audio.Initialize();
        // A machine with a sound card may open a real device, so the message is due only after
        // falling back to silence.
        if (audio.backend() == AudioBackendKind::Silent) {
            EXPECT_EQ(log.Count("No sound device ("), 1);
        }
        audio.Shutdown();
    }
    const std::string stderrText = ::testing::internal::GetCapturedStderr();
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_EQ(stderrText.find("ALSA lib"), std::string::npos) << stderrText;
}

// The device backend's own channel handling, on SDL_mixer opened over the dummy driver.
TEST(MixerAudioBackend, ChannelsBelongToTheirVoiceUntilReleased) {
    auto device = engine::SdlAudioDevice::Open(false);
    ASSERT_TRUE(device);
    EXPECT_EQ(device->driver(), "dummy");
    {
        // Two channels, so that the third Start finds none free and returns -1. The inner scope
        // destroys the backend while the device is still open.
        engine::MixerAudioBackend backend(2);
        // 44100 * 2 * 30 is 2,646,000 samples, long enough that no channel runs out during the
        // checks.
        auto samples = std::make_shared<const engine::AudioSamples>(44100 * 2 * 30, 0); // 30 s
        EXPECT_EQ(backend.Start(samples, 1, true), 0);
        EXPECT_EQ(backend.Start(samples, 0.5f, false), 1);
        EXPECT_EQ(backend.Start(samples, 1, false), -1);
        EXPECT_FALSE(backend.HasEnded(0));
        EXPECT_FALSE(backend.HasEnded(1));
        backend.Pause(1);
        EXPECT_FALSE(backend.HasEnded(1));
        backend.Resume(1);
        backend.SetGain(1, 0);
        backend.Release(0);
        EXPECT_TRUE(backend.HasEnded(0));
        // Channel 1 is still held, so the new sound gets 0, the number just released.
        EXPECT_EQ(backend.Start(samples, 1, false), 0);
    }
}

// Going to the background holds what was sounding and brings back only that.
TEST_F(AudioSystemTest, TheApplicationPauseHoldsSoundingVoicesOnly) {
    auto clip = MakeClip("theme", 2.0);
    auto music = Audio.Play(clip, {}, 1, true);
    auto paused = Audio.Play(clip, {}, 1, true);
    // Paused by the game first, so that the application's resume has to tell this voice from the
    // one it silenced itself.
    Audio.Pause(paused);
    engine::Application::NotifyPause(true);
    EXPECT_FALSE(Audio.IsPlaying(music));
    EXPECT_TRUE(Audio.IsActive(music));
    engine::Application::NotifyPause(false);
    EXPECT_TRUE(Audio.IsPlaying(music));
    EXPECT_FALSE(Audio.IsPlaying(paused)) << "the game's own pause stays";
}
