/*
 * Checks how saved language records are parsed and how a language change reaches localized texts,
 * listeners and the save system. The fixture holds two texts, a recording save system and a
 * journal of strings; handlers append to the journal, so one vector comparison proves both which
 * events were raised and in what order. A system is constructed with its texts, enabled to apply
 * its language, and given a SaveSystem before a load. Loads take their record from saves.Stored,
 * while saves.Writes shows what was written back.
 */
#include "framework/localization/ScriptableLocalizationSystem.h"

#include "FrameworkTestSupport.h"
#include "framework/saving/SalvagedStateError.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Framework::Utility;
using framework_testing::RecordingSaveSystem;
using Entry = LocalizedScriptableString::ValueEntry;

namespace {

// Records are looked up and written under this exact text, so changing it in the system would
// leave existing saves unfound.
constexpr const char* Key = "ScriptableLocalizationSystemSaveId";

TEST(LanguageCodeTest, SavedRecordsParseAsNamesOrNumbers) {
    struct Case {
        const char* Text;
        bool Accepted;
        int Language;
    };
    // Surrounding blanks are trimmed and names must match in case. Whole numbers pass even when no
    // language has that name, as with 99, but 99999999999 does not fit a 32-bit int.
    const Case cases[] = {
        {"English", true, 10},     {"  French\t", true, 14}, {"ChineseTraditional", true, 41},
        {"Unknown", true, 42},     {"10", true, 10},         {"+15", true, 15},
        {"-3", true, -3},          {"99", true, 99},         {"english", false, 0},
        {"ENGLISH", false, 0},     {"", false, 0},           {"  ", false, 0},
        {"1.5", false, 0},         {"10 apples", false, 0},  {"English,French", false, 0},
        {"99999999999", false, 0},
    };
    for (const auto& c : cases) {
        // No case expects -1000, so finding it afterwards proves that a rejected text leaves the
        // output untouched.
        auto language = static_cast<LanguageCode>(-1000);
        EXPECT_EQ(TryParseLanguageCode(c.Text, language), c.Accepted) << '"' << c.Text << '"';
        EXPECT_EQ(static_cast<int>(language), c.Accepted ? c.Language : -1000) << '"' << c.Text << '"';
    }
    EXPECT_EQ(LanguageCodeName(LanguageCode::English), "English");
    EXPECT_EQ(LanguageCodeName(static_cast<LanguageCode>(99)), "99");
}

class LocalizationTest : public ::testing::Test {
protected:
    LocalizedScriptableString Make(std::string fallback, std::vector<Entry> translations) {
        LocalizedScriptableString text(fallback, fallback, false);
        text.Translations = std::move(translations);
        return text;
    }
    // The tag is captured by value because the handler runs after this call has returned.
    void Journal(LocalizedScriptableString& text, std::string tag) {
        text.ValueChanged.Add(
            [this, tag](IObservableValue<std::string>& v) { journal.push_back(tag + "=" + v.Value()); });
    }

    LocalizedScriptableString play = Make("Play", {{LanguageCode::English, "Play!"},
                                                   {LanguageCode::French, "Jouer"},
                                                   {LanguageCode::French, "Second French"}});
    LocalizedScriptableString next = Make("Next", {{LanguageCode::German, "Weiter"}});
    RecordingSaveSystem saves;
    std::vector<std::string> journal;
};

TEST_F(LocalizationTest, ChangingTheLanguageUpdatesTextsThenRaisesThenSaves) {
    // The null in the list must be tolerated both when enabling and when the language changes.
    ScriptableLocalizationSystem system({&play, nullptr, &next}, LanguageCode::Unknown);
    system.SaveSystem = &saves;
    system.Enable();
    // Attached after Enable, so nothing raised while enabling gets into the journal.
    Journal(play, "play");
    Journal(next, "next");
    system.LanguageChanged.Add([this](ILocalizationSystem& s) {
        // The write count is sampled inside the handler: 0 here but 1 after the call shows that
        // saving follows the event.
        journal.push_back("changed " + LanguageCodeName(s.Language()) +
                          " saves=" + std::to_string(saves.Writes.size()));
    });

    system.SetLanguage(LanguageCode::French);
    // The text next has no French entry, so its value stays "Next" and it adds nothing to the
    // journal.
    EXPECT_EQ(journal, (std::vector<std::string>{"play=Jouer", "changed French saves=0"}))
        << "first French entry wins";
    ASSERT_EQ(saves.Writes.size(), 1u);
    EXPECT_EQ(saves.Writes[0], (std::pair<std::string, std::string>{Key, "French"}));

    journal.clear();
    system.SetLanguage(LanguageCode::French);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(saves.Writes.size(), 1u);

    system.SetLanguage(LanguageCode::German);
    // With no German entry, play returns to its fallback. The count saves=1 is the earlier French
    // write, as the German one is still to come.
    EXPECT_EQ(journal, (std::vector<std::string>{"play=Play", "next=Weiter", "changed German saves=1"}));
}

TEST_F(LocalizationTest, AStoredEnglishRecordShowsTheEnglishEntryFromTheStart) {
    ScriptableLocalizationSystem system({&play}, LanguageCode::Unknown);
    system.Enable();
    EXPECT_EQ(play.Value(), "Play");
    saves.Stored[Key] = "English";
    system.SaveSystem = &saves;
    system.LoadFromSaveSystem();
    EXPECT_EQ(system.Language(), LanguageCode::English);
    EXPECT_EQ(play.Value(), "Play!");
}

TEST_F(LocalizationTest, EnablingAppliesTheAuthoredLanguage) {
    ScriptableLocalizationSystem system({&play}, LanguageCode::French);
    // Construction alone leaves the fallback showing; the language is applied by Enable.
    EXPECT_EQ(play.Value(), "Play");
    system.Enable();
    EXPECT_EQ(play.Value(), "Jouer");
}

TEST_F(LocalizationTest, ALowerCaseRecordIsRejectedAndTheAuthoredLanguageStays) {
    ScriptableLocalizationSystem system({&play}, LanguageCode::French);
    system.Enable();
    system.SaveSystem = &saves;
    saves.Stored[Key] = "english";
    EXPECT_THROW(system.LoadFromSaveSystem(), SalvagedStateError) << "the save system keeps the text aside";
    EXPECT_EQ(system.Language(), LanguageCode::French);
    EXPECT_EQ(play.Value(), "Jouer");
    // A failed load must not write, or the current language would replace the unreadable record.
    EXPECT_TRUE(saves.Writes.empty());

    saves.Stored[Key] = "15"; // a number is a language too
    system.LoadFromSaveSystem();
    EXPECT_EQ(system.Language(), LanguageCode::German);
}

TEST_F(LocalizationTest, FirstRunFallsBackToUnknownAndSavesOnlyWhenThatIsAChange) {
    ScriptableLocalizationSystem authoredFrench({&play}, LanguageCode::French);
    authoredFrench.Enable();
    authoredFrench.SaveSystem = &saves;
    authoredFrench.LoadFromSaveSystem(); // nothing stored
    // A missing record does not keep the authored French: the language becomes Unknown, and since
    // that differs from French it is written.
    EXPECT_EQ(authoredFrench.Language(), LanguageCode::Unknown);
    EXPECT_EQ(play.Value(), "Play");
    ASSERT_EQ(saves.Writes.size(), 1u);
    EXPECT_EQ(saves.Writes[0].second, "Unknown");

    RecordingSaveSystem fresh;
    ScriptableLocalizationSystem authoredUnknown({&next}, LanguageCode::Unknown);
    authoredUnknown.Enable();
    authoredUnknown.SaveSystem = &fresh;
    authoredUnknown.LoadFromSaveSystem();
    // Going from Unknown to Unknown is no change, so nothing is written.
    EXPECT_TRUE(fresh.Writes.empty());
    EXPECT_EQ(authoredUnknown.GetState(), "Unknown");
}

TEST_F(LocalizationTest, TranslationLookupTakesTheFirstEntryAndMissesWithAnEmptyText) {
    // Starts non-empty so that the miss below can be seen to clear it.
    std::string value = "stale";
    EXPECT_TRUE(play.GetTranslation(LanguageCode::French, value));
    EXPECT_EQ(value, "Jouer");
    EXPECT_FALSE(play.GetTranslation(LanguageCode::Spanish, value));
    EXPECT_EQ(value, "");
}

} // namespace
