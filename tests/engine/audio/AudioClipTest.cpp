/*
 * Checks how clips are resampled for a pitch and how they are found, converted and cached when
 * loaded by name. The pitch tests build a clip from samples in memory and need no audio system.
 * The loading tests write sound files into a temporary sounds folder and ask the audio system for
 * them. Results come back as pointers, so comparing them shows whether a cached copy was returned.
 */
#include "engine/audio/AudioClip.h"

#include "AudioFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/storage/AtomicFile.h"

using engine::AudioClip;
using engine::AudioSamples;
using engine::LogCapture;
using testing_support::WriteWav;

namespace {

class AudioClipTest : public testing_support::AudioFixture {};

// A stereo ramp: frame i holds i × 10 on the left and -i × 10 on the right.
AudioSamples Ramp(int frames) {
    AudioSamples samples;
    for (int i = 0; i < frames; ++i) {
        // Values fit 16 bits up to frame 3276 (32760); a longer ramp would wrap around.
        samples.push_back(static_cast<std::int16_t>(i * 10));
        samples.push_back(static_cast<std::int16_t>(-i * 10));
    }
    return samples;
}

} // namespace

TEST(AudioClipPitch, ResamplingScalesTheLengthByOneOverPitch) {
    AudioClip clip("ramp", Ramp(1000));
    struct Case {
        float Pitch;
        int Frames;
    };
    // Lengths are rounded up: 1000 / 1.5 = 666.7 gives 667 and 1000 / 3 = 333.3 gives 334.
    const Case cases[] = {
        {1, 1000}, {2, 500}, {0.5f, 2000}, {1.5f, 667}, {3, 334}, {0.8f, 1250}, {9, 334} /* clamped to 3 */,
        {0, 10000} /* clamped to 0.1 */};
    for (const auto& c : cases) {
        EXPECT_EQ(AudioClip::FrameCount(*clip.SamplesAtPitch(c.Pitch)), c.Frames) << c.Pitch;
    }
    EXPECT_EQ(clip.samples(), 1000);
    EXPECT_FLOAT_EQ(clip.length(), 1000.0f / 44100.0f);
}

TEST(AudioClipPitch, ResampledFramesInterpolateBetweenTheirNeighbours) {
    AudioClip clip("ramp", Ramp(100));
    // The reference stays valid after the returned pointer is gone because the clip keeps the
    // resampled version.
    const auto& faster = *clip.SamplesAtPitch(2);
    for (int i : {0, 1, 20, 49}) { // every second frame, both channels
        EXPECT_EQ(faster[static_cast<std::size_t>(2 * i)], i * 20);
        EXPECT_EQ(faster[static_cast<std::size_t>(2 * i + 1)], -i * 20);
    }
    const auto& slower = *clip.SamplesAtPitch(0.5f);
    // The index is twice the frame number, which picks the left channel: frame 41 at half speed
    // reads source position 20.5.
    EXPECT_EQ(slower[2 * 41], 205);  // halfway between frames 20 and 21
    EXPECT_EQ(slower[2 * 199], 990); // past the last frame it holds the last value
    const auto& odd = *clip.SamplesAtPitch(0.8f);
    EXPECT_EQ(odd[2 * 3], 24); // 2.4 frames in
}

TEST(AudioClipPitch, EachRoundedPitchIsMadeOnceAndPitchOneIsTheClipItself) {
    AudioClip clip("ramp", Ramp(64));
    // 1.004 rounds to 1, so both calls hand out the original samples and nothing enters the cache.
    EXPECT_EQ(clip.SamplesAtPitch(1), clip.SamplesAtPitch(1.004f));
    EXPECT_EQ(clip.CachedPitchCount(), 0u);
    auto star = clip.SamplesAtPitch(0.6f);
    EXPECT_EQ(clip.SamplesAtPitch(0.6f + 0.2f * 0), star); // the level-end star sequence repeats pitches
    EXPECT_EQ(clip.SamplesAtPitch(0.601f), star);
    EXPECT_NE(clip.SamplesAtPitch(0.8f), star);
    EXPECT_EQ(clip.CachedPitchCount(), 2u);
    EXPECT_FLOAT_EQ(AudioClip::RoundPitch(0.6f + 0.2f * 1), 0.8f);
}

TEST_F(AudioClipTest, ClipsLoadByNameWithOrWithoutTheirExtensionAndAreCached) {
    WriteWav(Sounds() / "click.wav", 441);
    auto clip = Audio.LoadClip("click");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "click");
    EXPECT_EQ(clip->samples(), 441);
    EXPECT_FLOAT_EQ(clip->length(), 0.01f);
    EXPECT_EQ(Audio.LoadClip("click"), clip);
    EXPECT_EQ(AudioClip::Load("click"), clip);
    EXPECT_TRUE(Audio.LoadClip("click.wav"));
}

TEST_F(AudioClipTest, OtherFormatsAreConvertedToTheMixFormat) {
    WriteWav(Sounds() / "mono.wav", 441, 44100, 1);
    // 2205 frames at 22050 Hz last 0.1 s; the tolerance of 2 ms leaves the rate converter about 88
    // frames of slack.
    WriteWav(Sounds() / "low.wav", 2205, 22050, 1);
    auto mono = Audio.LoadClip("mono");
    ASSERT_TRUE(mono);
    EXPECT_EQ(mono->samples(), 441); // now stereo, same length
    auto low = Audio.LoadClip("low");
    ASSERT_TRUE(low);
    EXPECT_NEAR(low->length(), 0.1f, 0.002f);
}

TEST_F(AudioClipTest, AMissingOrBrokenClipIsLoggedOnceByNameAndPlaysNothing) {
    // A file that exists but can't be decoded takes another path than a missing one, with its own
    // message.
    engine::AtomicFile::Write(Sounds() / "broken.wav", "RIFF not really a sound");
    LogCapture log;
    auto* source = engine::GameObject::Create("speaker")->AddComponent<engine::AudioSource>();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Audio.LoadClip("nowhere"), nullptr);
        EXPECT_EQ(Audio.LoadClip("broken"), nullptr);
        source->SetClip(AudioClip::Load("nowhere"));
        source->Play();
        source->PlayOneShot(AudioClip::Load("broken"));
    }
    EXPECT_EQ(log.Count("Sound \"nowhere\" not found"), 1);
    EXPECT_EQ(log.Count("Sound \"broken\" can't be read"), 1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(Audio.History().empty());
}

TEST_F(AudioClipTest, NamesOutsideTheAssetsAreRefused) {
    // The file really exists one level above the sounds folder, so the null result comes from the
    // name check and not from a failed search.
    WriteWav(Assets.Path() / "outside.wav", 100);
    LogCapture log;
    EXPECT_EQ(Audio.LoadClip("../outside"), nullptr);
    EXPECT_TRUE(log.Contains("Refused the asset name"));
}

// The game's music is Ogg Vorbis; the test writes none, but reads the packaged one when it is there.
TEST_F(AudioClipTest, PackagedOggMusicDecodesWhenPresent) {
    auto music = std::filesystem::path(PAIRPATH_SOURCE_ASSETS) / "sounds" / "music.ogg";
    if (!std::filesystem::exists(music)) {
        GTEST_SKIP() << "no packaged music in this tree";
    }
    // Copied because the fixture points asset lookup at its temporary folder, not at the source
    // tree.
    std::filesystem::copy_file(music, Sounds() / "music.ogg");
    auto clip = Audio.LoadClip("music");
    ASSERT_TRUE(clip);
    EXPECT_GT(clip->length(), 1.0f);
}
