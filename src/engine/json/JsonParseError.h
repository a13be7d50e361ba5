#pragma once
// A JSON text that cannot become the object asked for: not JSON at all, or a field whose JSON type does
// not fit. Field() names the field as a path from the top ("Levels[2].Height"); empty for the top itself.
#include <stdexcept>
#include <string>

namespace engine {

class JsonParseError : public std::runtime_error {
public:
    JsonParseError(const std::string& message, std::string field = {})
        : std::runtime_error(message), _field(std::move(field)) {}
    const std::string& Field() const { return _field; }

private:
    std::string _field;
};

} // namespace engine
