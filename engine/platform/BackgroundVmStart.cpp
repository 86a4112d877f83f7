#include "engine/platform/BackgroundVmStart.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/platform/JniHelper.h"

namespace engine {
namespace {

std::mutex gMutex;
std::condition_variable gDone;
bool gPending = false;   // begun and not yet completed
bool gFinished = false;  // the starting thread is done
BackgroundVmStart::Outcome gOutcome = BackgroundVmStart::Outcome::NoVm;
std::function<void(BackgroundVmStart::Outcome)> gOnFinished;
std::deque<std::function<void()>> gQueue;
// The starting thread calls into the VM itself and must never wait for its own start.
thread_local bool tStarting = false;

// Runs once, on the thread that completes the start, outside the lock: a queued call
// may call the host again, and the host may call back into the game.
void complete() {
    std::unique_lock<std::mutex> lock(gMutex);
    if (!gPending || !gFinished) return;
    gPending = false;
    auto calls = std::move(gQueue);
    auto onFinished = std::move(gOnFinished);
    BackgroundVmStart::Outcome outcome = gOutcome;
    lock.unlock();
    if (onFinished) onFinished(outcome);
    // Made as if there had been no wait: with no VM each is the usual no-op.
    for (auto& call : calls) call();
}

}  // namespace

void BackgroundVmStart::begin(const std::string& classPath, const std::vector<std::string>& options,
                              std::function<bool()> prepare,
                              std::function<void(Outcome)> finished) {
    {
        std::lock_guard<std::mutex> lock(gMutex);
        if (gPending || gFinished) return;
        gPending = true;
        gOnFinished = std::move(finished);
    }
    // Detached: a process that ends before the VM is up must not wait for it.
    std::thread([classPath, options, prepare = std::move(prepare)] {
        tStarting = true;
        Outcome outcome = Outcome::NoVm;
        if (JniHelper::startEmbeddedVm(classPath, options))
            outcome = !prepare || prepare() ? Outcome::Started : Outcome::NotPrepared;
        // The VM attached this thread when it was created on it; it ends here.
        if (JavaVM* vm = JniHelper::getJavaVM()) vm->DetachCurrentThread();
        {
            std::lock_guard<std::mutex> lock(gMutex);
            gOutcome = outcome;
            gFinished = true;
        }
        gDone.notify_all();
    }).detach();
}

bool BackgroundVmStart::pending() {
    std::lock_guard<std::mutex> lock(gMutex);
    return gPending;
}

bool BackgroundVmStart::defer(std::function<void()> call) {
    if (tStarting) return false;
    {
        std::lock_guard<std::mutex> lock(gMutex);
        if (!gPending) return false;
        if (!gFinished) {
            gQueue.push_back(std::move(call));
            return true;
        }
    }
    complete();
    return false;
}

void BackgroundVmStart::await() {
    if (tStarting) return;
    {
        std::unique_lock<std::mutex> lock(gMutex);
        if (!gPending) return;
        gDone.wait(lock, [] { return gFinished; });
    }
    complete();
}

void BackgroundVmStart::completeIfDone() {
    {
        std::lock_guard<std::mutex> lock(gMutex);
        if (!gPending || !gFinished) return;
    }
    complete();
}

}  // namespace engine
