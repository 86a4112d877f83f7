// Hit tests allocate nothing on the heap. This program replaces the global
// allocation functions to count calls, so it is kept apart from the other tests.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "src/screens/animalfun/HitTestingFixture.h"

namespace {
std::atomic<bool> counting{false};
std::atomic<int> allocations{0};

void* allocate(std::size_t size) noexcept {
    if (counting) ++allocations;
    return std::malloc(size ? size : 1);
}
}  // namespace

// Every ordinary form is replaced, so that each block is freed by the form that
// matches its allocation. GCC cannot see that they pair and warns at inlined calls.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    if (void* p = allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

using engine::Vec2;
using hittesting::SkeletonHitTestingTest;

TEST_F(SkeletonHitTestingTest, HitTestsAllocateNothing) {
    const std::string names[] = {"region", "diamond", "mesh", "weighted", "missing"};
    Vec2 point = world(100, 50);
    allocations = 0;
    counting = true;
    int hits = 0;
    for (int i = 0; i < 1000; ++i)
        for (const std::string& name : names) hits += Game::doesSlotContainPoint(node, name, point);
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
    EXPECT_EQ(hits, 1000);  // the region alone

    // The counter does see an allocation: a name too long to be stored inline.
    counting = true;
    Game::doesSlotContainPoint(node, std::string("a slot name far too long to fit inline"), point);
    counting = false;
    EXPECT_GT(allocations.load(), 0);
}

}  // namespace
