#pragma once
// A parsed JSON text behind a small read-only interface, so that code mapping JSON onto the game's data
// classes does not see the JSON library. Nodes point into the reader and live as long as it does. Every
// typed read names the field it was asked for in its JsonParseError, and accepts only its own JSON type
// (an integer field takes an integral number, never a string or a bool).
#include "engine/json/JsonParseError.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class JsonReader {
public:
    // Where a node sits in the document, kept as a chain on the caller's stack and turned into text
    // ("Levels[2].Height") only for an error message.
    struct Path {
        const Path* Parent = nullptr;
        std::string_view Name;
        std::size_t Index = 0;
        bool IsIndex = false;

        Path Member(std::string_view name) const { return Path{this, name, 0, false}; }
        Path Element(std::size_t index) const { return Path{this, {}, index, true}; }
        std::string Text() const;
    };

    class Node {
    public:
        std::int64_t ReadInt(const Path& path, std::int64_t min, std::int64_t max) const;
        double ReadNumber(const Path& path) const;
        bool ReadBool(const Path& path) const;
        std::string ReadString(const Path& path) const;
        // Fails unless the node is an object; then Member finds a field by exact name.
        void ExpectObject(const Path& path) const;
        std::optional<Node> Member(std::string_view name) const;
        // Fails unless the node is an array; returns its length for At.
        std::size_t ExpectArray(const Path& path) const;
        Node At(std::size_t index) const;

    private:
        friend class JsonReader;
        explicit Node(const void* value) : _value(value) {}
        const void* _value;
    };

    // Throws JsonParseError when the text is not JSON.
    explicit JsonReader(std::string_view text);
    ~JsonReader();
    JsonReader(const JsonReader&) = delete;
    JsonReader& operator=(const JsonReader&) = delete;

    Node Root() const;

private:
    struct Document;
    std::unique_ptr<Document> _document;
};

} // namespace engine
