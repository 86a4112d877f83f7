// The one way to make an engine or game object: construct it, run its init(args...)
// and hand the creator's reference to the autorelease pool. Null when init fails.
// A class without arguments to take may have no init at all.
//   auto* layer = engine::create<MyLayer>(firstEntry);
// Classes with a protected constructor or init make this function their friend:
//   template <typename T, typename... Args>
//   friend T* engine::create(Args&&...);
#pragma once

#include <utility>

namespace engine {

template <typename T, typename... Args>
T* create(Args&&... args) {
    T* object = new T();
    if constexpr (sizeof...(Args) > 0 || requires { object->init(); }) {
        if (!object->init(std::forward<Args>(args)...)) {
            delete object;
            return nullptr;
        }
    }
    object->autorelease();
    return object;
}

}  // namespace engine
