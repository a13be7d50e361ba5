/*
 * Checks how mixer volumes in decibels become the gain of playing voices. A mixer is read from
 * JSON as a tree of groups; a voice's gain is its source's volume times the gain of its group and
 * that group's ancestors, limited to 1. Tests change an exposed parameter and read the gain back
 * from the audio system's list of voices. The asset tests cover loading, including data that is
 * rejected in favor of a mixer with just a master.
 */
#include "engine/audio/AudioMixer.h"

#include "AudioFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

#include <cmath>
#include <limits>

using engine::AudioMixer;
using engine::AudioSource;
using engine::LogCapture;

namespace {

// Parents come before their children. Ui exposes no parameter, so the tests reach it through its
// parent, Effects.
constexpr const char* GameLikeMixer = R"({"Groups":[
    {"Name":"Master"},
    {"Name":"Music","Parent":"Master","ExposedVolume":"MusicVolume"},
    {"Name":"Effects","Parent":"Master","ExposedVolume":"SoundsVolume"},
    {"Name":"Ui","Parent":"Effects","Volume":-6}]})";

class AudioMixerTest : public testing_support::AudioFixture {
protected:
    // A playing source routed to the group; its voice's gain is what reaches the output.
    AudioSource* PlayInto(const char* group, float volume = 1) {
        auto* source = engine::GameObject::Create(group)->AddComponent<AudioSource>();
        // No test here steps the clock, so the two-second clip can't end before its gain is read.
        source->SetClip(MakeClip("tone", 2.0));
        source->SetVolume(volume);
        source->SetOutputAudioMixerGroup(Mixer->FindGroup(group));
        source->Play();
        return source;
    }
    float GainOf(const char* group) {
        for (const auto& voice : Audio.Voices()) {
            if (voice.Group == group) {
                return voice.Gain;
            }
        }
        // A recorded failure doesn't end the test, so -1 is returned, a value no check here
        // expects.
        ADD_FAILURE() << "no voice plays into " << group;
        return -1;
    }

    std::shared_ptr<AudioMixer> Mixer = AudioMixer::FromJson("Test", GameLikeMixer);
};

} // namespace

TEST(AudioMixerDecibels, MapToLinearGain) {
    struct Case {
        float Decibels;
        float Gain;
    };
    // Gain is 10^(dB / 20), so -40 dB gives 10^-2 = 0.01. At -80 dB and below it is cut to exact
    // silence.
    const Case cases[] = {
        {-80, 0},       {-120, 0}, {-79.9f, 1.0116e-4f}, {-40, 0.01f}, {-20, 0.1f},
        {-6, 0.50119f}, {0, 1},    {6, 1.99526f},        {20, 10},
    };
    for (const auto& c : cases) {
        // The tolerance grows with the gain; the small constant keeps it above zero for the silent
        // rows.
        EXPECT_NEAR(AudioMixer::DecibelsToGain(c.Decibels), c.Gain, c.Gain * 1e-3f + 1e-7f) << c.Decibels;
    }
    EXPECT_EQ(AudioMixer::DecibelsToGain(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST_F(AudioMixerTest, ExposedParametersAreSetReadAndClampedToTheirRange) {
    LogCapture log;
    float value = 1;
    ASSERT_TRUE(Mixer->GetFloat("SoundsVolume", value));
    EXPECT_EQ(value, 0);

    // Each pair is the value set and the value kept: the range runs from -80 to 20, so 35 is
    // stored as 20.
    const std::pair<float, float> sets[] = {{-40, -40}, {-80, -80}, {-200, -80}, {35, 20}, {0, 0}};
    for (auto [set, kept] : sets) {
        EXPECT_TRUE(Mixer->SetFloat("MusicVolume", set));
        ASSERT_TRUE(Mixer->GetFloat("MusicVolume", value));
        EXPECT_EQ(value, kept) << set;
    }
    // Not-a-number is refused and the parameter keeps 0, the last value set by the loop.
    EXPECT_FALSE(Mixer->SetFloat("MusicVolume", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_TRUE(Mixer->GetFloat("MusicVolume", value));
    EXPECT_EQ(value, 0);
    EXPECT_EQ(log.Count("not a number"), 1);

    // A name nobody exposes: false, one warning however often it is asked for.
    value = 7;
    EXPECT_FALSE(Mixer->SetFloat("Volume", -10));
    EXPECT_FALSE(Mixer->GetFloat("Volume", value));
    EXPECT_EQ(value, 7);
    EXPECT_EQ(log.Count("exposes no parameter \"Volume\""), 1);
    EXPECT_EQ(Mixer->ExposedParameters(), (std::vector<std::string>{"MusicVolume", "SoundsVolume"}));
}

TEST_F(AudioMixerTest, AParameterChangeReachesPlayingVoicesAtOnceThroughTheGroupTree) {
    PlayInto("Music", 0.5f);
    PlayInto("Ui");
    EXPECT_FLOAT_EQ(GainOf("Music"), 0.5f);
    EXPECT_NEAR(GainOf("Ui"), 0.50119f, 1e-4); // authored -6 dB

    // No frame passes between the change and the check.
    Mixer->SetFloat("MusicVolume", -80);
    EXPECT_EQ(GainOf("Music"), 0);
    Mixer->SetFloat("MusicVolume", -6);
    EXPECT_NEAR(GainOf("Music"), 0.5f * 0.50119f, 1e-4);
    Mixer->SetFloat("SoundsVolume", -80); // the parent of Ui
    EXPECT_EQ(GainOf("Ui"), 0);
    Mixer->SetFloat("SoundsVolume", 6); // +6 on the parent makes up for -6 on Ui
    EXPECT_NEAR(GainOf("Ui"), 1.0f, 1e-3);
    // 20 - 6 = 14 dB would be a gain of about 5, which is held at 1.
    Mixer->SetFloat("SoundsVolume", 20); // the output never goes past the recording
    EXPECT_EQ(GainOf("Ui"), 1.0f);
    // Clearing drops the value set at run time, so Effects returns to 0 dB and Ui to its own -6.
    Mixer->ClearFloat("SoundsVolume");
    EXPECT_NEAR(GainOf("Ui"), 0.50119f, 1e-4);
    EXPECT_EQ(Audio.Voices().size(), 2u); // silenced voices go on playing
}

TEST(AudioMixerAsset, TheGameMixerExposesTheSettingsParameters) {
    engine::Resources::Initialize(); // the source tree's assets
    auto mixer = AudioMixer::Load("AudioMixer");
    EXPECT_EQ(mixer, AudioMixer::Load("AudioMixer")); // read once
    EXPECT_EQ(mixer->master()->name(), "Master");
    for (auto [group, parameter] :
         {std::pair{"Music", "MusicVolume"}, std::pair{"Effects", "SoundsVolume"}}) {
        auto found = mixer->FindGroup(group);
        ASSERT_TRUE(found) << group;
        EXPECT_EQ(found->exposedVolume(), parameter);
        EXPECT_EQ(found->parent(), mixer->master().get());
        float value = 1;
        EXPECT_TRUE(mixer->GetFloat(parameter, value));
        EXPECT_EQ(value, 0);
    }
}

TEST(AudioMixerAsset, BadDataFallsBackToAMasterOnlyMixerWithTheReason) {
    struct Case {
        const char* Text;
        const char* Reason;
    };
    // Requiring a parent to be declared earlier also rules out cycles: A names B before B exists,
    // so A and B can't be each other's parent.
    const Case cases[] = {
        {"{\"Groups\":[", "Not valid JSON"},
        {R"({"Groups":{}})", "Groups"},
        {R"({"Groups":[]})", "no groups"},
        {R"({"Groups":[{"Name":"Master","Parent":"Up"}]})", "has a parent"},
        {R"({"Groups":[{"Name":"Master"},{"Name":"A"},{"Name":"A"}]})", "\"A\" twice"},
        {R"({"Groups":[{"Name":"Master"},{"Name":"A","Parent":"B"},{"Name":"B","Parent":"A"}]})",
         "not declared before it"},
        {R"({"Groups":[{"Name":"Master","ExposedVolume":"V"},{"Name":"A","ExposedVolume":"V"}]})",
         "\"V\" is exposed twice"},
        {R"({"Groups":[{"Name":"Master"},{"Name":""}]})", "no name"},
    };
    for (const auto& c : cases) {
        // A new capture for each case keeps the count of one from including earlier cases.
        LogCapture log;
        auto mixer = AudioMixer::FromJson("Broken", c.Text);
        ASSERT_TRUE(mixer) << c.Text;
        EXPECT_EQ(mixer->master()->name(), "Master");
        EXPECT_TRUE(mixer->ExposedParameters().empty()) << c.Text;
        ASSERT_EQ(log.Count("Audio mixer \"Broken\" is invalid"), 1) << c.Text;
        EXPECT_TRUE(log.Contains(c.Reason)) << c.Text << " → " << log.Texts().front();
    }
}

TEST(AudioMixerAsset, AMissingAssetIsLoggedAndStillGivesAMaster) {
    testing_support::TempFolder empty;
    engine::Resources::Initialize(empty.Path());
    LogCapture log;
    auto mixer = AudioMixer::Load("NoSuchMixer");
    EXPECT_EQ(mixer->master()->name(), "Master");
    EXPECT_EQ(log.Count("Audio mixer \"NoSuchMixer\" not found"), 1);
    // The asset folder is shared state, so the default is put back for the tests that follow.
    engine::Resources::Initialize();
}
