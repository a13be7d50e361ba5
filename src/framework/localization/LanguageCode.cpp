/*
 * Turns language codes into text and back using the AssetEnum name table, where a name's index is
 * its code's number. A code outside the table is written in decimal, which the parser also reads,
 * so it survives the round trip.
 */
#include "framework/localization/LanguageCode.h"

#include <charconv>

namespace Framework::Utility {

namespace {
using Names = AssetEnum<LanguageCode>;

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}
} // namespace

std::string LanguageCodeName(LanguageCode language) {
    const auto number = static_cast<std::int32_t>(language);
    // The sign is tested first because a negative number cast to size_t would become huge.
    if (number >= 0 && static_cast<std::size_t>(number) < Names::Names.size()) {
        return std::string(Names::Names[static_cast<std::size_t>(number)]);
    }
    return std::to_string(number);
}

bool TryParseLanguageCode(std::string_view text, LanguageCode& language) {
    text = Trim(text);
    if (text.empty()) {
        return false;
    }
    for (std::size_t i = 0; i < Names::Names.size(); ++i) {
        if (Names::Names[i] == text) {
            language = static_cast<LanguageCode>(i);
            return true;
        }
    }
    // A number, with an optional sign, that fits the enumeration's 32 bits.
    std::string_view digits = text;
    // from_chars accepts a minus sign but no plus, so one leading plus is dropped here.
    if (digits.front() == '+') {
        digits.remove_prefix(1);
    }
    if (digits.empty() || digits.front() == '+') {
        return false;
    }
    std::int32_t number = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // The whole text must be used: "12x" stops at the x and fails, as does 3000000000, which
    // overflows; language then keeps its old value.
    if (error != std::errc{} || end != digits.data() + digits.size()) {
        return false;
    }
    language = static_cast<LanguageCode>(number);
    return true;
}

} // namespace Framework::Utility
