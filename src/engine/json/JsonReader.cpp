/*
 * Parses a text once into a JSON tree and hands out nodes that point into it; callers walk the
 * tree, and each typed read checks the stored type before converting. The field path in an error
 * comes from one of two trackers. During parsing it is rebuilt from the parser's events, as no
 * caller has a path yet; afterwards it comes from the Path chain the caller passes in. Either way
 * the failure leaves as a JsonParseError.
 */
#include "engine/json/JsonReader.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {
namespace {

using nlohmann::json;

// Undoes the type erasure that keeps the JSON library out of the header. The cast holds because a
// Node is built only from the address of a json value: the root, a member or an element.
const json& Value(const void* value) {
    return *static_cast<const json*>(value);
}

// Numbers are shown with their value and other types by name only, so a long string or a whole
// object is not copied into the message.
std::string Describe(const json& value) {
    if (value.is_number_integer()) {
        return "the integer " + value.dump();
    }
    if (value.is_number_float()) {
        return "the number " + value.dump();
    }
    if (value.is_boolean()) {
        return "a boolean";
    }
    return std::string(value.is_object() || value.is_array() ? "an " : "a ") + value.type_name();
}

// An integer read that meets a string gives: Field "Levels[2].Height" should be an integer, not a
// string.
[[noreturn]] void Mismatch(const JsonReader::Path& path, std::string_view expected, const json& value) {
    auto field = path.Text();
    auto subject = field.empty() ? std::string("The JSON text") : "Field \"" + field + "\"";
    throw JsonParseError(subject + " should be " + std::string(expected) + ", not " + Describe(value), field);
}

// Where the parser is, followed from its events, so that a text it rejects can name the field it was in:
// the open objects by their current key and the open arrays by the element being read.
class ParsePosition {
public:
    bool Event(json::parse_event_t event, const json& parsed) {
        switch (event) {
        case json::parse_event_t::object_start:
        case json::parse_event_t::array_start:
            BeginValue();
            _open.push_back(Frame{event == json::parse_event_t::array_start});
            break;
        case json::parse_event_t::key:
            _open.back().Key = parsed.get<std::string>();
            _open.back().KeyOpen = true;
            break;
        case json::parse_event_t::object_end:
        case json::parse_event_t::array_end:
            // Pop first: the frame then on top is the parent, and it is the parent's key that this
            // object or array completes.
            _open.pop_back();
            EndValue();
            break;
        case json::parse_event_t::value:
            BeginValue();
            EndValue();
            break;
        }
        // The parser drops a value when its callback returns false; this one only watches, so the
        // tree stays whole.
        return true;
    }

    // "Levels[2].Height". Innermost, an array names the element after the last one read, and an object
    // names its key only while that key's value is being read.
    std::string Text() const {
        std::string text;
        // In {"Levels":[{},{},{"Height":x the frames are the key Levels, an array at Index 2 and
        // the open key Height, giving "Levels[2].Height". In [7,8,x the array is innermost at
        // Index 1, so 1 + 1 names the element that failed.
        for (std::size_t i = 0; i < _open.size(); ++i) {
            const auto& frame = _open[i];
            bool innermost = i + 1 == _open.size();
            if (frame.IsArray) {
                auto index = innermost ? (frame.HasElement ? frame.Index + 1 : 0) : frame.Index;
                text += "[" + std::to_string(index) + "]";
            } else if (!frame.Key.empty() && (frame.KeyOpen || !innermost)) {
                text += (text.empty() ? "" : ".") + frame.Key;
            }
        }
        return text;
    }

private:
    struct Frame {
        bool IsArray = false;
        std::size_t Index = 0;
        bool HasElement = false;
        std::string Key;
        bool KeyOpen = false; // the key's value is not read yet
    };

    void BeginValue() {
        if (_open.empty() || !_open.back().IsArray) {
            return;
        }
        auto& frame = _open.back();
        // The first element keeps Index 0 and later ones advance it; HasElement tells an array
        // with nothing read from one whose element 0 has begun.
        frame.Index += frame.HasElement ? 1 : 0;
        frame.HasElement = true;
    }

    void EndValue() {
        if (!_open.empty() && !_open.back().IsArray) {
            _open.back().KeyOpen = false;
        }
    }

    std::vector<Frame> _open;
};

} // namespace

struct JsonReader::Document {
    json Root;
};

std::string JsonReader::Path::Text() const {
    std::vector<const Path*> chain;
    // The topmost Path has no parent and stands for the document itself, so it adds no text. Links
    // are gathered from the leaf upwards and then written in reverse.
    for (const Path* p = this; p != nullptr && p->Parent != nullptr; p = p->Parent) {
        chain.push_back(p);
    }
    std::string text;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if ((*it)->IsIndex) {
            text += "[" + std::to_string((*it)->Index) + "]";
        } else {
            if (!text.empty()) {
                text += ".";
            }
            text += (*it)->Name;
        }
    }
    return text;
}

JsonReader::JsonReader(std::string_view text) : _document(std::make_unique<Document>()) {
    // Declared outside the try so that the catch block can still read where parsing stopped.
    ParsePosition position;
    try {
        _document->Root = json::parse(text, [&position](int, json::parse_event_t event, json& parsed) {
            return position.Event(event, parsed);
        });
    } catch (const json::exception& error) {
        // Syntax errors, numbers beyond a double (1e400), broken UTF-8: all are texts that are not JSON.
        std::string message = error.what();
        // The library's own "[json.exception.parse_error.101] " tag says nothing to a reader of the log.
        if (auto end = message.find("] ");
            message.starts_with("[json.exception") && end != std::string::npos) {
            message.erase(0, end + 2);
        }
        auto field = position.Text();
        throw JsonParseError("Not valid JSON" + (field.empty() ? std::string() : " at \"" + field + "\"") +
                                 ": " + message,
                             field);
    }
}

// Defined here because destroying the unique_ptr needs the complete Document, which the header
// only declares.
JsonReader::~JsonReader() = default;

JsonReader::Node JsonReader::Root() const {
    return Node(&_document->Root);
}

// Branches on how the parser stored the number: non-negative integers as unsigned, negative ones
// as signed, and anything with a fraction or exponent as a double. The unsigned test comes first
// because is_number_integer is true for both integer kinds. With a range of 0 to 255, 300 fails as
// out of range, while 3.5 fails as a type mismatch.
std::int64_t JsonReader::Node::ReadInt(const Path& path, std::int64_t min, std::int64_t max) const {
    const auto& value = Value(_value);
    bool inRange = false;
    std::int64_t result = 0;
    if (value.is_number_unsigned()) {
        auto number = value.get<std::uint64_t>();
        inRange = number <= static_cast<std::uint64_t>(max);
        result = static_cast<std::int64_t>(number);
    } else if (value.is_number_integer()) {
        result = value.get<std::int64_t>();
        inRange = result >= min && result <= max;
    } else if (value.is_number_float()) {
        // 3.0 is an integer written by a tool that only knows doubles; 3.5 is not.
        double number = value.get<double>();
        if (!std::isfinite(number) || std::trunc(number) != number) {
            Mismatch(path, "an integer", value);
        }
        inRange = number >= static_cast<double>(min) && number <= static_cast<double>(max);
        result = inRange ? static_cast<std::int64_t>(number) : 0;
    } else {
        Mismatch(path, "an integer", value);
    }
    if (!inRange) {
        auto field = path.Text();
        throw JsonParseError("Field \"" + field + "\" is out of range: " + value.dump(), field);
    }
    return result;
}

double JsonReader::Node::ReadNumber(const Path& path) const {
    const auto& value = Value(_value);
    if (!value.is_number()) {
        Mismatch(path, "a number", value);
    }
    // Integers are accepted too and converted; beyond 2^53 they may be rounded.
    return value.get<double>();
}

bool JsonReader::Node::ReadBool(const Path& path) const {
    const auto& value = Value(_value);
    if (!value.is_boolean()) {
        Mismatch(path, "true or false", value);
    }
    return value.get<bool>();
}

std::string JsonReader::Node::ReadString(const Path& path) const {
    const auto& value = Value(_value);
    if (!value.is_string()) {
        Mismatch(path, "a string", value);
    }
    return value.get<std::string>();
}

void JsonReader::Node::ExpectObject(const Path& path) const {
    if (!Value(_value).is_object()) {
        Mismatch(path, "an object", Value(_value));
    }
}

// An absent field gives nullopt, but a field present with the value null gives a Node, which the
// typed reads then reject.
std::optional<JsonReader::Node> JsonReader::Node::Member(std::string_view name) const {
    const auto& value = Value(_value);
    auto found = value.find(name);
    if (found == value.end()) {
        return std::nullopt;
    }
    return Node(&*found);
}

std::size_t JsonReader::Node::ExpectArray(const Path& path) const {
    if (!Value(_value).is_array()) {
        Mismatch(path, "an array", Value(_value));
    }
    return Value(_value).size();
}

JsonReader::Node JsonReader::Node::At(std::size_t index) const {
    // The library's const operator[] does not check bounds, so index must be below the length
    // ExpectArray returned.
    return Node(&Value(_value)[index]);
}

} // namespace engine
