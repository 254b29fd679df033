// RandomSource is where every random choice of a run comes from: uniform
// integers, uniform elements and uniform shuffles.
//
// Abstract so that tests can script the draws and pin down a stage's choices.
// The real one is Xoshiro256Random.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace tessivane {

class RandomSource {
 public:
  virtual ~RandomSource() = default;

  // A uniform integer in [low, high]; low <= high.
  virtual std::int64_t uniform_int(std::int64_t low, std::int64_t high) = 0;
  virtual void reseed(std::uint64_t seed) = 0;
  // A uniformly random order of 0 .. count - 1. The default shuffles with
  // uniform_int (Fisher-Yates, from the back).
  virtual std::vector<std::size_t> permutation(std::size_t count);
  // Reorders the list in place exactly as uniform_shuffle would, with the
  // same draws. The default applies permutation(); a generator may do it
  // without building the permutation.
  virtual void shuffle(std::vector<std::size_t>& list);
};

// A uniform element of a non-empty list.
template <class T>
const T& uniform_element(const std::vector<T>& list, RandomSource& random) {
  const auto last = static_cast<std::int64_t>(list.size()) - 1;
  return list[static_cast<std::size_t>(random.uniform_int(0, last))];
}

// Reorders the list uniformly, in place.
template <class T>
void uniform_shuffle(std::vector<T>& list, RandomSource& random) {
  const auto order = random.permutation(list.size());
  std::vector<T> shuffled;
  shuffled.reserve(list.size());
  for (std::size_t from : order) shuffled.push_back(std::move(list[from]));
  list = std::move(shuffled);
}

// xoshiro256** seeded through splitmix64, with an unbiased bounded draw
// (Lemire's multiply-and-reject).
class Xoshiro256Random : public RandomSource {
 public:
  explicit Xoshiro256Random(std::uint64_t seed);
  std::int64_t uniform_int(std::int64_t low, std::int64_t high) override;
  void reseed(std::uint64_t seed) override;
  // Fisher-Yates from the back on the list itself, one bounded draw a step.
  void shuffle(std::vector<std::size_t>& list) override;

 private:
  std::uint64_t next();
  std::uint64_t bounded(std::uint64_t range);  // uniform in [0, range)
  std::uint64_t state_[4];
};

}  // namespace tessivane
