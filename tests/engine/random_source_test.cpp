#include "engine/random_source.h"

#include <gtest/gtest.h>

#include <numeric>

namespace tessivane {
namespace {

// The generator's own shuffle skips building the permutation; it must leave
// the list, and the generator, as the general shuffle does.
TEST(RandomSourceTest, TheGeneratorsShuffleDrawsAndOrdersAsTheGeneralOne) {
  for (const std::size_t size : {0, 1, 2, 3, 10, 2500}) {
    std::vector<std::size_t> general(size);
    std::iota(general.begin(), general.end(), 100);
    std::vector<std::size_t> own = general;
    Xoshiro256Random first(7);
    Xoshiro256Random second(7);
    first.RandomSource::shuffle(general);
    second.shuffle(own);
    EXPECT_EQ(own, general) << size << " entries";
    EXPECT_EQ(second.uniform_int(0, 1000000), first.uniform_int(0, 1000000)) << size << " entries";
  }
}

TEST(RandomSourceTest, TheGeneralShuffleAppliesThePermutationToTheList) {
  std::vector<std::size_t> list = {10, 11, 12, 13};
  std::vector<std::size_t> shuffled = list;
  Xoshiro256Random drawing(3);
  Xoshiro256Random shuffling(3);
  const auto order = drawing.permutation(list.size());
  shuffling.RandomSource::shuffle(shuffled);
  for (std::size_t k = 0; k < list.size(); ++k) EXPECT_EQ(shuffled[k], list[order[k]]);
}

}  // namespace
}  // namespace tessivane
