// A RandomSource whose draws a test writes down in advance, so a stage's
// choices are pinned. Every draw is recorded with its range; a scripted
// answer outside the asked range fails the test. With nothing scripted it
// answers the low end of the range, and shuffles leave the order as it is.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <numeric>
#include <utility>
#include <vector>

#include "engine/random_source.h"

namespace tessivane::testing {

class ScriptedRandom : public RandomSource {
 public:
  ScriptedRandom() = default;
  explicit ScriptedRandom(std::vector<std::int64_t> answers)
      : answers_(answers.begin(), answers.end()) {}

  void script(std::vector<std::int64_t> answers) {
    answers_.insert(answers_.end(), answers.begin(), answers.end());
  }
  void script_permutation(std::vector<std::size_t> order) {
    permutations_.push_back(std::move(order));
  }

  std::int64_t uniform_int(std::int64_t low, std::int64_t high) override {
    draws_.emplace_back(low, high);
    if (answers_.empty()) return low;
    const std::int64_t answer = answers_.front();
    answers_.pop_front();
    EXPECT_TRUE(low <= answer && answer <= high)
        << "scripted " << answer << " for a draw in [" << low << ", " << high << "]";
    return answer;
  }

  void reseed(std::uint64_t seed) override { seeds_.push_back(seed); }

  std::vector<std::size_t> permutation(std::size_t count) override {
    ++shuffles_;
    if (permutations_.empty()) {
      std::vector<std::size_t> order(count);
      std::iota(order.begin(), order.end(), 0);
      return order;
    }
    auto order = std::move(permutations_.front());
    permutations_.pop_front();
    EXPECT_EQ(order.size(), count);
    return order;
  }

  // The ranges of the integer draws made so far, in order.
  const std::vector<std::pair<std::int64_t, std::int64_t>>& draws() const { return draws_; }
  int shuffles() const { return shuffles_; }
  const std::vector<std::uint64_t>& seeds() const { return seeds_; }
  std::size_t unused_answers() const { return answers_.size(); }

 private:
  std::deque<std::int64_t> answers_;
  std::deque<std::vector<std::size_t>> permutations_;
  std::vector<std::pair<std::int64_t, std::int64_t>> draws_;
  std::vector<std::uint64_t> seeds_;
  int shuffles_ = 0;
};

}  // namespace tessivane::testing
