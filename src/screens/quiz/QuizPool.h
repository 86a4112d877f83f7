// The animals both quizzes draw their cards from: the groups Animal, Birds,
// Reptiles, Sea Animals and Insects in this order (never the babies), shuffled
// uniformly with the game's random generator.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Game {

class Animal;

namespace QuizPool {

// The five groups' animals, concatenated in the order above (not shuffled).
std::vector<std::shared_ptr<Animal>> animals();

// Every order equally likely: for i from 1 to n - 1, swap element i with element
// random() modulo (i + 1). `random` answers non-negative numbers (lrand48 by default).
template <typename T>
void shuffle(std::vector<T>& items, const std::function<long()>& random) {
    for (size_t i = 1; i < items.size(); ++i)
        std::swap(items[i], items[size_t(random() % long(i + 1))]);
}

// The shuffled pool.
std::vector<std::shared_ptr<Animal>> shuffled();

}  // namespace QuizPool

}  // namespace Game
