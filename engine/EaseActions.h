/*
 * Declares wrappers that drive an inner interval action and leave only the curve to each subclass.
 * Constructors are protected, so outside code gets instances from create() or clone().
 */
#pragma once
#include "Action.h"

namespace lumen {

// Wraps an interval action and reshapes its progress curve.
class EaseAction : public IntervalAction {
public:
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    // Borrowed: the wrapper keeps its own reference, so a caller that outlives the wrapper needs
    // one too.
    IntervalAction* getInnerAction() const { return inner_; }

protected:
    explicit EaseAction(IntervalAction* inner);
    // Protected, so outside code cannot delete a wrapper directly and has to go through the
    // reference count.
    ~EaseAction() override;
    // update() calls this only for t strictly between 0 and 1, so a curve need not be exact at the
    // ends.
    virtual float ease(float t) const = 0;
    // Retained in the constructor and released in the destructor, so it stays valid for the
    // wrapper's whole life.
    IntervalAction* inner_;
};

class EaseSineIn : public EaseAction {
public:
    static EaseSineIn* create(IntervalAction* action);
    FiniteTimeAction* clone() const override;

protected:
    using EaseAction::EaseAction;
    float ease(float t) const override;
};

class EaseSineOut : public EaseAction {
public:
    static EaseSineOut* create(IntervalAction* action);
    FiniteTimeAction* clone() const override;

protected:
    using EaseAction::EaseAction;
    float ease(float t) const override;
};

class EaseSineInOut : public EaseAction {
public:
    static EaseSineInOut* create(IntervalAction* action);
    FiniteTimeAction* clone() const override;

protected:
    using EaseAction::EaseAction;
    float ease(float t) const override;
};

// t^rate
class EaseIn : public EaseAction {
public:
    static EaseIn* create(IntervalAction* action, float rate);
    FiniteTimeAction* clone() const override;

protected:
    EaseIn(IntervalAction* a, float rate) : EaseAction(a), rate_(rate) {}
    float ease(float t) const override;
    float rate_;
};

// t^(1/rate)
class EaseOut : public EaseAction {
public:
    static EaseOut* create(IntervalAction* action, float rate);
    FiniteTimeAction* clone() const override;

protected:
    EaseOut(IntervalAction* a, float rate) : EaseAction(a), rate_(rate) {}
    float ease(float t) const override;
    float rate_;
};

class EaseBounceOut : public EaseAction {
public:
    static EaseBounceOut* create(IntervalAction* action);
    FiniteTimeAction* clone() const override;

protected:
    using EaseAction::EaseAction;
    float ease(float t) const override;
};

}  // namespace lumen
