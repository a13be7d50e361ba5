#pragma once
// What every fuzz target of the game's loaders shares: the input as text, and a quiet log (the loaders
// report every fault they meet, and a campaign meets millions).
#include "engine/log/Debug.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fuzzing {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Debug::SetConsoleEnabled(false);
        return true;
    }();
    (void)quiet;
    return {reinterpret_cast<const char*>(data), size};
}

} // namespace fuzzing
