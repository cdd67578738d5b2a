/*
 * Runs an interval action over its own duration but with its progress bent by a curve. The base
 * class forwards start, update and stop to the inner action, and passes a fraction strictly
 * between 0 and 1 through the subclass's ease(). The factories answer null for a null action, and
 * a clone copies the inner action first and then goes through the same factory.
 */
#include "EaseActions.h"

#include <cmath>

namespace lumen {

namespace {

constexpr float kPi = 3.14159265358979f;

// The cast narrows clone()'s result back to an interval action. If the clone is of another type
// the answer is null, and create() then passes null on.
IntervalAction* cloneOf(const IntervalAction* action) {
    return dynamic_cast<IntervalAction*>(action->clone());
}

}  // namespace

// The inner action's duration is read straight away, so the factories test for null before they
// construct.
EaseAction::EaseAction(IntervalAction* inner)
    : IntervalAction(inner->getDuration()), inner_(inner) {
    inner_->retain();
}

EaseAction::~EaseAction() { inner_->release(); }

void EaseAction::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    inner_->startWithTarget(target);
}

// The curves are pinned at both ends so the inner action lands on its exact values.
void EaseAction::update(float t) {
    if (t <= 0.f) {
        inner_->update(0.f);
    } else if (t >= 1.f) {
        inner_->update(1.f);
    } else {
        inner_->update(ease(t));
    }
}

void EaseAction::stop() {
    // The inner action stops before the base class does, the reverse of the starting order.
    inner_->stop();
    IntervalAction::stop();
}

EaseSineIn* EaseSineIn::create(IntervalAction* action) {
    return action ? finishCreate(new EaseSineIn(action), true) : nullptr;
}
FiniteTimeAction* EaseSineIn::clone() const { return EaseSineIn::create(cloneOf(inner_)); }
float EaseSineIn::ease(float t) const { return 1.f - std::cos(t * kPi / 2.f); }

EaseSineOut* EaseSineOut::create(IntervalAction* action) {
    return action ? finishCreate(new EaseSineOut(action), true) : nullptr;
}
FiniteTimeAction* EaseSineOut::clone() const { return EaseSineOut::create(cloneOf(inner_)); }
float EaseSineOut::ease(float t) const { return std::sin(t * kPi / 2.f); }

EaseSineInOut* EaseSineInOut::create(IntervalAction* action) {
    return action ? finishCreate(new EaseSineInOut(action), true) : nullptr;
}
FiniteTimeAction* EaseSineInOut::clone() const { return EaseSineInOut::create(cloneOf(inner_)); }
float EaseSineInOut::ease(float t) const { return -0.5f * (std::cos(kPi * t) - 1.f); }

EaseIn* EaseIn::create(IntervalAction* action, float rate) {
    return action ? finishCreate(new EaseIn(action, rate), true) : nullptr;
}
FiniteTimeAction* EaseIn::clone() const { return EaseIn::create(cloneOf(inner_), rate_); }
float EaseIn::ease(float t) const { return std::pow(t, rate_); }

EaseOut* EaseOut::create(IntervalAction* action, float rate) {
    return action ? finishCreate(new EaseOut(action, rate), true) : nullptr;
}
FiniteTimeAction* EaseOut::clone() const { return EaseOut::create(cloneOf(inner_), rate_); }
// With rate 2, t = 0.25 gives 0.5. A rate of 0 has no reciprocal, so the curve jumps to 1 as soon
// as t leaves 0.
float EaseOut::ease(float t) const { return rate_ != 0.f ? std::pow(t, 1.f / rate_) : 1.f; }

EaseBounceOut* EaseBounceOut::create(IntervalAction* action) {
    return action ? finishCreate(new EaseBounceOut(action), true) : nullptr;
}
FiniteTimeAction* EaseBounceOut::clone() const { return EaseBounceOut::create(cloneOf(inner_)); }

// Four parabolic arcs, each landing on 1.
float EaseBounceOut::ease(float t) const {
    // k is 2.75 squared, so the first arc reaches 1 exactly at t = 1/2.75. The second arc is
    // centred on 1.5/2.75; at 2/2.75 it is 0.5/2.75 from there, which gives 0.25 + 0.75 = 1.
    constexpr float k = 7.5625f;
    if (t < 1.f / 2.75f) return k * t * t;
    if (t < 2.f / 2.75f) {
        t -= 1.5f / 2.75f;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return k * t * t + 0.984375f;
}

}  // namespace lumen
