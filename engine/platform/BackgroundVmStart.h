// An embedded VM started on a thread of its own, so that the game's first frames do
// not wait for it.
//
// Until the start is complete, host calls that return nothing wait in a queue, in the
// order they were made, and everything that needs an answer from the host (a call
// with a result, a method look-up) waits for the start. The start is completed on the
// first thread that needs it, or by `completeIfDone`, which the game calls once a
// frame: there `finished` runs, then the queued calls in order (with no VM each is
// the usual no-op).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class BackgroundVmStart {
public:
    enum class Outcome { Started, NoVm, NotPrepared };

    // Starts the VM (JniHelper::startEmbeddedVm) on a new thread, then `prepare` on
    // that thread (say, loading the host classes); its false gives NotPrepared. A
    // process begins at most one background start.
    static void begin(const std::string& classPath, const std::vector<std::string>& options,
                      std::function<bool()> prepare, std::function<void(Outcome)> finished);

    // True while a start has begun and is not complete (one atomic load).
    static bool pending();
    // Queues `call` when the start is still running (true). Otherwise waits until a
    // finished start is complete, so that the queued calls go first, and returns
    // false: the caller then makes its call itself.
    static bool defer(std::function<void()> call);
    // Waits for a running start and its completion (completing it when no other
    // thread is). Returns at once when none is pending, and inside the start itself:
    // on the starting thread and in the calls made while completing.
    static void await();
    // Completes the start when its thread is done, without waiting.
    static void completeIfDone();
};

}  // namespace engine
