/*
 * Pins down the exact results of the time span, date and string helpers. Most tests run a table of
 * inputs through one static function, so a new edge case is usually one more row. The string
 * helpers take UTF-8, yet hashing and counting work on UTF-16 units, which is why the tables mix
 * accented letters, an emoji and stray bytes.
 */
#include "framework/DateTimeExtensions.h"
#include "framework/StringExtensions.h"
#include "framework/TimeSpanExtensions.h"

#include <chrono>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

using namespace Framework::Utility;
using namespace std::chrono_literals;

namespace {

// ---- spans -------------------------------------------------------------------------------------------

struct SpanCase {
    TimeSpan Span;
    // Switches for the units that may appear in the text, in the order ToReadableString takes
    // them.
    bool Seconds, Minutes, Hours, Days;
    const char* Expected;
};

class ReadableSpan : public ::testing::TestWithParam<SpanCase> {};

TEST_P(ReadableSpan, Text) {
    const auto& c = GetParam();
    EXPECT_EQ(TimeSpanExtensions::ToReadableString(c.Span, c.Seconds, c.Minutes, c.Hours, c.Days),
              c.Expected);
}

// A unit that is switched off is dropped, not carried into a smaller one: 1 minute without minutes
// gives "0 seconds", and 26 hours without days gives "2 hours". Zero parts are left out unless
// nothing remains. Just the value 1 is singular, so -90s reads "-1 minutes, -30 seconds".
INSTANTIATE_TEST_SUITE_P(TimeSpanExtensions, ReadableSpan,
                         ::testing::Values(SpanCase{1h + 1min, true, true, true, true, "1 hour, 1 minute"},
                                           SpanCase{61s, true, true, true, true, "1 minute, 1 second"},
                                           SpanCase{72h, true, true, true, true, "3 days"},
                                           SpanCase{24h + 5s, true, true, true, true, "1 day, 5 seconds"},
                                           SpanCase{2h, true, true, true, true, "2 hours"},
                                           SpanCase{500ms, true, true, true, true, "0 seconds"},
                                           SpanCase{1min, true, false, true, true, "0 seconds"},
                                           SpanCase{26h + 3min, true, true, true, false,
                                                    "2 hours, 3 minutes"},
                                           SpanCase{-90s, true, true, true, true, "-1 minutes, -30 seconds"},
                                           SpanCase{-24h, true, true, true, true, "-1 days"},
                                           SpanCase{0s, true, true, true, true, "0 seconds"}));

TEST(TimeSpanExtensions, AgeRoundsYearsHalfAwayFromZero) {
    using days = std::chrono::days;
    // 365 / 365.25 is about 0.999 and rounds up to 1, while 182 / 365.25 is about 0.498 and rounds
    // down to 0.
    EXPECT_EQ(TimeSpanExtensions::ToReadableAgeString(days(365)), "1");
    EXPECT_EQ(TimeSpanExtensions::ToReadableAgeString(days(548)), "2") << "548 / 365.25 is just over 1.5";
    EXPECT_EQ(TimeSpanExtensions::ToReadableAgeString(days(182)), "0");
    EXPECT_EQ(TimeSpanExtensions::ToReadableAgeString(days(7305) + 23h), "20") << "whole days only";
}

// ---- dates -------------------------------------------------------------------------------------------

TEST(DateTimeExtensions, UnixMillisecondsTruncateTowardZeroAtFaceValue) {
    using namespace std::chrono;
    EXPECT_EQ(DateTimeExtensions::ToUnixMilliseconds(sys_days{1970y / January / 2}), 86'400'000);
    EXPECT_EQ(DateTimeExtensions::ToUnixMilliseconds(local_days{1970y / January / 2}), 86'400'000)
        << "a local time is read at face value";
    // -1.5 ms becomes -1; rounding down would give -2.
    EXPECT_EQ(DateTimeExtensions::ToUnixMilliseconds(sys_time<microseconds>(-1500us)), -1);
    EXPECT_EQ(DateTimeExtensions::ToUnixMilliseconds(sys_time<microseconds>(1999us)), 1);
    EXPECT_EQ(DateTimeExtensions::FromUnixMilliseconds(1'700'000'000'123),
              sys_days{2023y / November / 14} + 22h + 13min + 20s + 123ms);
}

// ---- strings -----------------------------------------------------------------------------------------

TEST(StringExtensions, HashesOfKnownTexts) {
    struct Case {
        const char* Text;
        std::int32_t Int32;
        std::int64_t Int64;
    };
    // The hash starts at 23 and takes hash * 31 + unit for each UTF-16 unit: "a" gives 23 * 31 +
    // 97 = 810. The emoji is the two units 55357 and 56832, so (713 + 55357) * 31 + 56832 =
    // 1795002. The 32-bit result is the same sum wrapped, which is why "Pairpath" turns negative
    // there while its 64-bit hash does not.
    for (const auto& c :
         {Case{"", 23, 23}, Case{"a", 810, 810}, Case{"Pairpath", -1922554058, 21906705622838},
          Case{"The quick brown fox jumps over the lazy dog", 1592415452, 1750344104088851676},
          Case{"\xC3\xA9", 946, 946}, Case{"\xF0\x9F\x98\x80", 1795002, 1795002}}) {
        EXPECT_EQ(StringExtensions::GetInt32Hash(c.Text), c.Int32) << c.Text;
        EXPECT_EQ(StringExtensions::GetInt64Hash(c.Text), c.Int64) << c.Text;
    }
}

TEST(StringExtensions, CountsAreInUtf16Units) {
    // A missing text counts as zero instead of failing.
    EXPECT_EQ(StringExtensions::CountCharacter(std::nullopt, u'a'), 0);
    EXPECT_EQ(StringExtensions::CountCharacter("banana", u'a'), 3);
    // The accented letter is two bytes in UTF-8 but one UTF-16 unit, so it is matched as a single
    // character.
    EXPECT_EQ(StringExtensions::CountCharacter("\xC3\xA9t\xC3\xA9", u'\u00E9'), 2);
    EXPECT_EQ(StringExtensions::CountCharsNoSpaces("a b \xF0\x9F\x98\x80 "), 4) << "the emoji is two units";
    EXPECT_EQ(StringExtensions::CountCharsNoSpaces("\xFF\xFE"), 2) << "each stray byte counts once";
}

TEST(StringExtensions, ResourcePathBecomesTheBareFileName) {
    struct Case {
        const char* Path;
        bool Found;
        const char* Result;
    };
    // Both slash styles work, and just the last extension is cut, so x.tar.gz gives "x.tar".
    // Without an assets folder the result is false and the path stays as it was.
    for (const auto& c :
         {Case{"game/assets/pictures/fruit/apple.png", true, "apple"},
          Case{"assets/levels.json", true, "levels"}, Case{"a/assets/old/assets/x.tar.gz", true, "x.tar"},
          Case{"assets\\sounds\\pop.wav", true, "pop"},
          Case{"pictures/apple.png", false, "pictures/apple.png"}}) {
        // The function rewrites its argument in place, so it gets a copy and c.Path remains for
        // the message.
        std::string path = c.Path;
        EXPECT_EQ(StringExtensions::GetResourceFormatedPath(path), c.Found) << c.Path;
        EXPECT_EQ(path, c.Result);
    }
}

TEST(StringExtensions, Base64RoundTripsUtf8AndRefusesOtherText) {
    // The text is 13 bytes in UTF-8, four groups of three and one byte over, hence the two padding
    // signs.
    EXPECT_EQ(StringExtensions::Base64Encode("h\xC3\xA9llo w\xC3\xB6rld"), "aMOpbGxvIHfDtnJsZA==");
    EXPECT_EQ(StringExtensions::Base64Encode("ab"), "YWI=");
    EXPECT_EQ(StringExtensions::Base64Encode(""), "");
    // A line break inside the encoded text is skipped.
    EXPECT_EQ(StringExtensions::Base64Decode("aMOpbGxv\nIHfDtnJsZA=="), "h\xC3\xA9llo w\xC3\xB6rld");
    EXPECT_EQ(StringExtensions::Base64Decode("YWI="), "ab");
    // In order: a length that is no multiple of four, padding in the middle, a character outside
    // the alphabet, and a single data character, whose 6 bits cannot fill a byte.
    for (const char* bad : {"YWI", "Y=I=", "YW!=", "Y==="}) {
        EXPECT_THROW(StringExtensions::Base64Decode(bad), std::runtime_error) << bad;
    }
    try {
        // Unlike the counters, a missing text is an error here, and the message is exactly the
        // argument's name.
        StringExtensions::Base64Encode(std::nullopt);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "plainText");
    }
    try {
        StringExtensions::Base64Decode(std::nullopt);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "base64EncodedData");
    }
}

TEST(StringExtensions, OnlyBareMailAddressesAreValid) {
    // Quoted local parts, bracketed address literals, hosts without a dot and non-ASCII letters
    // are accepted.
    for (const char* good : {"player@example.com", "first.last+tag@mail.example.co.uk", "me@localhost",
                             "\"odd name\"@example.com", "x@[192.168.0.1]", "j\xC3\xBCrgen@example.de"}) {
        EXPECT_TRUE(StringExtensions::IsValidEmailFormat(good)) << good;
    }
    // Display names, angle brackets and outer blanks are refused even around a good address, so
    // callers must trim input first.
    for (const char* bad : {"", "player.example.com", "Player <player@example.com>", "<player@example.com>",
                            " player@example.com", "player@example.com ", "@example.com", "player@",
                            "a..b@example.com", ".a@example.com", "a@b@example.com", "a@example..com"}) {
        EXPECT_FALSE(StringExtensions::IsValidEmailFormat(bad)) << bad;
    }
}

} // namespace
