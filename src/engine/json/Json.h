#pragma once
// Maps the game's data classes to JSON text and back, the way the game's JSON files are written: fields
// by their exact names, names the class doesn't know ignored, a field the text lacks kept at its
// constructed value, output in declaration order without whitespace, enumerations as plain integers.
// Field types: bool, integers, enumerations, float, double, std::string, std::vector of any of these,
// and nested data classes. A data class names its fields once, in order:
//
//   struct RewardData {
//       RewardType Type{};
//       int Amount = 0;
//       int TargetPercent = 0;
//       static auto JsonFields() {
//           return std::tuple{engine::JsonField("Type", &RewardData::Type),
//                             engine::JsonField("Amount", &RewardData::Amount),
//                             engine::JsonField("TargetPercent", &RewardData::TargetPercent)};
//       }
//   };
//
//   auto reward = engine::Json::FromJson<RewardData>(text); // JsonParseError names the faulty field
//   std::string text = engine::Json::ToJson(reward);
#include "engine/json/JsonReader.h"
#include "engine/json/JsonWriter.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

namespace engine {

template <class Owner, class Member> struct JsonField {
    constexpr JsonField(std::string_view name, Member Owner::*pointer) : Name(name), Pointer(pointer) {}
    std::string_view Name;
    Member Owner::*Pointer;
};

template <class T>
concept JsonMapped = requires {
    T::JsonFields();
};

namespace json_detail {

template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> inline constexpr bool Unsupported = false;

template <class T> void Read(const JsonReader::Node& node, T& out, const JsonReader::Path& path);

template <class I> I ReadInteger(const JsonReader::Node& node, const JsonReader::Path& path) {
    constexpr auto max = sizeof(I) >= sizeof(std::int64_t)
                             ? std::numeric_limits<std::int64_t>::max()
                             : static_cast<std::int64_t>(std::numeric_limits<I>::max());
    return static_cast<I>(node.ReadInt(path, static_cast<std::int64_t>(std::numeric_limits<I>::min()), max));
}

// A number beyond the type's range (4e66 for a float) would become infinity, which no JSON text can hold:
// it is refused as the fault it is.
template <class F> F ReadFinite(const JsonReader::Node& node, const JsonReader::Path& path) {
    double number = node.ReadNumber(path);
    auto value = static_cast<F>(number);
    if (!std::isfinite(value)) {
        auto field = path.Text();
        throw JsonParseError("Field \"" + field + "\" is out of range: " + std::to_string(number), field);
    }
    return value;
}

// A field the text lacks keeps the value the object already has.
template <class T, class Field>
void ReadField(const JsonReader::Node& object, T& out, const Field& field, const JsonReader::Path& path) {
    if (auto member = object.Member(field.Name)) Read(*member, out.*field.Pointer, path.Member(field.Name));
}

template <class T> void ReadObject(const JsonReader::Node& node, T& out, const JsonReader::Path& path) {
    node.ExpectObject(path);
    std::apply([&](const auto&... field) { (ReadField(node, out, field, path), ...); }, T::JsonFields());
}

template <class T> void Read(const JsonReader::Node& node, T& out, const JsonReader::Path& path) {
    if constexpr (std::is_same_v<T, bool>) {
        out = node.ReadBool(path);
    } else if constexpr (std::is_enum_v<T>) {
        out = static_cast<T>(ReadInteger<std::underlying_type_t<T>>(node, path));
    } else if constexpr (std::is_integral_v<T>) {
        out = ReadInteger<T>(node, path);
    } else if constexpr (std::is_floating_point_v<T>) {
        out = ReadFinite<T>(node, path);
    } else if constexpr (std::is_same_v<T, std::string>) {
        out = node.ReadString(path);
    } else if constexpr (IsVector<T>::value) {
        auto size = node.ExpectArray(path);
        T items;
        items.reserve(size);
        for (std::size_t i = 0; i < size; ++i) {
            typename T::value_type item{};
            Read(node.At(i), item, path.Element(i));
            items.push_back(std::move(item));
        }
        out = std::move(items);
    } else if constexpr (JsonMapped<T>) {
        ReadObject(node, out, path);
    } else {
        static_assert(Unsupported<T>, "this field type has no JSON mapping");
    }
}

template <class T> void Write(JsonWriter& writer, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        writer.Bool(value);
    } else if constexpr (std::is_enum_v<T>) {
        writer.Int(static_cast<std::int64_t>(static_cast<std::underlying_type_t<T>>(value)));
    } else if constexpr (std::is_integral_v<T>) {
        writer.Int(static_cast<std::int64_t>(value));
    } else if constexpr (std::is_same_v<T, float>) {
        writer.Float(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        writer.Double(static_cast<double>(value));
    } else if constexpr (std::is_same_v<T, std::string>) {
        writer.String(value);
    } else if constexpr (IsVector<T>::value) {
        writer.BeginArray();
        for (const auto& item : value)
            Write(writer, static_cast<const typename T::value_type&>(item));
        writer.EndArray();
    } else if constexpr (JsonMapped<T>) {
        writer.BeginObject();
        std::apply(
            [&](const auto&... field) {
                ((writer.Key(field.Name), Write(writer, value.*field.Pointer)), ...);
            },
            T::JsonFields());
        writer.EndObject();
    } else {
        static_assert(Unsupported<T>, "this field type has no JSON mapping");
    }
}

} // namespace json_detail

class Json {
public:
    // A new object with the text's fields over the constructed ones. Throws JsonParseError.
    template <JsonMapped T> static T FromJson(std::string_view text) {
        T value{};
        FromJsonOverwrite(text, value);
        return value;
    }

    // Reads the text's fields into an existing object; on an error the object may be partly overwritten.
    template <JsonMapped T> static void FromJsonOverwrite(std::string_view text, T& value) {
        JsonReader reader(text);
        json_detail::Read(reader.Root(), value, JsonReader::Path{});
    }

    // Reads one node of a parsed text (any mapped field type), for readers that salvage a damaged text
    // part by part. Throws JsonParseError naming the path.
    template <class T>
    static void FromNode(const JsonReader::Node& node, T& value, const JsonReader::Path& path) {
        json_detail::Read(node, value, path);
    }

    template <JsonMapped T> static std::string ToJson(const T& value) {
        JsonWriter writer;
        json_detail::Write(writer, value);
        return writer.Take();
    }
};

} // namespace engine
