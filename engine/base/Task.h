// Long work written as straight code that can stop at chosen points and go on
// later: a coroutine returning Task<T>. A task starts when first resumed (or
// awaited) and, when awaited by another task, hands its value back and resumes
// the awaiting one.
//
// Where work has a thread of its own, nothing suspends and a task runs to its end
// in one resume(). Without threads (a browser page) the same code runs on the frame
// thread: it gives the frame back at a Slice that has used up its time and while it
// waits for a transfer, and the owner resumes it on a later frame (see
// AssetUpdateManager).
#pragma once

#include <chrono>
#include <exception>
#include <optional>
#include <utility>

#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace engine::coro
#else
// The web toolchain's C++ library has them under their earlier names only.
// (engine/CMakeLists.txt quiets the compiler's note that they are going.)
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace engine::coro
#endif

namespace engine {

template <typename T>
class Task;

namespace detail {

// No handing over by tail call (the web's code has none): an awaited task is
// started from its awaiter and, when it ends there, the awaiting one simply goes
// on; only a task that stopped and was resumed later resumes the awaiting one, so
// the stack stays as deep as the tasks are nested.
struct TaskPromiseBase {
    coro::coroutine_handle<> continuation;
    bool insideAwaiter = false;  // being run by the awaiting task's co_await

    coro::suspend_always initial_suspend() noexcept { return {}; }
    struct Final {
        bool await_ready() noexcept { return false; }
        template <typename P>
        void await_suspend(coro::coroutine_handle<P> done) noexcept {
            TaskPromiseBase& promise = done.promise();
            if (promise.continuation && !promise.insideAwaiter) promise.continuation.resume();
        }
        void await_resume() noexcept {}
    };
    Final final_suspend() noexcept { return {}; }
    // The game is built to report errors by value; an escaping exception is a bug.
    void unhandled_exception() noexcept { std::terminate(); }
};

template <typename T>
struct TaskPromise : TaskPromiseBase {
    std::optional<T> value;
    Task<T> get_return_object() noexcept;
    template <typename U>
    void return_value(U&& v) {
        value.emplace(std::forward<U>(v));
    }
    T take() { return std::move(*value); }
};

template <>
struct TaskPromise<void> : TaskPromiseBase {
    Task<void> get_return_object() noexcept;
    void return_void() noexcept {}
    void take() noexcept {}
};

}  // namespace detail

template <typename T = void>
class [[nodiscard]] Task {
public:
    using promise_type = detail::TaskPromise<T>;
    using Handle = coro::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle handle) : _handle(handle) {}
    Task(Task&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            reset();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    // Destroying a task that has not finished unwinds it where it stopped: the
    // destructors of its locals run, as after an early return.
    ~Task() { reset(); }

    explicit operator bool() const { return bool(_handle); }
    coro::coroutine_handle<> handle() const { return _handle; }
    bool done() const { return !_handle || _handle.done(); }
    // Runs the task (and whatever it awaits) up to its next stop or its end. The
    // innermost awaited task is the one that goes on: see Resumer.
    void resume() {
        if (!done()) _handle.resume();
    }
    T result() { return _handle.promise().take(); }
    void reset() {
        if (_handle) _handle.destroy();
        _handle = {};
    }

    // co_await task: runs it and gives its value.
    auto operator co_await() && noexcept {
        struct Awaiter {
            Handle handle;
            bool await_ready() noexcept { return false; }
            // False (go on at once) when the task ended without stopping.
            bool await_suspend(coro::coroutine_handle<> awaiting) noexcept {
                handle.promise().continuation = awaiting;
                handle.promise().insideAwaiter = true;
                handle.resume();
                handle.promise().insideAwaiter = false;
                return !handle.done();
            }
            T await_resume() { return handle.promise().take(); }
        };
        return Awaiter{_handle};
    }

private:
    Handle _handle;
};

namespace detail {
template <typename T>
Task<T> TaskPromise<T>::get_return_object() noexcept {
    return Task<T>(Task<T>::Handle::from_promise(*this));
}
inline Task<void> TaskPromise<void>::get_return_object() noexcept {
    return Task<void>(Task<void>::Handle::from_promise(*this));
}
}  // namespace detail

// Where a stopped task goes on: the awaitables below record the innermost
// coroutine that stopped, and what it waits for, so that the owner resumes that
// one (the tasks above it go on in turn as it ends).
struct Resumer {
    coro::coroutine_handle<> stopped;
    // Polled by the owner before it resumes; true when the wait is over. Empty: go
    // on at the next chance.
    bool (*ready)(void*) = nullptr;
    void* readyArg = nullptr;

    bool waiting() const { return bool(stopped); }
    // Resumes the stopped coroutine when its wait is over; true when it was resumed.
    bool resumeIfReady() {
        if (!stopped || (ready && !ready(readyArg))) return false;
        coro::coroutine_handle<> next = std::exchange(stopped, {});
        ready = nullptr;
        readyArg = nullptr;
        next.resume();
        return true;
    }
};

// A point where long work may give the frame back. `budget` is the time one
// frame may spend; without a budget (threads of its own) it never stops.
class Slice {
public:
    using Clock = std::chrono::steady_clock;

    void begin(Clock::duration budget) {
        _limited = true;
        _end = Clock::now() + budget;
    }
    void unlimited() { _limited = false; }
    bool spent() const { return _limited && Clock::now() >= _end; }

    // co_await slice(resumer): stops when this frame's time is spent.
    auto operator()(Resumer& resumer) const {
        struct Awaiter {
            const Slice& slice;
            Resumer& resumer;
            bool await_ready() const { return !slice.spent(); }
            void await_suspend(coro::coroutine_handle<> handle) { resumer.stopped = handle; }
            void await_resume() const {}
        };
        return Awaiter{*this, resumer};
    }

private:
    bool _limited = false;
    Clock::time_point _end;
};

}  // namespace engine
