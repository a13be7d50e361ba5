/*
 * Counts and hashes text, shortens resource paths, converts Base64 and tests the form of mail
 * addresses. Counting and hashing both run on ForEachUtf16Unit, so they see UTF-16 code units,
 * while the Base64 and mail code works on raw bytes. An absent text counts as 0 but makes the
 * Base64 methods throw std::invalid_argument. Malformed Base64 throws std::runtime_error, and a
 * malformed address just gives false. No state is kept between calls.
 */
#include "framework/StringExtensions.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <stdexcept>

namespace Framework::Utility {
namespace {

constexpr char16_t Replacement = 0xFFFD;

// Calls unit(u) for each UTF-16 code unit of the UTF-8 text, decoding as the platform's decoder does
// for well-formed input; each byte of a malformed sequence becomes one replacement character.
template <class Unit> void ForEachUtf16Unit(std::string_view text, Unit unit) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    for (std::size_t i = 0; i < size;) {
        const unsigned char lead = bytes[i];
        // The lead byte's high bits give the sequence length; 0 marks a byte that cannot start
        // one, such as a stray continuation byte.
        int length = lead < 0x80           ? 1
                     : (lead >> 5) == 0x6  ? 2
                     : (lead >> 4) == 0xE  ? 3
                     : (lead >> 3) == 0x1E ? 4
                                           : 0;
        char32_t cp = length == 1   ? lead
                      : length == 2 ? lead & 0x1Fu
                      : length == 3 ? lead & 0x0Fu
                                    : lead & 0x07u;
        // The length is checked against the end of the text before any continuation byte is read,
        // so a cut-off sequence is malformed and not read past the end.
        bool valid = length > 0 && i + static_cast<std::size_t>(length) <= size;
        for (int k = 1; valid && k < length; ++k) {
            const unsigned char next = bytes[i + static_cast<std::size_t>(k)];
            valid = (next & 0xC0) == 0x80;
            cp = (cp << 6) | (next & 0x3Fu);
        }
        // Overlong forms, surrogates and values beyond the last plane are malformed too.
        static constexpr char32_t minimum[5] = {0, 0, 0x80, 0x800, 0x10000};
        // C0 80 decodes to 0, below the two-byte minimum 0x80, and is refused as overlong; ED A0
        // 80 decodes to the surrogate 0xD800 and is refused too.
        valid = valid && cp >= minimum[length] && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
        if (!valid) {
            unit(Replacement);
            // Only one byte is skipped, so the rest is examined afresh: E2 82 41 gives two
            // replacements and then "A".
            ++i;
            continue;
        }
        // Values above 0xFFFF need a surrogate pair: 0x1F600 less 0x10000 is 0xF600, whose upper
        // bits give 0xD83D and whose lower ten give 0xDE00.
        if (cp >= 0x10000) {
            unit(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
            unit(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
        } else {
            unit(static_cast<char16_t>(cp));
        }
        i += static_cast<std::size_t>(length);
    }
}

// Multiplies by 31 and adds each unit, starting from 23, so "a" gives 23 * 31 + 97 = 810 and an
// empty text gives 23. The type must be unsigned: long texts overflow, and only unsigned
// arithmetic wraps in a defined way.
template <class Unsigned> Unsigned Hash(std::string_view text) {
    Unsigned h = 23;
    ForEachUtf16Unit(text, [&h](char16_t c) { h = static_cast<Unsigned>(h * 31u + c); });
    return h;
}

constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The inverse of Alphabet: the digit's value from 0 to 63, or -1 for any other character, "="
// included.
int Sextet(char c) {
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9') {
        return c - '0' + 52;
    }
    if (c == '+') {
        return 62;
    }
    if (c == '/') {
        return 63;
    }
    return -1;
}

[[noreturn]] void NotBase64() {
    throw std::runtime_error(
        "The input is not a valid Base-64 string as it contains a non-base 64 character, more "
        "than two padding characters, or an illegal character among the padding characters.");
}

// ---- mail addresses: a local part, "@" and a domain, nothing around them -----------------------------

bool IsAtext(unsigned char c) {
    if (c >= 0x80) {
        return true; // international addresses
    }
    if (std::isalnum(c)) {
        return true;
    }
    // strchr also finds the terminating zero of its list, so a zero byte has to be ruled out
    // separately.
    return std::strchr("!#$%&'*+-/=?^_`{|}~", c) != nullptr && c != 0;
}

// One or more atoms of atext joined by single dots.
bool IsDotAtom(std::string_view s) {
    if (s.empty() || s.front() == '.' || s.back() == '.') {
        return false;
    }
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c == '.') {
            // Index i - 1 exists here, because a leading dot was refused above.
            if (s[i - 1] == '.') {
                return false;
            }
        } else if (!IsAtext(c)) {
            return false;
        }
    }
    return true;
}

// "..." with printable characters, spaces and backslash escapes.
bool IsQuotedString(std::string_view s) {
    if (s.size() < 2 || s.front() != '"' || s.back() != '"') {
        return false;
    }
    for (std::size_t i = 1; i + 1 < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c == '\\') {
            // Steps over the escaped character. If that would be the closing quote, the string has
            // no real end and is refused.
            if (++i + 1 >= s.size()) {
                return false;
            }
            continue;
        }
        if (c == '"' || c < 0x20 || c == 0x7F) {
            return false;
        }
    }
    return true;
}

// [ ... ] without brackets or backslashes inside.
bool IsDomainLiteral(std::string_view s) {
    if (s.size() < 2 || s.front() != '[' || s.back() != ']') {
        return false;
    }
    for (std::size_t i = 1; i + 1 < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c == '[' || c == ']' || c == '\\' || c <= 0x20 || c == 0x7F) {
            return false;
        }
    }
    return true;
}

} // namespace

int StringExtensions::CountCharacter(std::optional<std::string_view> text, char16_t character) {
    if (!text) {
        return 0;
    }
    int count = 0;
    // A character beyond 0xFFFF arrives as two surrogates, so it can never match a single
    // char16_t.
    ForEachUtf16Unit(*text, [&](char16_t c) { count += c == character ? 1 : 0; });
    return count;
}

int StringExtensions::CountCharsNoSpaces(std::string_view text) {
    int count = 0;
    // Only the plain space is left out; tabs and line breaks count, and a character beyond 0xFFFF
    // counts as two.
    ForEachUtf16Unit(text, [&](char16_t c) { count += c != u' ' ? 1 : 0; });
    return count;
}

std::int32_t StringExtensions::GetInt32Hash(std::string_view text) {
    return static_cast<std::int32_t>(Hash<std::uint32_t>(text));
}

std::int64_t StringExtensions::GetInt64Hash(std::string_view text) {
    return static_cast<std::int64_t>(Hash<std::uint64_t>(text));
}

bool StringExtensions::GetResourceFormatedPath(std::string& path) {
    // The last occurrence of the folder name counts; without one, path stays unchanged.
    const auto at = path.rfind(ResourcesFolderName);
    if (at == std::string::npos) {
        return false;
    }
    // The extra 1 skips the separator after the folder name; min keeps the start within the text
    // when path ends with that name.
    const auto restStart = std::min(path.size(), at + ResourcesFolderName.size() + 1);
    std::string_view rest(path.data() + restStart, path.size() - restStart);
    // Only the file name is kept, without its last extension: a rest of "UI/icon.big.png" becomes
    // "icon.big".
    if (auto slash = rest.find_last_of("/\\"); slash != std::string_view::npos) {
        rest.remove_prefix(slash + 1);
    }
    if (auto dot = rest.rfind('.'); dot != std::string_view::npos) {
        rest = rest.substr(0, dot);
    }
    // rest points into path's own buffer, so a separate string is built before path is replaced.
    path = std::string(rest);
    return true;
}

std::string StringExtensions::Base64Encode(std::optional<std::string_view> plainText) {
    if (!plainText) {
        throw std::invalid_argument("plainText");
    }
    const auto& text = *plainText;
    std::string encoded;
    encoded.reserve((text.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < text.size(); i += 3) {
        // The last block may hold only one or two bytes; the missing ones are filled with zero
        // bits.
        const std::size_t n = std::min<std::size_t>(3, text.size() - i);
        std::uint32_t block = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            block = (block << 8) | (k < n ? static_cast<unsigned char>(text[i + k]) : 0u);
        }
        for (std::size_t k = 0; k < 4; ++k) {
            // n bytes fill n + 1 digits and "=" takes the remaining places: "Ma" is the block
            // 0x4D6100, whose digits 19, 22 and 4 give "TWE=".
            encoded.push_back(k <= n ? Alphabet[(block >> (18 - 6 * k)) & 0x3F] : '=');
        }
    }
    return encoded;
}

std::string StringExtensions::Base64Decode(std::optional<std::string_view> base64EncodedData) {
    if (!base64EncodedData) {
        throw std::invalid_argument("base64EncodedData");
    }
    std::string digits;
    digits.reserve(base64EncodedData->size());
    // Blanks and line breaks are dropped first, so wrapped input decodes and the length test sees
    // digits and padding alone.
    for (char c : *base64EncodedData) {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') {
            digits.push_back(c);
        }
    }
    if (digits.size() % 4 != 0) {
        NotBase64();
    }
    std::size_t padding = 0;
    // Counting goes up to three so that one "=" too many is noticed; an "=" further forward is
    // refused by Sextet.
    while (padding < digits.size() && padding < 3 && digits[digits.size() - 1 - padding] == '=') {
        ++padding;
    }
    if (padding > 2) {
        NotBase64();
    }
    std::string decoded;
    decoded.reserve(digits.size() / 4 * 3);
    const std::size_t significant = digits.size() - padding;
    std::uint32_t block = 0;
    int bits = 0;
    for (std::size_t i = 0; i < significant; ++i) {
        const int value = Sextet(digits[i]);
        if (value < 0) {
            NotBase64();
        }
        block = (block << 6) | static_cast<std::uint32_t>(value);
        bits += 6;
        // A byte is emitted as soon as eight bits are waiting. "TWE=" supplies 18 bits: 0x4D
        // leaves after the second digit, 0x61 after the third, and the two remaining bits are
        // dropped.
        if (bits >= 8) {
            bits -= 8;
            decoded.push_back(static_cast<char>((block >> bits) & 0xFF));
        }
    }
    return decoded;
}

bool StringExtensions::IsValidEmailFormat(std::string_view str) {
    if (str.empty()) {
        return false;
    }
    // The last "@" separates the parts, because a quoted local part may itself contain one while
    // neither domain form accepts a leftover "@" from the dotted kind.
    const auto at = str.rfind('@');
    if (at == std::string_view::npos) {
        return false;
    }
    const auto local = str.substr(0, at);
    const auto domain = str.substr(at + 1);
    const bool localOk = IsDotAtom(local) || IsQuotedString(local);
    const bool domainOk = IsDotAtom(domain) || IsDomainLiteral(domain);
    return localOk && domainOk;
}

} // namespace Framework::Utility
