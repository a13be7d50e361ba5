#include "engine/json/JsonWriter.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

// Shortest text that reads back as the same value, marked as a number with a fraction ("2.0", not "2")
// so that a reader can tell a float field from an integer one. JSON has no infinity or NaN, and a "null"
// in their place would make the whole text unreadable: an infinity is written as the largest number of
// its sign and a NaN as 0, so that a saved text always reads back.
template <class F> void AppendFloat(std::string& text, F value) {
    if (std::isnan(value)) {
        value = 0;
    } else if (std::isinf(value)) {
        value = value > 0 ? std::numeric_limits<F>::max() : std::numeric_limits<F>::lowest();
    }
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    std::string_view digits(buffer, static_cast<std::size_t>(result.ptr - buffer));
    text += digits;
    if (digits.find_first_of(".e") == std::string_view::npos) {
        text += ".0";
    }
}

// Escaping by the JSON library; invalid UTF-8 becomes U+FFFD rather than failing the whole save.
void AppendString(std::string& text, std::string_view value) {
    text += nlohmann::json(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace

void JsonWriter::BeforeValue() {
    if (_afterKey) {
        _afterKey = false;
        return;
    }
    if (!_hasItems.empty()) {
        if (_hasItems.back()) {
            _text += ',';
        }
        _hasItems.back() = true;
    }
}

void JsonWriter::BeginObject() {
    BeforeValue();
    _text += '{';
    _hasItems.push_back(false);
}

void JsonWriter::EndObject() {
    _text += '}';
    _hasItems.pop_back();
}

void JsonWriter::Key(std::string_view name) {
    if (_hasItems.back()) {
        _text += ',';
    }
    _hasItems.back() = true;
    AppendString(_text, name);
    _text += ':';
    _afterKey = true;
}

void JsonWriter::BeginArray() {
    BeforeValue();
    _text += '[';
    _hasItems.push_back(false);
}

void JsonWriter::EndArray() {
    _text += ']';
    _hasItems.pop_back();
}

void JsonWriter::Int(std::int64_t value) {
    BeforeValue();
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    _text.append(buffer, result.ptr);
}

void JsonWriter::Float(float value) {
    BeforeValue();
    AppendFloat(_text, value);
}

void JsonWriter::Double(double value) {
    BeforeValue();
    AppendFloat(_text, value);
}

void JsonWriter::Bool(bool value) {
    BeforeValue();
    _text += value ? "true" : "false";
}

void JsonWriter::String(std::string_view value) {
    BeforeValue();
    AppendString(_text, value);
}

void JsonWriter::Null() {
    BeforeValue();
    _text += "null";
}

} // namespace engine
