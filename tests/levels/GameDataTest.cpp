/*
 * Checks the level catalogue built from a levels text and a rewards text, together with the
 * progress it saves and loads. The plain tests build a catalogue directly and feed it state texts,
 * covering lookups, catalogues of another length, damaged records and faulty content. The fixture
 * tests send the same state through the save manager and a preference store on disk. Damage has
 * two outcomes to keep apart: a text that is no progress at all is refused and changes nothing,
 * while a text with single bad fields is applied as far as possible and then reported by an
 * exception.
 */
#include "levels/GameData.h"

#include "common/LogCapture.h"
#include "common/TempFolder.h"
#include "engine/json/JsonParseError.h"
#include "engine/storage/Prefs.h"
#include "framework/saving/PrefsSaveManager.h"
#include "framework/saving/SalvagedStateError.h"
#include "framework/saving/ServiceContainer.h"
#include "levels/ContentError.h"

#include <gtest/gtest.h>

using pairpath::BoardConfig;
using pairpath::ContentError;
using pairpath::DifficultyData;
using pairpath::GameData;
using pairpath::RotateLogic;

namespace {

// Heights 4, 6 and 10. The second level leaves out AssetType, and the third has little more than a
// height and a field the catalogue does not know, so absent and unknown fields are both covered.
constexpr const char* ThreeLevels =
    R"({"Levels":[{"Height":4,"AssetType":0,"Movement":0,"BombCardCount":0,"ImageSetIndex":2},)"
    R"({"Height":6,"Movement":3,"BombCardCount":1,"ImageSetIndex":5},{"Height":10,"Unknown":7}]})";
// Height 10 is left out on purpose, to give the third level no difficulty. Height 6 has neither
// Seconds nor Rewards, to show the defaults.
constexpr const char* Rewards =
    R"({"Difficulties":[{"Rewards":[{"Type":2,"Amount":1,"TargetPercent":30},)"
    R"({"Type":0,"Amount":2,"TargetPercent":90}],"Seconds":90,"Height":4},{"Height":6}]})";

// The progress of every level as "stars/L" (locked) or "stars/O" (open), for compact expectations.
std::string Progress(const GameData& data) {
    std::string text;
    for (const auto& level : data.LevelDatas) {
        // Every entry ends with a space, the last one too, so expected texts need the trailing
        // space.
        text += std::to_string(level->Stars().Value()) + (level->IsLocked().Value() ? "L " : "O ");
    }
    return text;
}

// Through the real save system over a preference store in the test's own data folder.
class GameDataSavingTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Prefs::Open(_folder.Path()); }
    // Runs before the members are destroyed, so the store is closed while its folder still exists.
    void TearDown() override { engine::Prefs::Close(); }
    testing_support::TempFolder _folder;
    Framework::Utility::PrefsSaveManager saves;
};

} // namespace

TEST(GameDataTest, ThreeLevelsWithoutProgress) {
    GameData data(ThreeLevels, Rewards);
    // An assertion that stops the test, because the lines below index into the list.
    ASSERT_EQ(data.LevelDatas.size(), 3u);
    EXPECT_EQ(data.LevelDatas[0]->DisplayName(), "1");
    EXPECT_EQ(data.LevelDatas[1]->DisplayName(), "2");
    EXPECT_EQ(data.LevelDatas[2]->DisplayName(), "3");
    // Without saved progress the first level is open and the others are locked, so a new player
    // has one place to start.
    EXPECT_EQ(Progress(data), "0O 0L 0L ");
    // In order: height, asset type, movement, bomb cards and picture set. Movement 3 in the text
    // arrives as RotateLogic::Right.
    EXPECT_EQ(data.LevelDatas[1]->BoardConfig, (BoardConfig{6, 0, RotateLogic::Right, 1, 5}));
    EXPECT_EQ(data.LevelDatas[2]->BoardConfig, (BoardConfig{10, 0, RotateLogic::None, 0, 0})); // absent is 0
    EXPECT_EQ(data.SaveIdentifier(), "GameDataSaveId");
    // Compared as exact text, so a change of field order or spacing in the saved form fails here
    // as well.
    EXPECT_EQ(data.GetState(), R"({"States":[{"Stars":0,"Locked":false},{"Stars":0,"Locked":true},)"
                               R"({"Stars":0,"Locked":true}]})");
}

TEST(GameDataTest, DifficultyPerHeightWithTheDefaultTimeAndAMissingHeight) {
    GameData data(ThreeLevels, Rewards);
    const DifficultyData* difficulty = nullptr;
    ASSERT_TRUE(data.TryGetDifficultyData(data.LevelDatas[0]->BoardConfig, difficulty));
    EXPECT_EQ(difficulty->Seconds, 90);
    ASSERT_EQ(difficulty->Rewards.size(), 2u);
    EXPECT_EQ(difficulty->Rewards[1].Type, pairpath::RewardType::Hint);
    EXPECT_EQ(difficulty->Rewards[1].Amount, 2);
    EXPECT_EQ(difficulty->Rewards[1].TargetPercent, 90);

    ASSERT_TRUE(data.TryGetDifficultyData(data.LevelDatas[1]->BoardConfig, difficulty));
    // The entry for height 6 gives no Seconds; 200 is the default.
    EXPECT_EQ(difficulty->Seconds, 200);
    EXPECT_TRUE(difficulty->Rewards.empty());

    EXPECT_FALSE(data.TryGetDifficultyData(data.LevelDatas[2]->BoardConfig, difficulty)); // height 10
    // The pointer still held the entry for height 6. A failed lookup resets it to null, so a
    // caller cannot go on with the previous level's difficulty.
    EXPECT_EQ(difficulty, nullptr);
}

TEST(GameDataTest, ProgressChangesAreStoredInLevelOrder) {
    GameData data(ThreeLevels, Rewards);
    data.LevelDatas[0]->Stars().SetValue(3);
    data.LevelDatas[1]->IsLocked().SetValue(false);
    EXPECT_EQ(data.GetState(), R"({"States":[{"Stars":3,"Locked":false},{"Stars":0,"Locked":false},)"
                               R"({"Stars":0,"Locked":true}]})");
}

TEST(GameDataTest, SavedProgressForLongerAndShorterCatalogues) {
    GameData data(ThreeLevels, Rewards);
    // Written when the game had five levels: the entries beyond the third are ignored.
    data.LoadState(R"({"States":[{"Stars":3,"Locked":false},{"Stars":2,"Locked":false},)"
                   R"({"Stars":1,"Locked":false},{"Stars":3,"Locked":false},{"Stars":3,"Locked":false}]})");
    // Entries are matched to levels by position, which is why the third level gets the third
    // record's single star.
    EXPECT_EQ(Progress(data), "3O 2O 1O ");

    // Written when the game had one level: the newer levels stay locked without stars.
    GameData fresh(ThreeLevels, Rewards);
    fresh.LoadState(R"({"States":[{"Stars":2,"Locked":false}]})");
    EXPECT_EQ(Progress(fresh), "2O 0L 0L ");
}

TEST(GameDataTest, DisplaysFollowProgressAsItLoads) {
    GameData data(ThreeLevels, Rewards);
    std::vector<std::string> seen;
    data.LevelDatas[1]->IsLocked().ValueChanged.Add(
        [&](auto& value) { seen.push_back(value.Value() ? "locked" : "open"); });
    data.LevelDatas[1]->Stars().ValueChanged.Add(
        [&](auto& value) { seen.push_back(std::to_string(value.Value())); });
    // The first record equals what that level already holds; the second changes both of its
    // values, and each change reaches its listener once.
    data.LoadState(R"({"States":[{"Stars":0,"Locked":false},{"Stars":2,"Locked":false}]})");
    EXPECT_EQ(seen, (std::vector<std::string>{"open", "2"})); // the lock first, then the stars
}

TEST(GameDataTest, ProgressThatIsNoProgressAtAllChangesNothing) {
    GameData data(ThreeLevels, Rewards);
    // Two stars to lose: a refused load that reset the progress would show up as "0O".
    data.LevelDatas[0]->Stars().SetValue(2);
    // Broken JSON, an array in place of the object, and States as an object in place of an array.
    // One catalogue takes them in turn, so the progress has to survive all three.
    for (const char* text : {"{", "[]", R"({"States":{"Stars":3}})"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(data.LoadState(text), engine::JsonParseError);
        EXPECT_EQ(Progress(data), "2O 0L 0L ");
    }
}

TEST(GameDataTest, ADamagedFieldCostsOnlyItsOwnLevelsValue) {
    struct Case {
        const char* Second; // the second level's record between two sound ones
        const char* Expected;
    };
    // The outer records are sound and must come through as "3O" and "1O". In the first case the
    // stars are a string, so they become 0, while the readable lock still opens the level: "0O".
    for (const auto& c : {
             Case{R"({"Stars":"3","Locked":false})", "3O 0O 1O "}, // the stars are lost, the lock is kept
             Case{R"({"Stars":2,"Locked":"no"})", "3O 2L 1O "},    // the lock falls back to locked
             Case{R"(7)", "3O 0L 1O "},                            // the whole record starts afresh
         }) {
        SCOPED_TRACE(c.Second);
        GameData data(ThreeLevels, Rewards);
        const auto text = std::string(R"({"States":[{"Stars":3,"Locked":false},)") + c.Second +
                          R"(,{"Stars":1,"Locked":false}]})";
        // The exception reports the loss after the readable part was applied, so the progress
        // checked next is the salvaged one and not the state before the call.
        EXPECT_THROW(data.LoadState(text), Framework::Utility::SalvagedStateError);
        EXPECT_EQ(Progress(data), c.Expected);
    }
}

TEST(GameDataTest, TextsThatCantBecomeACatalogueNameTheAssetAndTheFault) {
    struct Case {
        const char* Levels;
        const char* RewardsText;
        const char* Message;
    };
    // Messages count levels and entries from one, while the path in brackets counts from zero:
    // Levels[1] is level 2. The number 1e400 is too large for a double, so it already fails in the
    // JSON parser.
    for (const auto& c : {
             Case{"{\"Levels\":[", Rewards, "levels: Not valid JSON"},
             Case{"{}", Rewards, "levels: no \"Levels\" array"},
             Case{R"({"Levels":[{"Height":"tall"}]})", Rewards,
                  "levels: Field \"Levels[0].Height\" should be an integer"},
             Case{R"({"Levels":[]})", Rewards, "levels: the \"Levels\" array is empty"},
             Case{R"({"Levels":[{"Height":4},{"Height":-7}]})", Rewards,
                  "levels: level 2 (Levels[1]) has Height -7, which no board can show"},
             Case{R"({"Levels":[{"Height":100000}]})", Rewards,
                  "levels: level 1 (Levels[0]) has Height 100000"},
             Case{R"({"Levels":[{"Height":4,"Movement":1e400}]})", Rewards,
                  "levels: Not valid JSON at \"Levels[0].Movement\": number overflow"},
             Case{ThreeLevels, "", "rewards: Not valid JSON"},
             Case{ThreeLevels, R"({"Difficulties":[{"Height":4},{"Height":5},{"Height":4,"Seconds":3}]})",
                  "rewards: two entries for Height 4 (entries 1 and 3)"},
         }) {
        SCOPED_TRACE(c.Message);
        try {
            GameData data(c.Levels, c.RewardsText);
            // Reached when the constructor throws nothing. An exception of another type is not
            // caught here and fails the test too.
            ADD_FAILURE() << "built a catalogue";
        } catch (const ContentError& error) {
            // Finding the message at position 0 makes this a prefix test, so the wording after it,
            // such as the parser's own details, may vary.
            EXPECT_EQ(std::string(error.what()).rfind(c.Message, 0), 0u) << error.what();
        }
    }
    // An empty object is accepted for the rewards but refused for the levels, as the second case
    // above shows.
    EXPECT_NO_THROW(GameData(ThreeLevels, R"({})")); // no rewards at all is a valid game
}

TEST_F(GameDataSavingTest, ProgressRoundTripsThroughTheSaveSystem) {
    GameData first(ThreeLevels, Rewards);
    // Starts as the opposite of what is expected, so the check proves that the call wrote it.
    bool isDefault = false;
    saves.LoadState(first, isDefault);
    EXPECT_TRUE(isDefault);
    EXPECT_EQ(Progress(first), "0O 0L 0L ");

    first.LevelDatas[0]->Stars().SetValue(3);
    first.LevelDatas[1]->IsLocked().SetValue(false);
    saves.SaveState(first);
    EXPECT_EQ(
        engine::Prefs::GetString("GameDataSaveId"),
        R"({"States":[{"Stars":3,"Locked":false},{"Stars":0,"Locked":false},{"Stars":0,"Locked":true}]})");

    // A second catalogue with no progress of its own, so what it shows after loading must come
    // from the store.
    GameData second(ThreeLevels, Rewards);
    saves.LoadState(second, isDefault);
    EXPECT_FALSE(isDefault);
    EXPECT_EQ(Progress(second), "3O 0O 0L ");
}

TEST_F(GameDataSavingTest, DamagedSavedProgressIsKeptAsideAndTheFirstStartProgressStored) {
    // Cut off in the middle of "false", like a write that stopped halfway. The text is not valid
    // JSON, so nothing can be salvaged from it.
    const std::string damaged = R"({"States":[{"Stars":3,"Locked":fal)";
    engine::Prefs::SetString("GameDataSaveId", damaged);
    // Has to exist before the load, since that is when the messages are logged.
    engine::LogCapture log;
    GameData data(ThreeLevels, Rewards);
    bool isDefault = false;
    saves.LoadState(data, isDefault);
    EXPECT_TRUE(isDefault);
    EXPECT_TRUE(log.Contains("\"GameDataSaveId\" cannot be read"));
    EXPECT_TRUE(log.Contains("\"GameDataSaveId.unreadable\""));
    EXPECT_EQ(Progress(data), "0O 0L 0L ");
    // The unreadable text is kept unchanged under a second key, so it is not lost when progress is
    // saved again under the first.
    EXPECT_EQ(engine::Prefs::GetString("GameDataSaveId.unreadable"), damaged);
}

// 150 levels of progress with one field of the wrong type: every other level keeps its stars and lock.
TEST_F(GameDataSavingTest, OneDamagedFieldAmongManyLevelsLosesOnlyThatField) {
    std::string levels = R"({"Levels":[)";
    std::string progress = R"({"States":[)";
    for (int i = 0; i < 150; ++i) {
        levels += std::string(i ? "," : "") + R"({"Height":4})";
        // Index 70 gets its stars as a string; its lock stays readable and is expected to load as
        // open.
        progress += std::string(i ? "," : "") +
                    (i == 70 ? R"({"Stars":"3","Locked":false})" : R"({"Stars":3,"Locked":false})");
    }
    levels += "]}";
    progress += "]}";
    engine::Prefs::SetString("GameDataSaveId", progress);
    engine::LogCapture log;
    GameData data(levels, Rewards);
    bool isDefault = true;
    saves.LoadState(data, isDefault);
    // Salvaged progress counts as saved progress. A true here would make the game treat the player
    // as new, although 149 levels are intact.
    EXPECT_FALSE(isDefault);
    for (int i = 0; i < 150; ++i) {
        EXPECT_EQ(data.LevelDatas[i]->Stars().Value(), i == 70 ? 0 : 3) << "level " << i + 1;
        EXPECT_FALSE(data.LevelDatas[i]->IsLocked().Value()) << "level " << i + 1;
    }
    // The log names the field by its zero-based index, so States[70] is level 71 in the messages
    // of the loop above.
    EXPECT_TRUE(log.Contains("States[70].Stars"));
    EXPECT_EQ(engine::Prefs::GetString("GameDataSaveId.unreadable"), progress);
    // The load itself writes the salvaged state back under the main key, where a later load finds
    // a text without the bad field. The full original stays under the second key.
    EXPECT_EQ(engine::Prefs::GetString("GameDataSaveId"), data.GetState())
        << "the salvaged progress is stored";
}
