#pragma once
// Helpers on texts. Texts are UTF-8; lengths, characters and hashes count UTF-16 code units, so the
// numbers match the platform's strings (a character outside the basic plane counts as two units; bytes
// that are not UTF-8 count as one replacement character each).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Framework::Utility {

class StringExtensions {
public:
    // The game's packaged resources folder, as it appears in asset paths.
    static constexpr std::string_view ResourcesFolderName = "assets";

    StringExtensions() = delete;

    // Units equal to character; 0 for absent text.
    static int CountCharacter(std::optional<std::string_view> text, char16_t character);
    // Units other than the space (32).
    static int CountCharsNoSpaces(std::string_view text);
    // h = 23, then h = h * 31 + unit for each unit, wrapping.
    static std::int32_t GetInt32Hash(std::string_view text);
    static std::int64_t GetInt64Hash(std::string_view text);
    // "x/assets/pictures/star.png" becomes "star": everything up to the last resources folder name and
    // the separator after it goes, then all but the file name without its extension. False, path
    // unchanged, when the folder name is not in it.
    static bool GetResourceFormatedPath(std::string& path);
    // The text's UTF-8 bytes in standard Base64. Throws std::invalid_argument "plainText" when absent.
    static std::string Base64Encode(std::optional<std::string_view> plainText);
    // Standard Base64 (white space ignored) read as UTF-8. Throws std::invalid_argument
    // "base64EncodedData" when absent and std::runtime_error when it is not Base64.
    static std::string Base64Decode(std::optional<std::string_view> base64EncodedData);
    // True only for a bare mail address (local part, "@", domain) and nothing around it: a display name,
    // angle brackets or stray spaces make it false.
    static bool IsValidEmailFormat(std::string_view str);
};

} // namespace Framework::Utility
