// engine::RefPtr<T>: keeps one reference to a reference-counted engine object for
// as long as the pointer holds it. Use it for every member that keeps an object
// alive which is not (only) a child of the holder; children are owned by their
// parent and are kept as plain pointers.
//   engine::RefPtr<Sprite> _picture;        // member
//   _picture = Sprite::create(file);         // retains; the old one is released
//   _picture.reset();                        // releases now
// Copying retains, moving transfers the reference, destruction releases once.
#pragma once

#include <cstddef>
#include <utility>

namespace engine {

template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    // Retains `object` (may be null).
    RefPtr(T* object) : _object(object) {
        if (_object) _object->retain();
    }
    RefPtr(const RefPtr& other) : RefPtr(other._object) {}
    RefPtr(RefPtr&& other) noexcept : _object(std::exchange(other._object, nullptr)) {}
    template <typename U>
    RefPtr(const RefPtr<U>& other) : RefPtr(other.get()) {}
    ~RefPtr() { reset(); }

    RefPtr& operator=(const RefPtr& other) {
        if (this == &other) return *this;
        assign(other._object);
        return *this;
    }
    RefPtr& operator=(RefPtr&& other) noexcept {
        if (this != &other) {
            T* old = std::exchange(_object, std::exchange(other._object, nullptr));
            if (old) old->release();
        }
        return *this;
    }
    RefPtr& operator=(T* object) {
        assign(object);
        return *this;
    }
    RefPtr& operator=(std::nullptr_t) {
        reset();
        return *this;
    }

    // Releases the held object, if any. Safe when the release deletes an object
    // whose destructor reaches back into this pointer: the member is cleared first.
    void reset() {
        if (T* old = std::exchange(_object, nullptr)) old->release();
    }

    T* get() const { return _object; }
    T* operator->() const { return _object; }
    T& operator*() const { return *_object; }
    explicit operator bool() const { return _object != nullptr; }
    operator T*() const { return _object; }

private:
    void assign(T* object) {
        if (object) object->retain();
        T* old = std::exchange(_object, object);
        if (old) old->release();
    }

    T* _object = nullptr;
};

}  // namespace engine
