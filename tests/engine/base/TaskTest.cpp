// Tasks as the update's run uses them without threads: stops deep inside nested
// tasks, resumed from outside one at a time, values handed up, and a task dropped
// while stopped unwinds its locals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Task.h"

namespace {

using engine::Resumer;
using engine::Slice;
using engine::Task;

// Stops at each of `count` points where the frame's time is spent (a budget of
// zero: every point), then gives the sum of the steps.
Task<int> steps(Slice& slice, Resumer& resumer, int count, std::vector<int>* trace) {
    int sum = 0;
    for (int i = 1; i <= count; ++i) {
        trace->push_back(i);
        sum += i;
        co_await slice(resumer);
    }
    co_return sum;
}

Task<std::string> outer(Slice& slice, Resumer& resumer, std::vector<int>* trace) {
    int first = co_await steps(slice, resumer, 3, trace);
    int second = co_await steps(slice, resumer, 2, trace);
    co_return std::to_string(first) + "+" + std::to_string(second);
}

TEST(Task, StopsWhereTheSliceIsSpentAndGoesOnFromTheInnermostStop) {
    Slice slice;
    Resumer resumer;
    std::vector<int> trace;
    Task<std::string> task = outer(slice, resumer, &trace);
    resumer.stopped = task.handle();
    int resumes = 0;
    while (!task.done()) {
        slice.begin(std::chrono::nanoseconds(0));
        ASSERT_TRUE(resumer.resumeIfReady());
        ++resumes;
        ASSERT_LT(resumes, 20);
    }
    EXPECT_EQ(resumes, 6);  // the start, then one per stop
    EXPECT_EQ(trace, (std::vector<int>{1, 2, 3, 1, 2}));
    EXPECT_EQ(task.result(), "6+3");
}

TEST(Task, WithoutABudgetItRunsToItsEndInOneResume) {
    Slice slice;  // unlimited: a thread of its own
    Resumer resumer;
    std::vector<int> trace;
    Task<std::string> task = outer(slice, resumer, &trace);
    task.resume();
    EXPECT_TRUE(task.done());
    EXPECT_FALSE(resumer.waiting());
    EXPECT_EQ(task.result(), "6+3");
}

TEST(Task, WaitsUntilItsConditionHoldsAndUnwindsWhenDropped) {
    struct Flag {
        bool ready = false;
    } flag;
    struct Guard {
        int* count;
        ~Guard() { ++*count; }
    };
    int unwound = 0;
    Resumer resumer;
    auto waiting = [](Resumer& r, Flag& f, int* count) -> Task<> {
        Guard guard{count};
        struct Wait {
            Resumer& r;
            Flag& f;
            bool await_ready() { return f.ready; }
            void await_suspend(engine::coro::coroutine_handle<> h) {
                r.stopped = h;
                r.ready = [](void* p) { return static_cast<Flag*>(p)->ready; };
                r.readyArg = &f;
            }
            void await_resume() {}
        };
        co_await Wait{r, f};
        co_await Wait{r, f};
    };
    {
        Task<> task = waiting(resumer, flag, &unwound);
        task.resume();
        EXPECT_FALSE(task.done());
        EXPECT_FALSE(resumer.resumeIfReady()) << "not ready yet";
        flag.ready = true;
        EXPECT_TRUE(resumer.resumeIfReady());
        EXPECT_TRUE(task.done());
        EXPECT_EQ(unwound, 1);
    }
    flag.ready = false;
    {
        Task<> task = waiting(resumer, flag, &unwound);
        task.resume();
        EXPECT_EQ(unwound, 1);
    }
    EXPECT_EQ(unwound, 2) << "a dropped task runs its locals' destructors";
}

}  // namespace
