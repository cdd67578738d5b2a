#pragma once
// Intrusive reference counting. A new object starts with one reference; autorelease hands that
// reference to the pool, which the director drains at the end of every frame.

#include <cstddef>

namespace lumen {

class RefCounted {
public:
    virtual ~RefCounted();
    void retain();
    // Deletes the object when the last reference goes.
    void release();
    RefCounted* autorelease();
    unsigned getReferenceCount() const { return refCount_; }
    // Objects alive now, of every class (what "nothing grows" tests watch).
    static size_t getLiveCount();

protected:
    RefCounted();
    RefCounted(const RefCounted&);

private:
    unsigned refCount_ = 1;
};

class AutoreleasePool {
public:
    static void add(RefCounted* object);
    // Releases every object handed over since the last drain.
    static void drain();
    static bool contains(const RefCounted* object);
};

// The factory pattern every node class uses: init the freshly constructed object, then either
// hand it to the pool or delete it and answer null.
template <class T>
T* finishCreate(T* object, bool initialised) {
    if (!initialised) {
        // Through the base: node classes keep their destructors protected.
        delete static_cast<RefCounted*>(object);
        return nullptr;
    }
    object->autorelease();
    return object;
}

}  // namespace lumen
