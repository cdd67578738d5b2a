#pragma once
// Actions change a node over time. The action manager steps them once a frame with the frame's
// delta, in the order they were run; an action run during a frame is first stepped in the next.
#include <cstddef>

#include "RefCounted.h"

namespace lumen {

class Node;

class Action : public RefCounted {
public:
    static constexpr int kDefaultTag = -1;

    virtual void startWithTarget(Node* target);
    // Advances by dt seconds.
    virtual void step(float dt) = 0;
    // Progress 0..1 (interval actions); instant actions act at 1.
    virtual void update(float t) = 0;
    virtual bool isDone() const = 0;
    virtual void stop();
    Node* getTarget() const { return target_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

protected:
    Action() = default;
    // Frame deltas are floats summed in doubles: times this close are the same moment (an end
    // time reached, a round too short to repeat within one frame).
    static constexpr double kTimeTolerance = 1e-6;
    Node* target_ = nullptr;
    // Bumped by every start and stop: a composite compares it around a child's update to learn
    // whether a callback stopped (or restarted) it meanwhile.
    unsigned runs_ = 0;

private:
    friend class ActionManager;
    static constexpr size_t kNotRunning = static_cast<size_t>(-1);
    int tag_ = kDefaultTag;
    size_t slot_ = kNotRunning;  // the action manager's entry while it runs
};

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    // A new action undoing this one, or null where there is none.
    virtual FiniteTimeAction* reverse() const { return nullptr; }
    // A fresh copy with the same parameters (not started).
    virtual FiniteTimeAction* clone() const = 0;

protected:
    explicit FiniteTimeAction(float duration) : duration_(duration) {}
    float duration_ = 0.f;
};

// Runs over a duration; update receives elapsed / duration, reaching exactly 1 at the end.
class IntervalAction : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    double getElapsed() const { return elapsed_; }

protected:
    explicit IntervalAction(float duration) : FiniteTimeAction(duration) {}
    // Stands for "at the end" in advance: every part then takes its exact end value.
    static constexpr double kAtEnd = 1e300;
    // Whether elapsed seconds count as the end (frame deltas carry rounding).
    bool reachedEnd(double elapsed) const;
    // Brings the action to the given seconds after its start; composites override it so they
    // keep their time in double precision.
    virtual void advance(double seconds);
    // Progress t as seconds for advance (1 gives kAtEnd).
    double secondsAt(float t) const;
    double elapsed_ = 0.0;
    bool started_ = false;  // stepped at least once
};

// Acts once, at its first step.
class InstantAction : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }

protected:
    InstantAction() : FiniteTimeAction(0.f) {}
    bool done_ = false;
};

}  // namespace lumen
