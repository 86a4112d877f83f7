// Reference counting for every engine object. A new object starts with one
// reference owned by its creator; `create()` functions hand that reference to the
// autorelease pool, which drops it after the current frame, so an object nobody
// else holds by then is deleted. Parents hold their children.
//
// Every class makes its objects with engine::create<T>(args...) (Create.h), and every
// member that keeps an object alive, other than a parent's children, is an
// engine::RefPtr<T> (RefPtr.h); both come with this header.
#pragma once

#include "engine/base/Create.h"
#include "engine/base/RefPtr.h"

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    // Deletes the object when the last reference goes.
    void release();
    // Gives one reference to the current autorelease pool. Returns this.
    Ref* autorelease();
    unsigned getReferenceCount() const { return _referenceCount; }

protected:
    Ref() = default;

private:
    unsigned _referenceCount = 1;
};

}  // namespace engine
