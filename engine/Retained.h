#pragma once
// A pointer that holds one reference to a RefCounted object for as long as it points at it:
// taking a pointer retains it, letting go (a new pointer, reset, destruction) releases it.
// Copies hold a reference each; a move hands the reference over.

#include <utility>

namespace lumen {

template <class T>
class Retained {
public:
    Retained() = default;
    // Implicit, so a plain pointer is taken where a holder stands.
    Retained(T* object) : object_(object) {
        if (object_) object_->retain();
    }
    Retained(const Retained& other) : Retained(other.object_) {}
    Retained(Retained&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    ~Retained() { reset(); }

    Retained& operator=(const Retained& other) {
        hold(other.object_);
        return *this;
    }
    Retained& operator=(Retained&& other) noexcept {
        if (this != &other) {
            reset();
            object_ = std::exchange(other.object_, nullptr);
        }
        return *this;
    }
    Retained& operator=(T* object) {
        hold(object);
        return *this;
    }

    void reset() { hold(nullptr); }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    // Implicit, so a holder is read where a plain pointer stands.
    operator T*() const { return object_; }

private:
    // Retains before releasing, so holding what is already held never frees it.
    void hold(T* object) {
        if (object) object->retain();
        T* const previous = std::exchange(object_, object);
        if (previous) previous->release();
    }

    T* object_ = nullptr;
};

}  // namespace lumen
