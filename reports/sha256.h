// SHA-256 (FIPS 180-4) of a string of bytes. The OneRoster bundle makes its
// identifiers from it; it is not used to keep anything secret, so it is
// written for clarity, not for speed or against timing attacks.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tessivane {

using Sha256Digest = std::array<std::uint8_t, 32>;

Sha256Digest sha256(std::string_view bytes);

// The digest as 64 lower-case hex digits.
std::string sha256_hex(std::string_view bytes);

}  // namespace tessivane
