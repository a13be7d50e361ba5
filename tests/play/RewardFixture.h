#pragma once
// The shared state of the level-end tests: an engine with a canvas and an event system, the silent
// audio system, a level catalogue built from texts and offered by the service container, a save system
// that records every write, an empty currency record, and the shared values of a level as plain observable
// values.
#include "engine/audio/AudioSystem.h"
#include "engine/storage/Resources.h"
#include "engine/ui/UiInputFixture.h"
#include "framework/currency/Currency.h"
#include "framework/currency/ICurrencySystem.h"
#include "framework/currency/ScriptableCurrencySystem.h"
#include "framework/saving/ISaveSystem.h"
#include "framework/saving/ServiceContainer.h"
#include "framework/values/ObservableValue.h"
#include "framework/values/TimeSpan.h"
#include "levels/GameData.h"
#include "play/RewardScale.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace play_testing {

class RecordingSaves : public Framework::Utility::ISaveSystem {
public:
    std::vector<std::pair<std::string, std::string>> Writes; // (identifier, state), oldest first

    void SaveState(const Framework::Utility::ISaveState& obj) override {
        Writes.emplace_back(obj.SaveIdentifier(), obj.GetState());
    }
    void LoadState(Framework::Utility::ISaveState& obj, bool& isDefault) override {
        isDefault = true;
        obj.LoadDefaultState();
    }
    void LoadState(Framework::Utility::ISaveState& obj) override { obj.LoadDefaultState(); }
    int CountOf(const std::string& identifier) const {
        int count = 0;
        for (const auto& write : Writes) {
            count += write.first == identifier ? 1 : 0;
        }
        return count;
    }
};

// Levels 0 and 1 have 4 rows, level 2 has 8 rows (no difficulty entry).
inline constexpr const char* LevelsText =
    R"({"Levels":[{"Height":4,"ImageSetIndex":0},{"Height":4,"ImageSetIndex":0},{"Height":8,"ImageSetIndex":0}]})";

inline std::string RewardsText(const std::string& rewards) {
    return R"({"Difficulties":[{"Rewards":)" + rewards + R"(,"Seconds":90,"Height":4}]})";
}

class RewardTest : public testing_support::UiInputTest {
protected:
    template <class T> using Value = Framework::Utility::ObservableValue<T>;

    explicit RewardTest(
        const std::string& rewards =
            R"([{"Type":2,"Amount":1,"TargetPercent":30},{"Type":2,"Amount":1,"TargetPercent":60},)"
            R"({"Type":2,"Amount":1,"TargetPercent":90}])")
        : gameData(std::make_unique<pairpath::GameData>(LevelsText, RewardsText(rewards))) {
        engine::Resources::Initialize();
        audio.Initialize(engine::AudioOutput::Silent);
        auto& container = Framework::Utility::ServiceContainer::Instance();
        container.AddService<pairpath::GameData>(gameData.get());
        container.AddService<Framework::Utility::ISaveSystem>(&saves);
        container.AddService<Framework::Utility::ICurrencySystem<Framework::Utility::Currency>>(&currency);
    }
    ~RewardTest() override {
        auto& container = Framework::Utility::ServiceContainer::Instance();
        container.RemoveService<pairpath::GameData>(gameData.get());
        container.RemoveService<Framework::Utility::ISaveSystem>(&saves);
        container.RemoveService<Framework::Utility::ICurrencySystem<Framework::Utility::Currency>>(&currency);
    }

    pairpath::RewardScale Scale() {
        return {&selectedLevel, &stars,      &maxStars,   &time,
                &enableTimer,   &forceTimer, &boardWidth, &boardHeight};
    }
    // The stars and the board of a finished level.
    void Finish(int level, int collected, int most, bool timer = false, int secondsLeft = 0) {
        selectedLevel.SetValue(level);
        stars.SetValue(collected);
        maxStars.SetValue(most);
        enableTimer.SetValue(timer);
        forceTimer.SetValue(true);
        time.SetValue(std::chrono::seconds(secondsLeft));
    }

    engine::AudioSystem audio;
    RecordingSaves saves;
    Framework::Utility::ScriptableCurrencySystem currency;
    std::unique_ptr<pairpath::GameData> gameData;
    Value<int> selectedLevel{0};
    Value<int> stars{0};
    Value<int> maxStars{0};
    Value<Framework::Utility::TimeSpan> time{};
    Value<bool> enableTimer{false};
    Value<bool> forceTimer{true};
    Value<int> boardWidth{5};
    Value<int> boardHeight{4};
};

} // namespace play_testing
