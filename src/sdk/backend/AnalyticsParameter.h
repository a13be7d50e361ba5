#pragma once
// One typed parameter of an analytics event: a name and an integer, a floating-point number or a text.
// The type travels with the value into the event store and the uploaded batches, so the backend can tell
// a level number 7 from the text "7".
#include <cstdint>
#include <string>
#include <variant>

namespace sdk {

struct AnalyticsParameter {
    std::string Name;
    std::variant<std::int64_t, double, std::string> Value;

    AnalyticsParameter(std::string name, std::int64_t value) : Name(std::move(name)), Value(value) {}
    AnalyticsParameter(std::string name, int value)
        : Name(std::move(name)), Value(static_cast<std::int64_t>(value)) {}
    AnalyticsParameter(std::string name, double value) : Name(std::move(name)), Value(value) {}
    AnalyticsParameter(std::string name, std::string value)
        : Name(std::move(name)), Value(std::move(value)) {}
    AnalyticsParameter(std::string name, const char* value)
        : Name(std::move(name)), Value(std::string(value)) {}

    bool operator==(const AnalyticsParameter&) const = default;
};

} // namespace sdk
