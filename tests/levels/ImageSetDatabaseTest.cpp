/*
 * Checks how on/off choices for image sets are read, changed and written back. A stored entry
 * decides a set's state, and a set without one falls back to its exclusive flag. Choices come in
 * as JSON, either handed straight to LoadState or placed under the preference key that the save
 * manager reads. The outcome is then compared as active indices or as the JSON from GetState or
 * the store, so both the order of entries and their values matter.
 */
#include "levels/ImageSetDatabase.h"

#include "common/LogCapture.h"
#include "common/TempFolder.h"
#include "engine/storage/Prefs.h"
#include "framework/saving/PrefsSaveManager.h"

#include <gtest/gtest.h>

using pairpath::ImageSet;
using pairpath::ImageSetDatabase;

namespace {

std::shared_ptr<ImageSet> MakeSet(int index, bool exclusive) {
    return std::make_shared<ImageSet>(index, "set " + std::to_string(index), exclusive,
                                      engine::Color::White(), std::vector<std::string>{"p/0", "p/1"});
}

// Keeps the order in which the database yields the sets, so comparing the result checks order as
// well as membership.
std::vector<int> ActiveIndices(const ImageSetDatabase& database) {
    std::vector<int> indices;
    for (const auto& set : database.GetActiveSets())
        indices.push_back(set->Index);
    return indices;
}

// Sets 0 and 1 ordinary, 2 exclusive, saved through the real save system in the test's own folder.
class ImageSetDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Prefs::Open(_folder.Path()); }
    // Runs before the fixture's members are destroyed, so the store is closed while its folder
    // still exists.
    void TearDown() override { engine::Prefs::Close(); }
    const ImageSet& Set(int i) const { return *database.ImageSets()[static_cast<std::size_t>(i)]; }

    testing_support::TempFolder _folder;
    Framework::Utility::PrefsSaveManager saves;
    ImageSetDatabase database{{MakeSet(0, false), MakeSet(1, false), MakeSet(2, true)}};
};

} // namespace

TEST_F(ImageSetDatabaseTest, WithoutSavedChoicesOrdinarySetsAreOnAndExclusiveOnesOff) {
    EXPECT_EQ(ActiveIndices(database), (std::vector<int>{0, 1}));
    EXPECT_EQ(database.GetActiveSetsCount(), 2);
    // Starts as the opposite of the expected value: the call has to write the rule's answer even
    // though it returns false.
    bool state = true;
    EXPECT_FALSE(database.TryGetImageSetState(Set(0), state, nullptr)); // no entry yet, only the rule
    EXPECT_FALSE(state);
}

TEST_F(ImageSetDatabaseTest, SwitchingTheExclusiveSetOnStoresAllThreeEntriesAtOnce) {
    saves.LoadState(database); // nothing stored: the default entries
    database.SetImageSetState(Set(2), true, &saves);
    // The load supplied true, true, false for the three sets; the switch changes only the last,
    // and the whole list is written.
    EXPECT_EQ(engine::Prefs::GetString("ImageSetSaveKey"), R"({"Ids":[0,1,2],"States":[true,true,true]})");
    EXPECT_EQ(ActiveIndices(database), (std::vector<int>{0, 1, 2}));
}

TEST_F(ImageSetDatabaseTest, TheActiveSetsFollowChoicesMadeWhileTheSequenceIsHeld) {
    // The sequence is evaluated when it is walked, not here, so set 0, switched off on the next
    // line, is missing from the loop below.
    auto active = database.GetActiveSets();
    database.SetImageSetState(Set(0), false, nullptr);
    std::vector<int> indices;
    for (const auto& set : active)
        indices.push_back(set->Index);
    EXPECT_EQ(indices, (std::vector<int>{1}));
}

TEST_F(ImageSetDatabaseTest, ChoicesAreReloadedThroughTheSaveSystemBeforeTheyAreRead) {
    engine::Prefs::SetString("ImageSetSaveKey", R"({"Ids":[1,2,1],"States":[true,true,false]})");
    bool state = true;
    // Passing the save manager makes the call load the stored text first; this database has loaded
    // nothing until now.
    EXPECT_TRUE(database.TryGetImageSetState(Set(1), state, &saves));
    EXPECT_FALSE(state);                                          // the later duplicate wins
    EXPECT_EQ(ActiveIndices(database), (std::vector<int>{0, 2})); // set 0 has no entry: ordinary, so on
    EXPECT_EQ(database.GetState(), R"({"Ids":[1,2],"States":[false,true]})");
}

TEST_F(ImageSetDatabaseTest, DefaultsKeepEntriesOfSetsTheDatabaseDoesNotHave) {
    database.LoadState(R"({"Ids":[7,0],"States":[true,false]})");
    // Id 7 keeps its entry and its place, id 0 goes from false back to true, and the missing ids 1
    // and 2 are appended with their defaults.
    database.LoadDefaultState();
    EXPECT_EQ(database.GetState(), R"({"Ids":[7,0,1,2],"States":[true,true,true,false]})");
}

TEST_F(ImageSetDatabaseTest, ALaterDuplicateIdWinsAndKeepsTheFirstPlace) {
    database.LoadState(R"({"Ids":[2,0,2,1],"States":[true,true,false,false]})");
    EXPECT_EQ(database.GetState(), R"({"Ids":[2,0,1],"States":[false,true,false]})");
    database.LoadState(R"({"Ids":[1],"States":[true]})"); // replaces every choice
    EXPECT_EQ(database.GetState(), R"({"Ids":[1],"States":[true]})");
}

TEST_F(ImageSetDatabaseTest, FewerStatesThanIdsIsUnreadableAndFallsBackToTheDefaultsWithAnError) {
    engine::Prefs::SetString("ImageSetSaveKey", R"({"Ids":[0,1,2],"States":[false,true]})");
    engine::LogCapture log;
    saves.LoadState(database);
    EXPECT_TRUE(log.Contains("ImageSetSaveKey has 3 Ids but only 2 States"));
    // Id 0 is on although its stored state was false: a text that doesn't match up is dropped
    // whole, not used in part.
    EXPECT_EQ(database.GetState(), R"({"Ids":[0,1,2],"States":[true,true,false]})");

    // Broken JSON goes the same way.
    engine::Prefs::SetString("ImageSetSaveKey", R"({"Ids":[0],"States":[tru)");
    saves.LoadState(database);
    // The capture spans both loads, so two means one message for each unreadable text.
    EXPECT_EQ(log.Count("ImageSetSaveKey"), 2);
    EXPECT_EQ(ActiveIndices(database), (std::vector<int>{0, 1}));
}
