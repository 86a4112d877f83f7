/*
 * Keeps one shared record of whether content is still due: expectMore() opens the wait,
 * firstScreenShown() starts the fetch, and arrived() ends the wait and runs the queued callbacks.
 */
#include "engine/platform/ContentArrival.h"

#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

struct State {
    bool complete = true;
    std::function<void()> fetch;  // the page's, until the first screen is up
    std::vector<std::function<void()>> waiting;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

bool ContentArrival::complete() { return state().complete; }

void ContentArrival::whenComplete(std::function<void()> then) {
    if (state().complete) {
        then();
        return;
    }
    state().waiting.push_back(std::move(then));
}

void ContentArrival::expectMore(std::function<void()> fetch) {
    state().complete = false;
    state().fetch = std::move(fetch);
}

void ContentArrival::firstScreenShown() {
    std::function<void()> fetch = std::move(state().fetch);
    // Emptied before the call, so a second firstScreenShown() fetches nothing.
    state().fetch = nullptr;
    if (fetch) fetch();
}

void ContentArrival::arrived() {
    State& s = state();
    if (s.complete) return;
    s.complete = true;
    // What has not come by now is missing.
    FileUtils::getInstance()->clearExpectedFiles();
    log("ContentArrival: the rest of the content is here (%zu waiting)", s.waiting.size());
    // The list is detached and `complete` already set, so a callback that calls whenComplete() has
    // its `then` run at once and does not grow the vector being looped over.
    std::vector<std::function<void()>> waiting = std::move(s.waiting);
    s.waiting.clear();
    for (auto& then : waiting) then();
}

}  // namespace engine
