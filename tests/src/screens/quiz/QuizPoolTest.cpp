// The quizzes' pool over the real catalogue, and the shuffle's uniformity: a
// chi-square check over many shuffles from a fixed seed (so it cannot flake), which
// a biased shuffle fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <numeric>
#include <set>

#include "content/Animal.h"
#include "screens/quiz/QuizPool.h"
#include "src/screens/quiz/QuizFixture.h"

namespace {

using Game::QuizPool::shuffle;

// Pearson's statistic of `shuffles` shuffles of 0..4 over the 120 orders.
double permutationChiSquare(int shuffles, const std::function<void(std::vector<int>&)>& shuffler) {
    std::map<std::vector<int>, int> seen;
    for (int i = 0; i < shuffles; ++i) {
        std::vector<int> items(5);
        std::iota(items.begin(), items.end(), 0);
        shuffler(items);
        ++seen[items];
    }
    double expected = shuffles / 120.0, statistic = 0;
    std::vector<int> order(5);
    std::iota(order.begin(), order.end(), 0);
    do {
        double d = seen[order] - expected;
        statistic += d * d / expected;
    } while (std::next_permutation(order.begin(), order.end()));
    return statistic;
}

// 119 degrees of freedom: 165.5 lies beyond the 0.3 % point, so a fair shuffle passes and a
// skew of a few per cent between orders does not.
constexpr double kCritical = 165.5;

TEST(QuizShuffleTest, EveryOrderIsEquallyLikelyAndABiasedShuffleIsCaught) {
    srand48(20261225);
    double fair = permutationChiSquare(
        120000, [](std::vector<int>& v) { shuffle(v, [] { return lrand48(); }); });
    EXPECT_LT(fair, kCritical);
    // Swapping every element with any element favours some orders.
    srand48(20261225);
    double biased = permutationChiSquare(120000, [](std::vector<int>& v) {
        for (size_t i = 0; i < v.size(); ++i) std::swap(v[i], v[size_t(lrand48() % 5)]);
    });
    EXPECT_GT(biased, kCritical);
}

TEST(QuizShuffleTest, EachAnimalIsEquallyLikelyInEveryPlaceOfALongPool) {
    // 99 animals as in the catalogue: how often each lands in the first card's place.
    srand48(7);
    constexpr int n = 99, shuffles = 99000;
    std::vector<int> first(n, 0);
    for (int s = 0; s < shuffles; ++s) {
        std::vector<int> items(n);
        std::iota(items.begin(), items.end(), 0);
        shuffle(items, [] { return lrand48(); });
        ++first[size_t(items[0])];
    }
    double expected = double(shuffles) / n, statistic = 0;
    for (int count : first) statistic += (count - expected) * (count - expected) / expected;
    EXPECT_LT(statistic, 140.0);  // 98 degrees of freedom: beyond the 0.3 % point
}

using QuizPoolTest = quiztest::QuizTest;

TEST_F(QuizPoolTest, TheFiveGroupsOfTheRealCatalogueGiveDistinctGrownAnimals) {
    auto pool = Game::QuizPool::animals();
    ASSERT_GE(pool.size(), 10u);  // the largest level
    std::set<std::string> names;
    for (auto& animal : pool) {
        EXPECT_FALSE(animal->isBaby) << animal->name;
        names.insert(animal->name);
    }
    EXPECT_EQ(names.size(), pool.size());
    // In the quiz order: the Animal group first, the insects last.
    auto catalogue = Game::AnimalsManager::shared();
    EXPECT_EQ(pool.front(),
              catalogue->getGroupByName(Game::AnimalGroupName::Animal)->animals.front());
    EXPECT_EQ(pool.back(),
              catalogue->getGroupByName(Game::AnimalGroupName::Insects)->animals.back());
    size_t five = 0;
    for (auto group : {Game::AnimalGroupName::Animal, Game::AnimalGroupName::Birds,
                       Game::AnimalGroupName::Reptiles, Game::AnimalGroupName::SeaAnimals,
                       Game::AnimalGroupName::Insects})
        five += catalogue->getGroupByName(group)->animals.size();
    EXPECT_EQ(pool.size(), five);

    // Shuffled, the same animals in another order.
    srand48(3);
    auto shuffled = Game::QuizPool::shuffled();
    EXPECT_NE(shuffled, pool);
    EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), pool.begin()));
}

}  // namespace
