// Two-phase creation of engine objects: construct, run init(args...), and hand
// the creator's reference to the autorelease pool. Null when init fails.
//   auto* layer = engine::create<MyLayer>(firstEntry);
#pragma once

#include <utility>

namespace engine {

template <typename T, typename... Args>
T* create(Args&&... args) {
    T* object = new T();
    if (!object->init(std::forward<Args>(args)...)) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

}  // namespace engine
