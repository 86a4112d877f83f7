// Observers kept in pointer order, each at most once. A notification walks a copy, so
// an observer may add or remove observers (itself included) while being notified; one
// removed before its turn is skipped, as it may already be gone.
#pragma once

#include <set>

namespace zq {

template <typename Observer>
class ObserverSet {
public:
    void add(Observer* observer) {
        if (observer) _observers.insert(observer);
    }
    void remove(Observer* observer) { _observers.erase(observer); }
    bool contains(Observer* observer) const { return _observers.count(observer) != 0; }
    size_t size() const { return _observers.size(); }

    template <typename Call>
    void notify(Call&& call) const {
        const std::set<Observer*> snapshot = _observers;
        for (Observer* observer : snapshot)
            if (contains(observer)) call(observer);
    }

private:
    std::set<Observer*> _observers;
};

}  // namespace zq
