/*
 * Checks what a source's calls do to the voices the audio system plays. Play, PlayOneShot and the
 * setters act on the source; the tests then read the system's live voices, its history of started
 * voices, and isPlaying. Time moves in steps of 0.01 s when Run is called, so a voice's end can be
 * pinned between two checks. Volume, mute and mixer group reach voices already playing, whereas
 * pitch is fixed when a voice starts.
 */
#include "engine/audio/AudioSource.h"

#include "AudioFixture.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"

#include <algorithm>

using engine::AudioSource;
using engine::AudioVoiceInfo;
using engine::AudioVoiceState;
using engine::GameObject;
using engine::LogCapture;

namespace {

class AudioSourceTest : public testing_support::AudioFixture {
protected:
    AudioSource* MakeSource(const char* name = "speaker") {
        auto* source = GameObject::Create(name)->AddComponent<AudioSource>();
        return source;
    }
    std::vector<AudioVoiceInfo> VoicesOf(const std::string& clip) {
        auto voices = Audio.Voices();
        // Filters a copy, so the audio system's own list is untouched; the order of the remaining
        // voices is kept.
        std::erase_if(voices, [&](const AudioVoiceInfo& v) { return v.Clip != clip; });
        return voices;
    }
};

} // namespace

TEST_F(AudioSourceTest, OneShotsOverlapEachOtherAndThePlayedClipAndEndWithTheirLength) {
    auto* source = MakeSource();
    source->SetClip(MakeClip("fill", 2.0));
    auto click = MakeClip("click", 0.5);
    source->SetVolume(0.8f);
    source->Play();
    source->PlayOneShot(click);
    Run(0.2);
    source->PlayOneShot(click, 0.5f);

    auto clicks = VoicesOf("click");
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_TRUE(clicks[0].OneShot);
    EXPECT_FLOAT_EQ(clicks[0].Volume, 0.8f);
    EXPECT_FLOAT_EQ(clicks[1].Volume, 0.4f); // the source's volume times the scale
    EXPECT_EQ(VoicesOf("fill").size(), 1u);
    EXPECT_TRUE(source->isPlaying());

    source->SetVolume(0.5f); // reaches the one-shots too
    EXPECT_FLOAT_EQ(VoicesOf("click")[1].Gain, 0.25f);

    Run(0.35); // 0.55 s: the first click is over, the second has 0.15 s left
    EXPECT_EQ(VoicesOf("click").size(), 1u);
    // 0.75 s in all: the second click began at 0.2 s and ended at 0.7 s, while the two-second clip
    // goes on.
    Run(0.2);
    EXPECT_TRUE(VoicesOf("click").empty());
    EXPECT_TRUE(source->isPlaying()); // isPlaying is the played clip's

    auto history = Audio.History();
    ASSERT_EQ(history.size(), 3u);
    // Entry 1 is the first click, which ran out by itself; a voice cut short is recorded as
    // Stopped instead.
    EXPECT_EQ(history[1].State, AudioVoiceState::Finished);
}

TEST_F(AudioSourceTest, PlayRestartsTheClipAndStopEndsEveryVoiceOfTheSource) {
    auto* source = MakeSource();
    source->SetClip(MakeClip("fill", 1.0));
    auto click = MakeClip("click", 1.0);
    source->Play();
    Run(0.5);
    source->Play(); // a restart, not a second voice
    source->PlayOneShot(click);
    EXPECT_EQ(Audio.Voices().size(), 2u);
    // 1.2 s will have passed since the first Play, so without the restart the one-second clip
    // would be over.
    Run(0.7);
    EXPECT_TRUE(source->isPlaying()); // 0.7 s into the restarted clip
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(Audio.Voices().empty());

    auto history = Audio.History();
    ASSERT_EQ(history.size(), 3u);
    EXPECT_EQ(history[0].State, AudioVoiceState::Stopped);
    EXPECT_EQ(history[1].State, AudioVoiceState::Stopped);
    EXPECT_EQ(history[2].Clip, "click");
}

TEST_F(AudioSourceTest, PitchIsResampledWhenAVoiceStartsAndFixedUntilTheNextPlay) {
    auto* source = MakeSource("star");
    auto star = MakeClip("star", 1.0);
    source->SetClip(star);
    for (int index = 0; index < 2; ++index) { // the level-end stars: each sounds higher
        source->Stop();
        source->SetPitch(0.6f + 0.2f * static_cast<float>(index));
        source->Play();
    }
    auto voice = Audio.Voices().at(0);
    EXPECT_FLOAT_EQ(voice.Pitch, 0.8f);
    EXPECT_EQ(voice.Frames, 55125); // 44100 / 0.8
    // The history keeps the pitch of the earlier voice, 0.6 from the first pass of the loop.
    EXPECT_EQ(Audio.History().front().Pitch, 0.6f);

    source->SetPitch(2); // the playing voice keeps its pitch and length
    EXPECT_FLOAT_EQ(Audio.Voices().at(0).Pitch, 0.8f);
    source->Play();
    EXPECT_EQ(Audio.Voices().at(0).Frames, 22050);
    Run(0.49);
    EXPECT_TRUE(source->isPlaying());
    Run(0.02); // twice as fast: over after half a second
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, LoopingSoundsPlayUntilStoppedAndPauseKeepsTheirPlace) {
    auto* music = MakeSource("music");
    music->SetClip(MakeClip("theme", 1.0));
    music->SetLoop(true);
    music->Play();
    // Five times the clip's length, so only looping can keep it playing.
    Run(5);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(Audio.Voices().at(0).Loop);

    auto* effect = MakeSource("effect");
    effect->SetClip(MakeClip("cheer", 1.0));
    effect->Play();
    Run(0.4);
    effect->Pause();
    EXPECT_FALSE(effect->isPlaying());
    // A paused voice stays in the list, at index 1 because the music started first.
    EXPECT_EQ(Audio.Voices().at(1).State, AudioVoiceState::Paused);
    Run(3); // time spent paused doesn't count
    effect->UnPause();
    // 0.4 + 0.55 = 0.95 s of the one-second clip are played; the 0.1 s after that take it past the
    // end.
    Run(0.55);
    EXPECT_TRUE(effect->isPlaying());
    Run(0.1);
    EXPECT_FALSE(effect->isPlaying());
    music->Stop();
    EXPECT_FALSE(music->isPlaying());
}

TEST_F(AudioSourceTest, MuteAndTheMixerGroupReachThePlayingVoice) {
    auto mixer = engine::AudioMixer::FromJson(
        "Test", R"({"Groups":[{"Name":"Master"},{"Name":"Effects","ExposedVolume":"SoundsVolume"}]})");
    mixer->SetFloat("SoundsVolume", -20);
    auto* source = MakeSource();
    source->SetClip(MakeClip("tone", 1.0));
    source->Play();
    EXPECT_FLOAT_EQ(Audio.Voices().at(0).Gain, 1.0f); // no group yet: straight to the output
    // Changing the group affects the voice in progress: -20 dB is a gain of 0.1.
    source->SetOutputAudioMixerGroup(mixer->FindGroup("Effects"));
    EXPECT_NEAR(Audio.Voices().at(0).Gain, 0.1f, 1e-5);
    EXPECT_EQ(Audio.Voices().at(0).Group, "Effects");
    source->SetMute(true);
    EXPECT_EQ(Audio.Voices().at(0).Gain, 0);
    EXPECT_TRUE(source->isPlaying()); // a muted source goes on playing
    source->SetMute(false);
    EXPECT_NEAR(Audio.Voices().at(0).Gain, 0.1f, 1e-5);
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysWhenEnabledAndDisablingStops) {
    auto clip = MakeClip("ambience", 10.0);
    auto* object = GameObject::Create("ambience");
    // Deactivated before the source is added, so that play on awake can't fire before a clip is
    // set.
    object->SetActive(false);
    auto* source = object->AddComponent<AudioSource>();
    source->SetClip(clip);
    EXPECT_TRUE(Audio.Voices().empty());
    object->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    object->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(Audio.Voices().empty());

    LogCapture log;
    source->Play(); // on an inactive object
    EXPECT_TRUE(Audio.Voices().empty());
    EXPECT_TRUE(log.Contains("disabled audio source of \"ambience\""));

    // Activation starts the clip again, so play on awake is switched off and the source disabled
    // to end that voice; enabling it once more must start nothing.
    object->SetActive(true);
    source->SetPlayOnAwake(false);
    source->SetEnabled(false);
    source->SetEnabled(true);
    EXPECT_TRUE(Audio.Voices().empty());
    // Gives the object a live voice, so the empty list below shows that destruction ends it.
    source->Play();
    engine::DestroyImmediate(object);
    EXPECT_TRUE(Audio.Voices().empty());
}

TEST_F(AudioSourceTest, VolumeAndPitchStayInTheirRanges) {
    auto* source = MakeSource();
    const std::pair<float, float> volumes[] = {{-1, 0}, {0.3f, 0.3f}, {4, 1}};
    for (auto [set, kept] : volumes) {
        source->SetVolume(set);
        EXPECT_FLOAT_EQ(source->volume(), kept);
    }
    // The setter itself clamps, so pitch() reports the limit and not the value asked for.
    const std::pair<float, float> pitches[] = {{-2, 0.1f}, {1.25f, 1.25f}, {10, 3}};
    for (auto [set, kept] : pitches) {
        source->SetPitch(set);
        EXPECT_FLOAT_EQ(source->pitch(), kept);
    }
}
