// engine::ServiceRegistry: the one home of every process-wide service of the engine
// and the game. A service's static accessor asks the registry for its object; the
// first call makes it and registers it once its construction is complete, that is
// after every service the construction reached for. So the registry holds the
// services in the order they were created, and tearing down goes the other way,
// newest first: a service is gone before anything it was built on.
//
//   Director* Director::getInstance() {
//       return ServiceRegistry::obtain<Director>(
//           [] { return std::shared_ptr<Director>(new Director()); }).get();
//   }
//   void KeyValueStore::destroyInstance() { ServiceRegistry::release<KeyValueStore>(); }
//
// The registry owns each service through a shared pointer: accessors that hand out
// shared pointers give copies that callers keep only for the call, the others give
// the plain pointer. A normal run never tears services down; the registry and what
// it holds last until the process ends. Tests end with reset(), and take a mark() to
// end one run of the game (everything created since) with reset(mark).
// Engine thread only, like the services themselves.
#pragma once

#include <memory>
#include <utility>

namespace engine {

class ServiceRegistry {
public:
    // Counts creations; a mark is the count at one moment.
    using Mark = unsigned long;

    // The service of type T; on the first call (and the first after it was torn
    // down) `make()` builds it, returning a std::shared_ptr<T> that the registry keeps.
    template <typename T, typename Make>
    static const std::shared_ptr<T>& obtain(Make&& make) {
        if (Holder<T>* held = Holder<T>::current) return held->object;
        auto holder = std::make_unique<Holder<T>>(std::forward<Make>(make)());
        Holder<T>* held = holder.get();
        add(std::move(holder));
        Holder<T>::current = held;
        return held->object;
    }

    // The service of type T if it exists now; null otherwise (nothing is created).
    template <typename T>
    static std::shared_ptr<T> find() {
        Holder<T>* held = Holder<T>::current;
        return held ? held->object : nullptr;
    }

    // Tears down the service of type T, if it exists; the next obtain() builds a new one.
    template <typename T>
    static void release() {
        if (Holder<T>* held = Holder<T>::current) remove(held);
    }

    static Mark mark();
    // Tears down every service created after `since` (all of them by default),
    // newest first. Services that a teardown creates are torn down as well.
    static void reset(Mark since = 0);

private:
    struct Entry {
        virtual ~Entry() = default;
        Mark serial = 0;
    };
    template <typename T>
    struct Holder final : Entry {
        explicit Holder(std::shared_ptr<T> made) : object(std::move(made)) {}
        // Cleared before the object goes, so that its teardown sees it gone.
        ~Holder() override {
            if (current == this) current = nullptr;
        }
        std::shared_ptr<T> object;
        static inline Holder* current = nullptr;
    };

    struct State;
    static State& state();
    static void add(std::unique_ptr<Entry> entry);
    static void remove(Entry* entry);
};

}  // namespace engine
