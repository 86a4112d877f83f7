#include "engine/platform/BackgroundVmStart.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/platform/JniHelper.h"

namespace engine {
namespace {

std::mutex gMutex;
std::condition_variable gDone;
// Begun and not yet completed. Also read without the lock, so that a process with no
// start pending pays one load per host call.
std::atomic<bool> gPending{false};
bool gFinished = false;    // the starting thread is done
bool gCompleting = false;  // a thread is running `finished` and the queue
BackgroundVmStart::Outcome gOutcome = BackgroundVmStart::Outcome::NoVm;
std::function<void(BackgroundVmStart::Outcome)> gOnFinished;
std::deque<std::function<void()>> gQueue;
// The starting thread calls into the VM itself, and the completing thread's queued
// calls call in again: neither may wait for the start it is part of.
thread_local bool tInsideStart = false;

// Runs once, on the first thread that completes the start, with the lock released:
// a queued call may call the host again, and the host may call back into the game.
// Until it is through, every other thread that needs the host waits (await).
void complete() {
    std::unique_lock<std::mutex> lock(gMutex);
    if (!gPending || !gFinished || gCompleting) return;
    gCompleting = true;
    auto calls = std::move(gQueue);
    auto onFinished = std::move(gOnFinished);
    BackgroundVmStart::Outcome outcome = gOutcome;
    lock.unlock();
    tInsideStart = true;
    if (onFinished) onFinished(outcome);
    // Made as if there had been no wait: with no VM each is the usual no-op.
    for (auto& call : calls) call();
    tInsideStart = false;
    lock.lock();
    gCompleting = false;
    gPending = false;
    lock.unlock();
    gDone.notify_all();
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
        tInsideStart = true;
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

bool BackgroundVmStart::pending() { return gPending.load(); }

bool BackgroundVmStart::defer(std::function<void()> call) {
    if (tInsideStart || !gPending) return false;
    {
        std::lock_guard<std::mutex> lock(gMutex);
        if (!gPending) return false;
        if (!gFinished) {
            gQueue.push_back(std::move(call));
            return true;
        }
    }
    await();  // the queued calls go first
    return false;
}

void BackgroundVmStart::await() {
    if (tInsideStart || !gPending) return;
    {
        std::unique_lock<std::mutex> lock(gMutex);
        gDone.wait(lock, [] { return gFinished || !gPending; });
    }
    complete();  // nothing when another thread is at it
    std::unique_lock<std::mutex> lock(gMutex);
    gDone.wait(lock, [] { return !gPending.load(); });
}

void BackgroundVmStart::completeIfDone() {
    if (!gPending) return;
    {
        std::lock_guard<std::mutex> lock(gMutex);
        if (!gFinished || gCompleting) return;
    }
    complete();
}

}  // namespace engine
