// The pool that holds the creator's reference of autoreleased objects until the
// end of the frame. The director drains it after every frame; tests may drain it
// themselves.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

class AutoreleasePool {
public:
    static AutoreleasePool& current();

    void add(Ref* object);
    // Releases every pooled object once. Objects autoreleased while draining go to
    // the next drain.
    void drain();
    bool contains(const Ref* object) const;
    size_t size() const { return _objects.size(); }

private:
    std::vector<Ref*> _objects;
};

}  // namespace engine
