#pragma once
// A running 64-bit FNV-1a hash over the values that decide a layout. Equal inputs give equal
// signatures; a change of any value changes the signature with overwhelming likelihood.
#include "engine/math/Vector2.h"

#include <cstdint>
#include <cstring>

namespace engine {

class LayoutHash {
public:
    LayoutHash& Add(float value) {
        if (value == 0) value = 0; // -0 and +0 lay out the same
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        return Add(static_cast<std::uint64_t>(bits));
    }
    LayoutHash& Add(Vector2 value) { return Add(value.x).Add(value.y); }
    LayoutHash& Add(int value) { return Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(value))); }
    LayoutHash& Add(bool value) { return Add(static_cast<std::uint64_t>(value ? 1 : 0)); }
    LayoutHash& Add(std::uint64_t value) {
        for (int i = 0; i < 8; ++i) {
            _hash ^= (value >> (i * 8)) & 0xFF;
            _hash *= 1099511628211ull;
        }
        return *this;
    }
    std::uint64_t Value() const { return _hash; }

private:
    std::uint64_t _hash = 14695981039346656037ull;
};

} // namespace engine
