// The sample schools' random numbers: splitmix64 with our own range
// reduction, since the standard distributions may give other numbers on
// another library version, and a sample school must stay byte-identical for
// its seed.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace tessivane::school_maker {

class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}

  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }

  // Uniform in [0, n), n > 0. Rejecting the top sliver keeps small n unbiased.
  std::size_t below(std::size_t n) {
    const std::uint64_t bound = n;
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
    std::uint64_t x = next();
    while (x >= limit) x = next();
    return static_cast<std::size_t>(x % bound);
  }

  int between(int low, int high) {
    return low + static_cast<int>(below(static_cast<std::size_t>(high - low + 1)));
  }

  bool percent(int chance) { return static_cast<int>(below(100)) < chance; }

  template <class T>
  const T& pick(const std::vector<T>& items) {
    return items[below(items.size())];
  }

  template <class T, std::size_t N>
  const T& pick(const std::array<T, N>& items) {
    return items[below(N)];
  }

  template <class T>
  void shuffle(std::vector<T>& items) {
    for (std::size_t i = items.size(); i > 1; --i) std::swap(items[i - 1], items[below(i)]);
  }

  // An index drawn in proportion to its weight; none when every weight is 0.
  std::optional<std::size_t> weighted(const std::vector<int>& weights) {
    std::size_t total = 0;
    for (int weight : weights) total += static_cast<std::size_t>(std::max(weight, 0));
    if (total == 0) return std::nullopt;
    std::size_t ticket = below(total);
    for (std::size_t i = 0; i < weights.size(); ++i) {
      const auto weight = static_cast<std::size_t>(std::max(weights[i], 0));
      if (ticket < weight) return i;
      ticket -= weight;
    }
    return std::nullopt;
  }

 private:
  std::uint64_t state_;
};

// Each part of the school draws from a stream of its own, so that a change to
// how students are made leaves the catalog and the staff of a seed alone.
inline Random stream(std::uint64_t seed, std::uint64_t salt) {
  Random mixer(seed ^ salt);
  return Random(mixer.next());
}

}  // namespace tessivane::school_maker
