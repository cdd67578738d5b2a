/*
 * Declares timed actions that move, scale, rotate, fade, tint or delay, and the composites that
 * run other actions. Constructors are protected, so outside code obtains objects through the
 * static create functions. The simple actions receive their end value or change at construction,
 * while the matching start value is a separate field that the constructor does not take. Sequence,
 * Spawn and Repeat also override advance, which takes seconds, because they have to divide elapsed
 * time among child actions. RepeatForever stands apart: it derives from Action directly and does
 * its work in step.
 */
#pragma once
#include <initializer_list>
#include <vector>

#include "Action.h"
#include "Types.h"

namespace lumen {

// Holds an absolute destination. Unlike MoveBy it declares no reverse of its own, since at
// construction there is no known starting point to go back to.
class MoveTo : public IntervalAction {
public:
    static MoveTo* create(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FiniteTimeAction* clone() const override;

protected:
    MoveTo(float duration, const Vec2& to) : IntervalAction(duration), to_(to) {}
    // The constructor fills only to_; from_ is not an argument because the start depends on the
    // target node.
    Vec2 from_, to_;
};

class MoveBy : public IntervalAction {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FiniteTimeAction* reverse() const override;
    FiniteTimeAction* clone() const override;

protected:
    MoveBy(float duration, const Vec2& delta) : IntervalAction(duration), delta_(delta) {}
    // delta_ is an offset rather than a position, so its opposite can be worked out without
    // knowing from_.
    Vec2 from_, delta_;
};

class ScaleTo : public IntervalAction {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FiniteTimeAction* clone() const override;

protected:
    ScaleTo(float duration, float sx, float sy) : IntervalAction(duration), toX_(sx), toY_(sy) {}
    // toX_ and toY_ have no default initialiser, so any added constructor must set both. The axes
    // are stored separately to let one action scale them by different amounts.
    float fromX_ = 1.f, fromY_ = 1.f, toX_, toY_;
};

class ScaleBy : public IntervalAction {
public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FiniteTimeAction* reverse() const override;
    FiniteTimeAction* clone() const override;

protected:
    ScaleBy(float duration, float sx, float sy) : IntervalAction(duration), byX_(sx), byY_(sy) {}
    float fromX_ = 1.f, fromY_ = 1.f, byX_, byY_;
};

class RotateTo : public IntervalAction {
public:
    static RotateTo* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FiniteTimeAction* clone() const override;

protected:
    RotateTo(float duration, float to) : IntervalAction(duration), to_(to) {}
    float from_ = 0.f, to_;
};

class RotateBy : public IntervalAction {
public:
    static RotateBy* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FiniteTimeAction* reverse() const override;
    FiniteTimeAction* clone() const override;

protected:
    RotateBy(float duration, float by) : IntervalAction(duration), by_(by) {}
    float from_ = 0.f, by_;
};

// Opacity is a uint8_t, so the range is 0 to 255 and larger integers wrap on conversion: 256
// arrives as 0.
class FadeTo : public IntervalAction {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FiniteTimeAction* clone() const override;

protected:
    FadeTo(float duration, uint8_t to) : IntervalAction(duration), to_(to) {}
    uint8_t from_ = 255, to_;
};

// Fades to 255; its reverse is a FadeOut.
class FadeIn : public FadeTo {
public:
    // This declaration hides the two-argument create inherited from FadeTo, so FadeIn::create(1.f,
    // 80) does not compile.
    static FadeIn* create(float duration);
    FiniteTimeAction* reverse() const override;
    FiniteTimeAction* clone() const override;

protected:
    // Only the end value is fixed here; startWithTarget and update are inherited from FadeTo.
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

// Fades to 0; its reverse is a FadeIn.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FiniteTimeAction* reverse() const override;
    // Overridden so that a copy can stay a FadeOut; a plain FadeTo copy would lose this class's
    // reverse.
    FiniteTimeAction* clone() const override;

protected:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

class TintTo : public IntervalAction {
public:
    static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FiniteTimeAction* clone() const override;

protected:
    TintTo(float duration, Color3B to) : IntervalAction(duration), to_(to) {}
    Color3B from_, to_;
};

class DelayTime : public IntervalAction {
public:
    static DelayTime* create(float duration);
    // Nothing on the target changes; the action matters only for the time it takes up, for example
    // between two steps of a Sequence.
    void update(float) override {}
    FiniteTimeAction* reverse() const override;
    FiniteTimeAction* clone() const override;

protected:
    explicit DelayTime(float duration) : IntervalAction(duration) {}
};

// Runs its actions one after the other; the next starts in the frame the previous one ends,
// and each ends on its exact end value. Null entries are skipped.
class Sequence : public IntervalAction {
public:
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    // Lets a braced list such as {a, b} bind here directly instead of needing a conversion to a
    // vector first.
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    // Accepts separate pointers of differing action types. Each must convert to FiniteTimeAction*,
    // or the call fails to compile. A bare nullptr cannot be deduced as A*, so a null entry needs
    // a typed pointer.
    template <class... A>
    static Sequence* create(FiniteTimeAction* first, A*... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    FiniteTimeAction* reverse() const override;
    FiniteTimeAction* clone() const override;

protected:
    explicit Sequence(const std::vector<FiniteTimeAction*>& actions);
    ~Sequence() override;
    // Seconds are a double like the boundaries in ends_, so the two compare without rounding to
    // float.
    void advance(double seconds) override;
    std::vector<FiniteTimeAction*> actions_;
    // Runs parallel to actions_. Durations of 1, 2 and 0.5 seconds give 1, 3 and 3.5.
    std::vector<double> ends_;  // cumulative end time of each action
    size_t current_ = 0;        // first action not yet finished
    // current_ alone cannot tell whether that action is still waiting or already running; this
    // flag does.
    bool currentStarted_ = false;
};

// Runs its actions together; lasts as long as the longest.
class Spawn : public IntervalAction {
public:
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    template <class... A>
    static Spawn* create(FiniteTimeAction* first, A*... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    FiniteTimeAction* clone() const override;

protected:
    explicit Spawn(const std::vector<FiniteTimeAction*>& actions);
    ~Spawn() override;
    void advance(double seconds) override;
    std::vector<FiniteTimeAction*> actions_;
    // One flag per entry of actions_, needed because shorter actions end early: with lengths of 1
    // and 3 seconds, the first is over while two seconds remain. vector<bool> packs bits, so auto&
    // does not bind to its elements.
    std::vector<bool> finished_;
};

// Runs an action a number of times.
class Repeat : public IntervalAction {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    FiniteTimeAction* clone() const override;

protected:
    // times is unsigned, so a negative argument turns into a huge count instead of zero.
    Repeat(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;
    void advance(double seconds) override;
    FiniteTimeAction* inner_;
    unsigned times_;
    unsigned done_ = 0;
    bool innerStarted_ = false;
};

// Restarts its action whenever it ends, carrying the surplus time over; never done.
class RepeatForever : public Action {
public:
    // Takes an IntervalAction, a narrower type than Repeat accepts. The result is itself no
    // FiniteTimeAction, so it cannot be placed inside Sequence, Spawn or Repeat, which need a
    // child with an end.
    static RepeatForever* create(IntervalAction* action);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float) override {}
    // Since this stays false, the repetition ends only when something outside stops it.
    bool isDone() const override { return false; }
    void stop() override;

protected:
    explicit RepeatForever(IntervalAction* action);
    ~RepeatForever() override;
    IntervalAction* inner_;
};

}  // namespace lumen
