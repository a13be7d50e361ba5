// Sound and music switched off and on through the settings popup, kept across a restart, the timer
// switch saved with the currency record, and the short sounds played by kind from the sound table.
#include "common/TempFolder.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "framework/currency/ScriptableCurrencySystem.h"
#include "framework/saving/PrefsSaveManager.h"
#include "framework/saving/ServiceContainer.h"
#include "play/ISoundPlayer.h"
#include "ui/AudioManager.h"
#include "ui/SettingsPopupBehaviour.h"
#include "ui/SoundSystem.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

using namespace pairpath;
using Framework::Utility::Currency;
using Framework::Utility::ServiceContainer;

// Runs the settings popup, sound system and sound manager over one preference store that outlives
// the engine. Open() starts a run, and calling it again stands for a restart: the scene is rebuilt
// while the store, the registered services and the timer value stay. A test clicks a switch and
// compares the stored number, the mixer level and the button's strike-through, which have to agree
// before and after the restart.
class SettingsAndSoundTest : public ::testing::Test {
protected:
    // The service container is shared by the process, so it is emptied before this test's services
    // go in. The currency system is registered by address and stays owned by the fixture.
    SettingsAndSoundTest() {
        engine::Prefs::Open(folder.Path());
        ServiceContainer::Instance().Clear();
        ServiceContainer::Instance().AddService<Framework::Utility::ISaveSystem>(
            std::make_shared<Framework::Utility::PrefsSaveManager>());
        ServiceContainer::Instance().AddService<Framework::Utility::ICurrencySystem<Currency>>(&currency);
    }
    // The engine goes first, so its components shut down while the services and the store are
    // still there. The container is cleared next, before the currency member it points to is
    // destroyed.
    ~SettingsAndSoundTest() override {
        engine.reset();
        ServiceContainer::Instance().Clear();
        engine::Prefs::Close();
    }

    // A fresh run of the settings: a new engine, sound system and popup over the same store.
    void Open() {
        // Ends the previous run with all its objects; the sounds and settings pointers are stale
        // until they are set again below.
        engine.reset();
        engine.emplace();
        // Music and Effects sit under Master with a volume parameter each. The parameter names are
        // also the preference keys, so the tests use one name for both.
        mixer = engine::AudioMixer::FromGroups("test", {{"Master", "", 0, ""},
                                                        {"Music", "Master", 0, "MusicVolume"},
                                                        {"Effects", "Master", 0, "SoundsVolume"}});
        sounds = engine::GameObject::Create("Sound")->AddComponent<SoundSystem>(mixer);
        auto* popup = engine::GameObject::Create("Settings");
        popup->SetActive(false);
        settings = popup->AddComponent<SettingsPopupBehaviour>();
        // Pairs each button slot of the popup with a name. Every slot has to be filled before the
        // popup is activated, because it wakes with whatever it holds then.
        for (auto [slot, name] :
             {std::pair{&settings->btnSounds, "Sounds"}, std::pair{&settings->btnMusic, "Music"},
              std::pair{&settings->btnTimer, "Timer"}}) {
            auto* button = engine::GameObject::Create(name, popup)->AddComponent<engine::Button>();
            engine::GameObject::Create("Label", button->gameObject());
            engine::GameObject::Create("StrikeThrough", button->gameObject());
            *slot = button;
        }
        settings->scriptableTime = &timer;
        popup->SetActive(true);
        engine->RunFrames(1);
    }
    bool Struck(engine::Button* button) {
        return SettingsPopupBehaviour::GetStrikeThrough(*button)->activeSelf();
    }
    // The start value 1 matches none of the expected levels 0, -40 and -80, so a read that sets
    // nothing fails the comparison.
    float Decibels(const char* parameter) {
        float db = 1;
        mixer->GetFloat(parameter, db);
        return db;
    }

    testing_support::TempFolder folder;
    std::optional<engine::Engine> engine;
    // Declared before the currency system, which takes its address and ties it to the Timer
    // currency.
    Framework::Utility::ScriptableBoolValue timer{true};
    Framework::Utility::ScriptableCurrencySystem currency{{}, {{&timer, Currency::Timer}}};
    std::shared_ptr<engine::AudioMixer> mixer;
    SoundSystem* sounds = nullptr;
    SettingsPopupBehaviour* settings = nullptr;
};

TEST_F(SettingsAndSoundTest, TheSwitchesStrikeThroughAndAreKeptAcrossARestart) {
    Open();
    EXPECT_FALSE(Struck(settings->btnSounds.Get()));
    EXPECT_FALSE(Struck(settings->btnMusic.Get()));
    EXPECT_FALSE(Struck(settings->btnTimer.Get()));
    EXPECT_EQ(Decibels("SoundsVolume"), 0.0f);
    EXPECT_EQ(Decibels("MusicVolume"), 0.0f);

    settings->btnSounds->onClick.Invoke();
    // The stored number is inverted: 1 means switched off and 0 switched on. The default -1 would
    // show that the key is missing.
    EXPECT_EQ(engine::Prefs::GetFloat("SoundsVolume", -1), 1.0f);
    // Off is -80 dB on the mixer and on is 0 dB.
    EXPECT_EQ(Decibels("SoundsVolume"), -80.0f);
    EXPECT_TRUE(Struck(settings->btnSounds.Get()));
    settings->btnTimer->onClick.Invoke();
    EXPECT_FALSE(timer.Value());
    EXPECT_TRUE(Struck(settings->btnTimer.Get()));

    timer.SetValue(true); // what a new run starts with before its saved record is read
    Open();
    EXPECT_TRUE(Struck(settings->btnSounds.Get()));
    EXPECT_EQ(Decibels("SoundsVolume"), -80.0f);
    // The value was true just before Open(), so false can only have come from the saved record.
    EXPECT_FALSE(timer.Value());
    EXPECT_TRUE(Struck(settings->btnTimer.Get()));
    settings->btnSounds->onClick.Invoke();
    EXPECT_EQ(engine::Prefs::GetFloat("SoundsVolume", -1), 0.0f);
    EXPECT_EQ(Decibels("SoundsVolume"), 0.0f);
    EXPECT_FALSE(Struck(settings->btnSounds.Get()));
}

TEST_F(SettingsAndSoundTest, AHalfStoredMusicVolumeCountsAsOff) {
    engine::Prefs::SetFloat("MusicVolume", 0.5f);
    Open();
    EXPECT_TRUE(Struck(settings->btnMusic.Get()));
    // The level follows the stored number in proportion: 0.5 × -80 = -40 dB. The button still
    // shows the music as struck through.
    EXPECT_EQ(Decibels("MusicVolume"), -40.0f);
    // As the half value counts as off, one click switches the music fully on and stores 0, not 1.
    settings->btnMusic->onClick.Invoke();
    EXPECT_EQ(engine::Prefs::GetFloat("MusicVolume", -1), 0.0f);
    EXPECT_FALSE(Struck(settings->btnMusic.Get()));
}

TEST_F(SettingsAndSoundTest, TheNewestManagerPlaysEachSoundOnASourceAsLongAsItsClip) {
    Open();
    engine::AudioSystem audio;
    // Nothing is heard, but playback still runs through the clip, which the end of the test relies
    // on.
    audio.Initialize(engine::AudioOutput::Silent);
    auto clip = std::make_shared<engine::AudioClip>("beep", engine::AudioSamples(2 * 4410)); // 0.1 s
    // The table has an entry for Incorrect alone, so a request for Correct finds nothing.
    auto table = std::make_shared<AudioObjects>(std::vector<std::shared_ptr<AudioObject>>{
        std::make_shared<AudioObject>(AudioObject{clip, AudioType::Incorrect})});
    engine::Prefab source{"Source",
                          [](engine::GameObject& root) { root.AddComponent<engine::AudioSource>(); }};
    auto makeManager = [&](const char* name) {
        auto* manager = engine::GameObject::Create(name)->AddComponent<AudioManager>();
        manager->audioSourceTemplate = source;
        manager->audioObjects = table;
        return manager;
    };
    // Held by a handle because this manager is about to be destroyed: creating the newer one
    // replaces it, and it is gone after the next frame.
    engine::Ref<AudioManager> older(makeManager("Older"));
    auto* newer = makeManager("Newer");
    EXPECT_EQ(AudioManager::Instance(), newer);
    engine->RunFrames(1);
    EXPECT_FALSE(older);

    EXPECT_EQ(AudioManager::PlaySound(AudioType::Correct), nullptr); // no entry of that kind
    // Goes through the interface and still ends at the newest manager, which gains one child
    // object to carry the source.
    ISoundPlayer::Play(AudioType::Incorrect);
    ASSERT_EQ(newer->gameObject()->children().size(), 1u);
    EXPECT_TRUE(newer->gameObject()->children()[0]->GetComponent<engine::AudioSource>()->isPlaying());
    // 0.2 s is past the end of the 0.1 s clip, so the child with its source has been removed.
    engine->RunFor(0.2);
    EXPECT_TRUE(newer->gameObject()->children().empty());
}

} // namespace
