/*
 * Turns C++ records into JSON text with Json::ToJson and back with Json::FromJson, and pins down
 * both the exact text and the errors. Each record lists its fields in a static JsonFields() tuple
 * that pairs a name with a member pointer, and records nest, also inside vectors. Reading starts
 * from a constructed record and overwrites the fields found in the text, so defaults matter. Text
 * that doesn't fit throws JsonParseError, which carries the path of the field at fault.
 */
#include "engine/json/Json.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using engine::Json;
using engine::JsonField;
using engine::JsonParseError;

namespace {

// Written and read as its number, so the values are part of the text format: "Type":2 reads as
// Star, and Diffuse is written as 3.
enum class Prize { Hint = 0, Shuffle = 1, Star = 2, Diffuse = 3 };

struct Prizes {
    Prize Type = Prize::Hint;
    int Amount = 0;
    // The order of this tuple is the order of the written text, Type before Amount.
    static auto JsonFields() {
        return std::tuple{JsonField("Type", &Prizes::Type), JsonField("Amount", &Prizes::Amount)};
    }
};

struct Stage {
    std::vector<Prizes> Rewards;
    // The default isn't zero, so a test can tell a field kept from construction from one that was
    // reset.
    int Seconds = 200;
    int Height = 0;
    static auto JsonFields() {
        return std::tuple{JsonField("Rewards", &Stage::Rewards), JsonField("Seconds", &Stage::Seconds),
                          JsonField("Height", &Stage::Height)};
    }
};

struct Progress {
    int Stars = 0;
    bool Locked = false;
    static auto JsonFields() {
        return std::tuple{JsonField("Stars", &Progress::Stars), JsonField("Locked", &Progress::Locked)};
    }
};

struct Progresses {
    std::vector<Progress> States;
    static auto JsonFields() { return std::tuple{JsonField("States", &Progresses::States)}; }
};

// Every other kind of field in one record, with constructed values that differ from a type's zero.
struct Everything {
    float Volume = 0.75f;
    double Ratio = 0.5;
    std::string Title = "untitled";
    std::vector<int> Counts = {1, 2};
    std::vector<std::string> Names;
    std::vector<bool> Flags;
    // Both values differ from those of a plain Progress, so a partly given nested object shows
    // whether the rest of it was kept.
    Progress Nested{4, true};
    std::int64_t Big = 0;
    static auto JsonFields() {
        return std::tuple{JsonField("Volume", &Everything::Volume), JsonField("Ratio", &Everything::Ratio),
                          JsonField("Title", &Everything::Title),   JsonField("Counts", &Everything::Counts),
                          JsonField("Names", &Everything::Names),   JsonField("Flags", &Everything::Flags),
                          JsonField("Nested", &Everything::Nested), JsonField("Big", &Everything::Big)};
    }
};

} // namespace

TEST(Json, WritesFieldsInDeclarationOrderWithoutWhitespace) {
    Progresses progress{{{3, false}, {0, false}}};
    EXPECT_EQ(Json::ToJson(progress),
              R"({"States":[{"Stars":3,"Locked":false},{"Stars":0,"Locked":false}]})");
    EXPECT_EQ(Json::ToJson(Progresses{}), R"({"States":[]})");

    Everything everything;
    // The quote, the newline and the backslash must come out escaped, while the check mark stays
    // as it is. The expected text is a raw string, so its backslashes stand for themselves.
    everything.Title = "say \"hi\"\n\\ ✓";
    everything.Flags = {true, false};
    // This is -(2^53 + 1), which a double can't hold. A writer going through double would end it
    // in 992 instead of 993.
    everything.Big = -9007199254740993;
    EXPECT_EQ(Json::ToJson(everything),
              R"({"Volume":0.75,"Ratio":0.5,"Title":"say \"hi\"\n\\ ✓","Counts":[1,2],"Names":[],)"
              R"("Flags":[true,false],"Nested":{"Stars":4,"Locked":true},"Big":-9007199254740993})");
}

TEST(Json, ReadsKnownFieldsAndKeepsConstructedValuesForMissingOnes) {
    // The unknown object and the unknown null are skipped without an error. Seconds is absent and
    // stays 200, and the second reward has no Amount and stays at 0.
    auto stage = Json::FromJson<Stage>(
        R"({"Height":6,"Unknown":{"deep":[1,2,3]},"Rewards":[{"Type":2,"Amount":3},{"Type":1}],"extra":null})");
    EXPECT_EQ(stage.Height, 6);
    EXPECT_EQ(stage.Seconds, 200);
    ASSERT_EQ(stage.Rewards.size(), 2u);
    EXPECT_EQ(stage.Rewards[0].Type, Prize::Star);
    EXPECT_EQ(stage.Rewards[0].Amount, 3);
    EXPECT_EQ(stage.Rewards[1].Type, Prize::Shuffle);
    EXPECT_EQ(stage.Rewards[1].Amount, 0);

    // A nested object is read into the constructed one and doesn't replace it: Stars goes from 4
    // to 9 while Locked stays true.
    auto kept = Json::FromJson<Everything>(R"({"Nested":{"Stars":9}})");
    EXPECT_EQ(kept.Nested.Stars, 9);
    EXPECT_TRUE(kept.Nested.Locked);
    EXPECT_EQ(kept.Title, "untitled");
    EXPECT_EQ(kept.Counts, (std::vector<int>{1, 2}));
}

TEST(Json, EveryFieldKindRoundTrips) {
    Everything original;
    original.Volume = 0.1f;
    // A third has no finite decimal form, so this comes back equal only if enough digits are
    // written.
    original.Ratio = 1.0 / 3.0;
    original.Title = "Ünïcödé \t tab";
    original.Counts = {-1, 0, 2147483647};
    original.Names = {"a", ""};
    original.Flags = {false, true, true};
    original.Nested = {7, false};
    original.Big = 1LL << 60;
    auto text = Json::ToJson(original);
    auto copy = Json::FromJson<Everything>(text);
    EXPECT_EQ(copy.Volume, original.Volume);
    EXPECT_EQ(copy.Ratio, original.Ratio);
    EXPECT_EQ(copy.Title, original.Title);
    EXPECT_EQ(copy.Counts, original.Counts);
    EXPECT_EQ(copy.Names, original.Names);
    EXPECT_EQ(copy.Flags, original.Flags);
    EXPECT_EQ(copy.Nested.Stars, 7);
    EXPECT_EQ(copy.Big, original.Big);
    // Comparing the texts also covers what isn't compared above, such as Nested.Locked.
    EXPECT_EQ(Json::ToJson(copy), text);
    // The float must be written with its own short digits. Widened to a double first, 0.1f would
    // show up as 0.10000000149011612.
    EXPECT_NE(text.find("\"Volume\":0.1,"), std::string::npos) << text;
}

TEST(Json, BadTextIsAParseErrorNamingTheField) {
    struct Case {
        const char* Text;
        const char* Field; // "" for the text as a whole
        const char* Says;
    };
    // A field's path joins names with dots and counts array items from 0, so the second reward's
    // amount is Rewards[1].Amount. The height of 3000000000 is a proper integer but exceeds the
    // int limit of 2147483647.
    const Case cases[] = {
        {"not json", "", "Not valid JSON"},
        {R"({"Height":6,)", "", "Not valid JSON"},
        {"[1,2]", "", "should be an object, not an array"},
        {R"({"Seconds":"200"})", "Seconds", "should be an integer, not a string"},
        {R"({"Seconds":1.5})", "Seconds", "should be an integer, not the number 1.5"},
        {R"({"Seconds":true})", "Seconds", "should be an integer, not a boolean"},
        {R"({"Seconds":null})", "Seconds", "should be an integer, not a null"},
        {R"({"Height":3000000000})", "Height", "out of range"},
        {R"({"Rewards":{}})", "Rewards", "should be an array, not an object"},
        {R"({"Rewards":[{"Type":1},{"Amount":"x"}]})", "Rewards[1].Amount", "should be an integer"},
        {R"({"Rewards":[7]})", "Rewards[0]", "should be an object, not the integer 7"},
        // Numbers beyond a double stop the parser itself, which still names the field it was in.
        {R"({"Seconds":1e400})", "Seconds", "number overflow parsing '1e400'"},
        {R"({"Rewards":[{"Type":1},{"Amount":-1e400}]})", "Rewards[1].Amount", "number overflow"},
        {R"({"Rewards":[{"Type":1},)", "Rewards[1]", "Not valid JSON"},
    };
    for (const auto& c : cases) {
        try {
            Json::FromJson<Stage>(c.Text);
            // Reached when nothing was thrown. It records the failure without throwing, so the
            // remaining cases still run.
            ADD_FAILURE() << "accepted " << c.Text;
        } catch (const JsonParseError& error) {
            EXPECT_EQ(error.Field(), c.Field) << c.Text;
            std::string message = error.what();
            EXPECT_NE(message.find(c.Says), std::string::npos) << message;
            // With an empty path there is no field to name, so the quoted name is looked for just
            // in the other cases.
            if (*c.Field) {
                EXPECT_NE(message.find(std::string("\"") + c.Field + "\""), std::string::npos) << message;
            }
        }
    }
}

// A float field can't hold 4e66: it would read as infinity and be written as a text no reader takes.
TEST(Json, NumbersBeyondAFloatAreRefusedAndWhatIsWrittenAlwaysReadsBack) {
    try {
        // The largest float is about 3.4e38, so 4e66 has to be refused here, while the same number
        // fits the double field below.
        Json::FromJson<Everything>(R"({"Volume":4e66})");
        ADD_FAILURE() << "read 4e66 into a float";
    } catch (const JsonParseError& error) {
        EXPECT_EQ(error.Field(), "Volume");
        EXPECT_NE(std::string(error.what()).find("out of range"), std::string::npos) << error.what();
    }
    EXPECT_EQ(Json::FromJson<Everything>(R"({"Ratio":4e66})").Ratio, 4e66) << "a double holds it";

    Everything odd;
    // JSON has no notation for infinity or NaN. The writer puts the largest float and 0 in their
    // place, so the text can be read back, though the values change.
    odd.Volume = std::numeric_limits<float>::infinity();
    odd.Ratio = std::nan("");
    auto back = Json::FromJson<Everything>(Json::ToJson(odd));
    EXPECT_EQ(back.Volume, std::numeric_limits<float>::max());
    EXPECT_EQ(back.Ratio, 0.0);
}

TEST(Json, NumberKindsAreCheckedPerField) {
    // A tool that writes every number as a double still gives integers; floats take integers as well.
    auto stage = Json::FromJson<Stage>(R"({"Height":6.0})");
    EXPECT_EQ(stage.Height, 6);
    auto everything = Json::FromJson<Everything>(R"({"Volume":1,"Ratio":-2})");
    EXPECT_EQ(everything.Volume, 1.0f);
    EXPECT_EQ(everything.Ratio, -2.0);
    EXPECT_EQ(Json::ToJson(Prizes{Prize::Diffuse, 1}), R"({"Type":3,"Amount":1})");
    // No conversion between kinds: 1 is not accepted as true, nor 5 as a string.
    EXPECT_THROW(Json::FromJson<Everything>(R"({"Flags":[1]})"), JsonParseError);
    EXPECT_THROW(Json::FromJson<Everything>(R"({"Title":5})"), JsonParseError);
}
