/*
 * Turns frame deltas into the progress that update receives. Starting resets the clock, step adds
 * to it, and advance divides it by the duration. Instant actions skip the clock and finish at
 * their first step.
 */
#include "Action.h"

namespace lumen {

void Action::startWithTarget(Node* target) {
    target_ = target;
    ++runs_;
}

void Action::stop() {
    target_ = nullptr;
    ++runs_;
}

void IntervalAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0.0;
    started_ = false;
}

bool IntervalAction::reachedEnd(double elapsed) const {
    return elapsed >= static_cast<double>(duration_) - kTimeTolerance;
}

void IntervalAction::step(float dt) {
    started_ = true;
    elapsed_ += dt;
    advance(reachedEnd(elapsed_) ? kAtEnd : elapsed_);
}

void IntervalAction::advance(double seconds) {
    // Catching a zero duration here also keeps the division below defined.
    if (seconds >= kAtEnd || duration_ <= 0.f) {
        update(1.f);
        return;
    }
    const double t = seconds / static_cast<double>(duration_);
    update(t >= 1.0 ? 1.f : static_cast<float>(t));
}

double IntervalAction::secondsAt(float t) const {
    return t >= 1.f ? kAtEnd : static_cast<double>(t) * static_cast<double>(duration_);
}

// Without started_, a zero-duration action would count as done before its first step, with update
// never called.
bool IntervalAction::isDone() const { return started_ && reachedEnd(elapsed_); }

void InstantAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

void InstantAction::step(float) {
    done_ = true;
    update(1.f);
}

}  // namespace lumen
