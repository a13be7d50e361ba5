#pragma once
// Builds compact JSON text (no whitespace) value by value, in the order the caller writes them. Floats
// are written in their shortest form that reads back to the same value ("0.1", "2.0"); JSON holds no NaN
// or infinity, so an infinity is written as the largest number of its sign and a NaN as 0, and the text
// always reads back. The caller keeps the nesting balanced.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class JsonWriter {
public:
    void BeginObject();
    void EndObject();
    // The next value written belongs to this field of the open object.
    void Key(std::string_view name);
    void BeginArray();
    void EndArray();
    void Int(std::int64_t value);
    void Float(float value);
    void Double(double value);
    void Bool(bool value);
    void String(std::string_view value);
    void Null();

    const std::string& Text() const { return _text; }
    std::string Take() { return std::move(_text); }

private:
    void BeforeValue();
    std::string _text;
    std::vector<bool> _hasItems; // per open object or array: whether a comma is due
    bool _afterKey = false;
};

} // namespace engine
