// Reference counting for every engine object. A new object starts with one
// reference owned by its creator; `create()` functions hand that reference to the
// autorelease pool, which drops it after the current frame, so an object nobody
// retained by then is deleted. Parents retain their children.
#pragma once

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

// Retains `value` and releases the previous one; the usual way to keep a member.
template <typename T>
void assignRetained(T*& member, T* value) {
    if (value) value->retain();
    if (member) member->release();
    member = value;
}

}  // namespace engine
