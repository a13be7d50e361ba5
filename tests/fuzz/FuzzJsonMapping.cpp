// The JSON mapping every loader is built on: any text reads into a record of every field type or is a
// JsonParseError, and a record that was read is written as a text that reads back to the same record.
#include "FuzzInput.h"
#include "engine/json/Json.h"

#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

namespace {

struct Inner {
    int Count = 0;
    std::vector<std::string> Names;
    static auto JsonFields() {
        return std::tuple{engine::JsonField("Count", &Inner::Count),
                          engine::JsonField("Names", &Inner::Names)};
    }
};

struct Record {
    bool Flag = false;
    std::int64_t Big = 0;
    float Volume = 0;
    double Ratio = 0;
    std::string Title;
    std::vector<int> Counts;
    std::vector<bool> Flags;
    std::vector<Inner> Items;
    static auto JsonFields() {
        return std::tuple{
            engine::JsonField("Flag", &Record::Flag),     engine::JsonField("Big", &Record::Big),
            engine::JsonField("Volume", &Record::Volume), engine::JsonField("Ratio", &Record::Ratio),
            engine::JsonField("Title", &Record::Title),   engine::JsonField("Counts", &Record::Counts),
            engine::JsonField("Flags", &Record::Flags),   engine::JsonField("Items", &Record::Items)};
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Record record;
    try {
        record = engine::Json::FromJson<Record>(fuzzing::Text(data, size));
    } catch (const engine::JsonParseError&) {
        return 0;
    }
    const auto written = engine::Json::ToJson(record);
    try {
        if (engine::Json::ToJson(engine::Json::FromJson<Record>(written)) != written) {
            std::abort();
        }
    } catch (const engine::JsonParseError&) {
        std::abort(); // written, but unreadable
    }
    return 0;
}
