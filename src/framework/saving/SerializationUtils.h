#pragma once
// JSON over byte streams with the engine's field-list mapping: write one value as JSON text and flush, or
// read one value back. A failure of the mapping (JsonParseError) or of the stream (std::ios_base::failure)
// passes to the caller; the streams stay the caller's, and nothing is left half-buffered on our side.
#include "engine/json/Json.h"

#include <istream>
#include <iterator>
#include <ostream>
#include <string>

namespace Framework::Utility {

class SerializationUtils {
public:
    template <engine::JsonMapped T> static void SerializeToStream(const T& value, std::ostream& s) {
        const std::string text = engine::Json::ToJson(value);
        s.write(text.data(), static_cast<std::streamsize>(text.size()));
        s.flush();
        if (!s) throw std::ios_base::failure("The JSON text could not be written to the stream");
    }

    template <engine::JsonMapped T> static T DeserializeFromStream(std::istream& s) {
        std::string text{std::istreambuf_iterator<char>(s), std::istreambuf_iterator<char>()};
        if (s.bad()) throw std::ios_base::failure("The JSON text could not be read from the stream");
        return engine::Json::FromJson<T>(text);
    }
};

} // namespace Framework::Utility
