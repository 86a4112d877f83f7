#include "engine/base/ServiceRegistry.h"

#include <algorithm>
#include <vector>

namespace engine {

struct ServiceRegistry::State {
    std::vector<std::unique_ptr<Entry>> entries;  // oldest first
    Mark created = 0;
};

// Never destroyed: the services outlive every other static of the process, so none
// is torn down while the process ends and the statics it might use are going.
ServiceRegistry::State& ServiceRegistry::state() {
    static State* state = new State();
    return *state;
}

ServiceRegistry::Mark ServiceRegistry::mark() { return state().created; }

void ServiceRegistry::add(std::unique_ptr<Entry> entry) {
    State& s = state();
    entry->serial = ++s.created;
    s.entries.push_back(std::move(entry));
}

void ServiceRegistry::remove(Entry* entry) {
    auto& entries = state().entries;
    auto it = std::find_if(entries.begin(), entries.end(),
                           [entry](const auto& e) { return e.get() == entry; });
    if (it == entries.end()) return;
    // Out of the list before it goes, so that its teardown may use the registry.
    std::unique_ptr<Entry> gone = std::move(*it);
    entries.erase(it);
}

void ServiceRegistry::reset(Mark since) {
    auto& entries = state().entries;
    while (!entries.empty() && entries.back()->serial > since) {
        std::unique_ptr<Entry> gone = std::move(entries.back());
        entries.pop_back();
    }
}

}  // namespace engine
