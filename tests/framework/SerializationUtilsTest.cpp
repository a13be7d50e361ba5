/*
 * Checks that a value written to a stream as JSON reads back equal, and that parse and stream
 * errors reach the caller as exceptions.
 */
#include "framework/saving/SerializationUtils.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

using Framework::Utility::SerializationUtils;

namespace {

struct Progress {
    int Stars = 0;
    std::vector<bool> Locked;
    // The order of the fields here sets the order of the keys, which the round trip compares as
    // exact text.
    static auto JsonFields() {
        return std::tuple{engine::JsonField("Stars", &Progress::Stars),
                          engine::JsonField("Locked", &Progress::Locked)};
    }
};

TEST(SerializationUtilsTest, AValueRoundTripsThroughAStream) {
    std::stringstream stream;
    SerializationUtils::SerializeToStream(Progress{3, {false, true}}, stream);
    EXPECT_EQ(stream.str(), R"({"Stars":3,"Locked":[false,true]})");
    auto back = SerializationUtils::DeserializeFromStream<Progress>(stream);
    EXPECT_EQ(back.Stars, 3);
    EXPECT_EQ(back.Locked, (std::vector<bool>{false, true}));
}

TEST(SerializationUtilsTest, FailuresPassToTheCaller) {
    std::stringstream bad(R"({"Stars":"many"})");
    EXPECT_THROW(SerializationUtils::DeserializeFromStream<Progress>(bad), engine::JsonParseError);

    std::stringstream closed;
    // With badbit set the write cannot succeed, and that must surface as an exception instead of
    // silently lost data.
    closed.setstate(std::ios::badbit);
    EXPECT_THROW(SerializationUtils::SerializeToStream(Progress{}, closed), std::ios_base::failure);
}

} // namespace
