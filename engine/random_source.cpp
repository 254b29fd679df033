/*
 * Provides RandomSource's default permutation and shuffle, built on uniform_int, and the
 * xoshiro256** generator. reseed fills the generator's four state words from splitmix64, and next
 * steps the state. bounded turns a raw word into a value below a range, and uniform_int and
 * shuffle are built on bounded.
 */
#include "engine/random_source.h"

namespace tessivane {

std::vector<std::size_t> RandomSource::permutation(std::size_t count) {
  std::vector<std::size_t> order(count);
  for (std::size_t i = 0; i < count; ++i) order[i] = i;
  // For count 0 or 1 no draw is made. Otherwise there are count - 1 draws, the range shrinking
  // from count down to 2.
  for (std::size_t i = count; i > 1; --i) {
    const auto j = static_cast<std::size_t>(uniform_int(0, static_cast<std::int64_t>(i - 1)));
    std::swap(order[i - 1], order[j]);
  }
  return order;
}

void RandomSource::shuffle(std::vector<std::size_t>& list) {
  const auto order = permutation(list.size());
  std::vector<std::size_t> shuffled;
  shuffled.reserve(list.size());
  for (std::size_t from : order) shuffled.push_back(list[from]);
  list = std::move(shuffled);
}

namespace {

std::uint64_t splitmix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

// k must lie in 1 .. 63, since a shift by 64 is undefined; the calls use 7 and 45.
std::uint64_t rotate_left(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

Xoshiro256Random::Xoshiro256Random(std::uint64_t seed) { reseed(seed); }

void Xoshiro256Random::reseed(std::uint64_t seed) {
  for (auto& word : state_) word = splitmix64(seed);
}

std::uint64_t Xoshiro256Random::next() {
  const std::uint64_t result = rotate_left(state_[1] * 5, 7) * 9;
  const std::uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = rotate_left(state_[3], 45);
  return result;
}

std::uint64_t Xoshiro256Random::bounded(std::uint64_t range) {
  __extension__ using Wide = unsigned __int128;
  // The product's high half lies in [0, range). threshold is 2^64 mod range, and a low half below
  // it would favour some results, so such draws are redone. Testing low < range first skips the
  // modulo on most draws, because threshold is always below range.
  Wide product = static_cast<Wide>(next()) * range;
  auto low = static_cast<std::uint64_t>(product);
  if (low < range) {
    const std::uint64_t threshold = -range % range;
    while (low < threshold) {
      product = static_cast<Wide>(next()) * range;
      low = static_cast<std::uint64_t>(product);
    }
  }
  return static_cast<std::uint64_t>(product >> 64);
}

std::int64_t Xoshiro256Random::uniform_int(std::int64_t low, std::int64_t high) {
  // Unsigned arithmetic keeps wide ranges from overflowing. Example: [3, 5] gives range 3 and
  // returns 3 + bounded(3).
  const auto range = static_cast<std::uint64_t>(high) - static_cast<std::uint64_t>(low) + 1;
  if (range == 0) return static_cast<std::int64_t>(next());  // the whole 64-bit range
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(low) + bounded(range));
}

// The swaps that build permutation(count) from the identity, applied to the
// list itself, leave it as uniform_shuffle leaves it; each step draws what
// uniform_int(0, i - 1) would.
void Xoshiro256Random::shuffle(std::vector<std::size_t>& list) {
  for (std::size_t i = list.size(); i > 1; --i) {
    const auto j = static_cast<std::size_t>(bounded(i));
    std::swap(list[i - 1], list[j]);
  }
}

}  // namespace tessivane
