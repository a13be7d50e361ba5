#include "framework/saving/SavedInstallIdentifier.h"

#include <array>
#include <cstdint>
#include <random>

namespace Framework::Utility {

SavedInstallIdentifier::SavedInstallIdentifier(std::string saveUniqueIdentifier)
    : _saveIdentifier(std::move(saveUniqueIdentifier)) {}

void SavedInstallIdentifier::LoadDefaultState() {
    _installIdentifier = NewUuid();
}

std::string SavedInstallIdentifier::NewUuid() {
    // From the system's entropy, not the game's seedable random source: two installs played with the same
    // --seed still get different identifiers.
    std::random_device device;
    std::array<std::uint8_t, 16> bytes{};
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        auto word = device();
        for (std::size_t j = 0; j < 4; ++j) {
            bytes[i + j] = static_cast<std::uint8_t>(word >> (8 * j));
        }
    }
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40); // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80); // RFC 4122 variant
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            text += '-';
        }
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 0x0F];
    }
    return text;
}

} // namespace Framework::Utility
