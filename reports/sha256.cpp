/*
 * Computes SHA-256 of a byte string. Each whole 64-byte block goes straight through compress, the
 * padded tail adds one or two more blocks, and the eight-word running state is written out most
 * significant byte first as the digest. sha256_hex formats that digest as text.
 */
#include "reports/sha256.h"

namespace tessivane {

namespace {

// One constant per round, added in round t of compress.
constexpr std::array<std::uint32_t, 64> kRoundConstants = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

// Every input starts its running hash from these eight words.
constexpr std::array<std::uint32_t, 8> kInitialHash = {
    0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};

constexpr std::uint32_t rotated_right(std::uint32_t word, int bits) {
  // Only called with bits from 2 to 25, so neither shift reaches 32, which would be undefined for
  // a 32-bit word.
  return (word >> bits) | (word << (32 - bits));
}

// One 64-byte block into the running hash (FIPS 180-4, 6.2.2).
void compress(std::array<std::uint32_t, 8>& hash, const std::uint8_t* block) {
  std::array<std::uint32_t, 64> schedule{};
  for (int t = 0; t < 16; ++t) {
    // Message words are read big-endian: bytes 01 02 03 04 give the word 0x01020304.
    schedule[t] = static_cast<std::uint32_t>(block[4 * t]) << 24 |
                  static_cast<std::uint32_t>(block[4 * t + 1]) << 16 |
                  static_cast<std::uint32_t>(block[4 * t + 2]) << 8 |
                  static_cast<std::uint32_t>(block[4 * t + 3]);
  }
  for (int t = 16; t < 64; ++t) {
    const std::uint32_t w15 = schedule[t - 15];
    const std::uint32_t w2 = schedule[t - 2];
    const std::uint32_t sigma0 = rotated_right(w15, 7) ^ rotated_right(w15, 18) ^ (w15 >> 3);
    const std::uint32_t sigma1 = rotated_right(w2, 17) ^ rotated_right(w2, 19) ^ (w2 >> 10);
    // Each later word mixes four earlier ones; the additions wrap modulo 2^32 because the words
    // are unsigned.
    schedule[t] = schedule[t - 16] + sigma0 + schedule[t - 7] + sigma1;
  }
  // The rounds work on copies of the eight words, and the block's result is added into hash only
  // at the end.
  auto [a, b, c, d, e, f, g, h] = hash;
  for (int t = 0; t < 64; ++t) {
    const std::uint32_t sum1 = rotated_right(e, 6) ^ rotated_right(e, 11) ^ rotated_right(e, 25);
    const std::uint32_t choice = (e & f) ^ (~e & g);
    const std::uint32_t temp1 = h + sum1 + choice + kRoundConstants[t] + schedule[t];
    const std::uint32_t sum0 = rotated_right(a, 2) ^ rotated_right(a, 13) ^ rotated_right(a, 22);
    const std::uint32_t majority = (a & b) ^ (a & c) ^ (b & c);
    const std::uint32_t temp2 = sum0 + majority;
    h = g;
    g = f;
    f = e;
    e = d + temp1;
    d = c;
    c = b;
    b = a;
    a = temp1 + temp2;
  }
  const std::array<std::uint32_t, 8> worked = {a, b, c, d, e, f, g, h};
  for (std::size_t i = 0; i < hash.size(); ++i) hash[i] += worked[i];
}

}  // namespace

Sha256Digest sha256(std::string_view bytes) {
  std::array<std::uint32_t, 8> hash = kInitialHash;
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  const std::size_t whole_blocks = bytes.size() / 64;
  for (std::size_t b = 0; b < whole_blocks; ++b) compress(hash, data + 64 * b);

  // The rest, a 1 bit, zeros, and the length in bits as 64 bits big-endian:
  // one block, or two when the rest leaves no room for the length.
  std::array<std::uint8_t, 128> tail{};
  // An empty input has no whole blocks and one tail block: 0x80, zeros, and a zero length.
  const std::size_t rest = bytes.size() % 64;
  for (std::size_t i = 0; i < rest; ++i) tail[i] = data[64 * whole_blocks + i];
  tail[rest] = 0x80;
  // With rest 55 the 0x80 byte takes index 55 and the length fits in bytes 56 to 63; with rest 56
  // the 0x80 takes index 56, leaving fewer than eight bytes, so a second block holds the length.
  const std::size_t tail_size = rest < 56 ? 64 : 128;
  const std::uint64_t bits = static_cast<std::uint64_t>(bytes.size()) * 8;
  // The low byte of the bit count lands last: a 3-byte input puts 24 in the final byte.
  for (int i = 0; i < 8; ++i) tail[tail_size - 1 - i] = static_cast<std::uint8_t>(bits >> (8 * i));
  for (std::size_t offset = 0; offset < tail_size; offset += 64)
    compress(hash, tail.data() + offset);

  Sha256Digest digest{};
  for (std::size_t i = 0; i < hash.size(); ++i) {
    // Each word gives four bytes, most significant first.
    for (int k = 0; k < 4; ++k)
      digest[4 * i + k] = static_cast<std::uint8_t>(hash[i] >> (24 - 8 * k));
  }
  return digest;
}

std::string sha256_hex(std::string_view bytes) {
  static constexpr char kHexDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(64);
  for (std::uint8_t byte : sha256(bytes)) {
    // High nibble first, so the byte 0x3a becomes "3a".
    hex += kHexDigits[byte >> 4];
    hex += kHexDigits[byte & 0x0F];
  }
  return hex;
}

}  // namespace tessivane
