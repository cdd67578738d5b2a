/*
 * Declares actions whose effect happens in a single update: running a callback, or showing,
 * hiding, placing or removing the target. They are made through static create functions, and each
 * can clone itself, which lets a composite action be copied child by child.
 */
#pragma once
#include <functional>

#include "Action.h"
#include "Types.h"

namespace lumen {

class CallFunc : public InstantAction {
public:
    static CallFunc* create(const std::function<void()>& callback);
    void update(float t) override;
    FiniteTimeAction* clone() const override;

protected:
    // Stores a copy of the callable; whatever it captured by reference must still outlive the
    // action.
    explicit CallFunc(const std::function<void()>& cb) : callback_(cb) {}
    std::function<void()> callback_;
};

// Calls back with the target node.
class CallFuncN : public InstantAction {
public:
    static CallFuncN* create(const std::function<void(Node*)>& callback);
    void update(float t) override;
    FiniteTimeAction* clone() const override;

protected:
    explicit CallFuncN(const std::function<void(Node*)>& cb) : callback_(cb) {}
    std::function<void(Node*)> callback_;
};

class Show : public InstantAction {
public:
    static Show* create();
    void update(float t) override;
    FiniteTimeAction* clone() const override;
};

class Hide : public InstantAction {
public:
    static Hide* create();
    void update(float t) override;
    FiniteTimeAction* clone() const override;
};

// Sets an absolute position, not an offset, so running it twice leaves the node in the same place.
class Place : public InstantAction {
public:
    static Place* create(const Vec2& position);
    void update(float t) override;
    FiniteTimeAction* clone() const override;

protected:
    explicit Place(const Vec2& p) : position_(p) {}
    Vec2 position_;
};

// Removes the target from its parent (with cleanup).
class RemoveSelf : public InstantAction {
public:
    static RemoveSelf* create();
    void update(float t) override;
    FiniteTimeAction* clone() const override;
};

}  // namespace lumen
