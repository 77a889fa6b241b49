/*
 * Makes a random GUID as text in braces with upper-case digits: 16 random bytes, of which six bits
 * are then fixed to mark the kind.
 */
#include "platform/system/guid.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <random>

namespace plat::sys {

std::string NewGuid() {
    std::random_device source;  // the kernel's random source, not a seeded generator
    std::array<std::uint8_t, 16> bytes{};
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        const auto word = static_cast<std::uint32_t>(source());
        for (std::size_t j = 0; j < 4; ++j) bytes[i + j] = static_cast<std::uint8_t>(word >> (8 * j));
    }
    // Only the upper half changes: AB becomes 4B, so the third group starts with 4.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    // The fourth group thus starts with 8, 9, A or B.
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant

    // 32 digits, 4 hyphens, 2 braces and the final NUL.
    char text[39];
    std::snprintf(text, sizeof text,
                  "{%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  bytes[0], bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7],
                  bytes[8], bytes[9], bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    return text;
}

}  // namespace plat::sys
