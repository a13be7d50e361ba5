/*
 * Runs the save manager against real preferences opened in a temporary folder, using two small
 * states that refuse or partly accept their text. A missing key leads to the default without a
 * write. A failed load sets the original text aside under the key plus ".unreadable", then stores
 * what the state now holds, so the next load succeeds. The last test covers the generated install
 * identifier. Prefs is static, so it is opened before and closed after each test.
 */
#include "framework/saving/PrefsSaveManager.h"

#include "common/LogCapture.h"
#include "common/TempFolder.h"
#include "engine/storage/Prefs.h"
#include "framework/saving/SalvagedStateError.h"
#include "framework/saving/SavedInstallIdentifier.h"

#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <stdexcept>

using namespace Framework::Utility;

namespace {

// A state that only accepts texts starting with "ok:", like a record its object cannot parse.
struct PickyState : ISaveState {
    // Differs from both the default and the loaded texts, so a state that was never touched can be
    // told apart.
    std::string Value = "constructed";
    // Counts the calls, which shows that the default is applied once after a failure and not at
    // all after a good load.
    int Defaults = 0;
    std::string SaveIdentifier() const override { return "Picky"; }
    std::string GetState() const override { return "ok:" + Value; }
    void LoadState(const std::string& state) override {
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test. It throws before Value changes.
        if (state.rfind("ok:", 0) != 0) {
            throw std::runtime_error("not a picky record");
        }
        Value = state.substr(3);
    }
    void LoadDefaultState() override {
        Value = "default";
        ++Defaults;
    }
};

class PrefsSaveManagerTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Prefs::Open(_folder.Path()); }
    void TearDown() override { engine::Prefs::Close(); }
    testing_support::TempFolder _folder;
    PrefsSaveManager manager;
};

TEST_F(PrefsSaveManagerTest, SavedStateComesBackAndAMissingKeyGivesTheDefault) {
    PickyState state;
    bool isDefault = false;
    manager.LoadState(state, isDefault);
    EXPECT_TRUE(isDefault);
    EXPECT_EQ(state.Value, "default");
    EXPECT_FALSE(engine::Prefs::HasKey("Picky")) << "loading writes nothing";

    state.Value = "level 3";
    manager.SaveState(state);
    EXPECT_EQ(engine::Prefs::GetString("Picky"), "ok:level 3");

    PickyState again;
    manager.LoadState(again, isDefault);
    EXPECT_FALSE(isDefault);
    EXPECT_EQ(again.Value, "level 3");
    EXPECT_EQ(again.Defaults, 0);
}

TEST_F(PrefsSaveManagerTest, AnUnreadableStateIsKeptAsideAndTheDefaultStoredOverIt) {
    engine::Prefs::SetString("Picky", "{corrupt");
    engine::LogCapture log;
    PickyState state;
    bool isDefault = false;
    manager.LoadState(state, isDefault);
    EXPECT_TRUE(isDefault);
    EXPECT_EQ(state.Value, "default");
    EXPECT_EQ(state.Defaults, 1);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].Level, engine::LogLevel::Error);
    EXPECT_TRUE(
        log.Contains("\"Picky\" cannot be read (not a picky record); kept the text as \"Picky.unreadable\""));
    EXPECT_EQ(engine::Prefs::GetString("Picky.unreadable"), "{corrupt");
    EXPECT_EQ(engine::Prefs::GetString("Picky"), "ok:default") << "the fault is met once";

    log.Clear();
    // The stored text is now "ok:default", which loads normally. The flag is therefore false
    // although the value is the default: it tells how the state was obtained, not what it
    // contains.
    PickyState again;
    manager.LoadState(again, isDefault);
    EXPECT_FALSE(isDefault);
    EXPECT_TRUE(log.Lines().empty());
}

// Applies the part before a '|' and reports the rest as damaged, like a progress list with one bad record.
struct SalvagingState : ISaveState {
    std::string Value = "constructed";
    bool GotDefault = false;
    std::string SaveIdentifier() const override { return "Salvaging"; }
    std::string GetState() const override { return Value; }
    void LoadState(const std::string& state) override {
        auto bar = state.find('|');
        // Assigned before the throw, since the manager keeps what the state holds at that point.
        // "level 9|garbage" gives "level 9"; without a bar, find returns npos and the whole text
        // is taken.
        Value = state.substr(0, bar);
        if (bar != std::string::npos) {
            throw SalvagedStateError("the part after | is damaged");
        }
    }
    void LoadDefaultState() override { GotDefault = true; }
};

TEST_F(PrefsSaveManagerTest, ASalvagedStateKeepsWhatWasReadAndTheWholeTextAside) {
    engine::Prefs::SetString("Salvaging", "level 9|garbage");
    engine::LogCapture log;
    SalvagingState state;
    // Starts as the opposite of the expected result, so a manager that left it unset would be
    // noticed.
    bool isDefault = true;
    manager.LoadState(state, isDefault);
    EXPECT_FALSE(isDefault);
    EXPECT_FALSE(state.GotDefault);
    EXPECT_EQ(state.Value, "level 9");
    EXPECT_TRUE(log.Contains("\"Salvaging\" is partly damaged (the part after | is damaged)"));
    EXPECT_EQ(engine::Prefs::GetString("Salvaging.unreadable"), "level 9|garbage");
    // The stored text is replaced by GetState, which has no bar any more, so the damage is not
    // reported again on the next load.
    EXPECT_EQ(engine::Prefs::GetString("Salvaging"), "level 9");
}

TEST(SavedInstallIdentifierTest, ANewIdentifierIsARandomVersion4Uuid) {
    // The third group starts with the version digit 4, and the fourth with 8, 9, a or b, which
    // carry the variant bits.
    const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        SavedInstallIdentifier id("SavedInstallIdentifier");
        id.LoadDefaultState();
        EXPECT_TRUE(std::regex_match(id.InstallIdentifier(), form)) << id.InstallIdentifier();
        seen.insert(id.GetState());
    }
    EXPECT_EQ(seen.size(), 50u);

    SavedInstallIdentifier id("Key");
    // A loaded text is taken unchanged, with its spaces and without a check of its form, so an
    // identifier once stored stays the same.
    id.LoadState("  kept as it is ");
    EXPECT_EQ(id.InstallIdentifier(), "  kept as it is ");
    EXPECT_EQ(id.SaveIdentifier(), "Key");
}

} // namespace
