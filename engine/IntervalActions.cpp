/*
 * Implements the actions that take time. The simple ones record the target's state in
 * startWithTarget and compute each update from that start value and the progress, so rounding
 * errors do not add up from frame to frame. The composites retain their children, convert progress
 * to seconds and drive each child on its own share of the time. A child's update can run arbitrary
 * callbacks, so the composites compare runs_ afterwards and leave at once if their own run has
 * changed.
 */
#include "IntervalActions.h"

#include <algorithm>
#include <cmath>

#include "Node.h"

namespace lumen {

namespace {

// Interpolates with the exact target at t = 1 (from + (to - from) may round off it).
float lerp(float from, float to, float t) { return t >= 1.f ? to : from + (to - from) * t; }

// Rounds to the nearest step: from 0 to 255 at t = 0.5 gives 127.5, stored as 128. The clamp comes
// before the cast so that a progress below 0 cannot wrap around.
uint8_t lerpByte(uint8_t from, uint8_t to, float t) {
    if (t >= 1.f) return to;
    const float value = static_cast<float>(from) + (static_cast<float>(to) - from) * t;
    return static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

// Keeps small rounding errors in the division of seconds from pushing a child outside 0..1.
float clampProgress(double t) { return static_cast<float>(std::clamp(t, 0.0, 1.0)); }

// The composite constructors use their children unchecked, so nulls have to go before
// construction.
std::vector<FiniteTimeAction*> withoutNulls(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> kept;
    for (FiniteTimeAction* a : actions)
        if (a) kept.push_back(a);
    return kept;
}

// Summed in double so that many short actions lose less precision before the final rounding to
// float.
float totalDuration(const std::vector<FiniteTimeAction*>& actions) {
    double sum = 0.0;
    for (FiniteTimeAction* a : actions)
        if (a) sum += a->getDuration();
    return static_cast<float>(sum);
}

// An empty list gives 0, so an empty Spawn has no length.
float longestDuration(const std::vector<FiniteTimeAction*>& actions) {
    float longest = 0.f;
    for (FiniteTimeAction* a : actions)
        if (a) longest = std::max(longest, a->getDuration());
    return longest;
}

// The composites clone their children rather than share them, because a child holds run state such
// as its start value.
std::vector<FiniteTimeAction*> clonesOf(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> clones;
    for (FiniteTimeAction* a : actions) clones.push_back(a->clone());
    return clones;
}

}  // namespace

// --- move -------------------------------------------------------------------------------------

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return finishCreate(new MoveTo(duration, position), true);
}

void MoveTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    // Read at the start and not in create, so a move inside a sequence begins where the previous
    // action left the node.
    from_ = target->getPosition();
}

void MoveTo::update(float t) {
    if (target_) target_->setPosition(lerp(from_.x, to_.x, t), lerp(from_.y, to_.y, t));
}

FiniteTimeAction* MoveTo::clone() const { return MoveTo::create(duration_, to_); }

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    return finishCreate(new MoveBy(duration, delta), true);
}

void MoveBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    from_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (!target_) return;
    // From (10, 0) with a delta of (100, 0), t = 0.5 gives (60, 0). Each update sets the position
    // from the recorded start, so changes made to it elsewhere during the move are overwritten.
    const Vec2 to = from_ + delta_;
    target_->setPosition(lerp(from_.x, to.x, t), lerp(from_.y, to.y, t));
}

FiniteTimeAction* MoveBy::reverse() const { return MoveBy::create(duration_, -delta_); }
FiniteTimeAction* MoveBy::clone() const { return MoveBy::create(duration_, delta_); }

// --- scale ------------------------------------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float scale) {
    return finishCreate(new ScaleTo(duration, scale, scale), true);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return finishCreate(new ScaleTo(duration, scaleX, scaleY), true);
}

void ScaleTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    fromX_ = target->getScaleX();
    fromY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!target_) return;
    target_->setScaleX(lerp(fromX_, toX_, t));
    target_->setScaleY(lerp(fromY_, toY_, t));
}

FiniteTimeAction* ScaleTo::clone() const { return ScaleTo::create(duration_, toX_, toY_); }

ScaleBy* ScaleBy::create(float duration, float scale) {
    return finishCreate(new ScaleBy(duration, scale, scale), true);
}

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    return finishCreate(new ScaleBy(duration, scaleX, scaleY), true);
}

void ScaleBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    fromX_ = target->getScaleX();
    fromY_ = target->getScaleY();
}

void ScaleBy::update(float t) {
    if (!target_) return;
    // The factor applies to the starting scale: a node at 2 scaled by 1.5 passes 2.5 half way and
    // ends at 3.
    target_->setScaleX(lerp(fromX_, fromX_ * byX_, t));
    target_->setScaleY(lerp(fromY_, fromY_ * byY_, t));
}

// Undoes the scaling by the reciprocal: 2 becomes 0.5. A factor of 0 has no reciprocal and stays
// 0, which avoids an infinite scale.
FiniteTimeAction* ScaleBy::reverse() const {
    return ScaleBy::create(duration_, byX_ != 0.f ? 1.f / byX_ : 0.f,
                           byY_ != 0.f ? 1.f / byY_ : 0.f);
}

FiniteTimeAction* ScaleBy::clone() const { return ScaleBy::create(duration_, byX_, byY_); }

// --- rotate -----------------------------------------------------------------------------------

RotateTo* RotateTo::create(float duration, float degrees) {
    return finishCreate(new RotateTo(duration, degrees), true);
}

void RotateTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    from_ = target->getRotation();
}

// Straight from the current angle to the target, not the shorter way round.
void RotateTo::update(float t) {
    if (target_) target_->setRotation(lerp(from_, to_, t));
}

FiniteTimeAction* RotateTo::clone() const { return RotateTo::create(duration_, to_); }

RotateBy* RotateBy::create(float duration, float degrees) {
    return finishCreate(new RotateBy(duration, degrees), true);
}

void RotateBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    from_ = target->getRotation();
}

void RotateBy::update(float t) {
    // The angle is not wrapped: 350 turned by 20 ends at 370.
    if (target_) target_->setRotation(lerp(from_, from_ + by_, t));
}

FiniteTimeAction* RotateBy::reverse() const { return RotateBy::create(duration_, -by_); }
FiniteTimeAction* RotateBy::clone() const { return RotateBy::create(duration_, by_); }

// --- fade and tint ----------------------------------------------------------------------------

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return finishCreate(new FadeTo(duration, opacity), true);
}

void FadeTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    from_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (target_) target_->setOpacity(lerpByte(from_, to_, t));
}

FiniteTimeAction* FadeTo::clone() const { return FadeTo::create(duration_, to_); }

FadeIn* FadeIn::create(float duration) { return finishCreate(new FadeIn(duration), true); }
FiniteTimeAction* FadeIn::reverse() const { return FadeOut::create(duration_); }
FiniteTimeAction* FadeIn::clone() const { return FadeIn::create(duration_); }

FadeOut* FadeOut::create(float duration) { return finishCreate(new FadeOut(duration), true); }
FiniteTimeAction* FadeOut::reverse() const { return FadeIn::create(duration_); }
FiniteTimeAction* FadeOut::clone() const { return FadeOut::create(duration_); }

TintTo* TintTo::create(float duration, uint8_t r, uint8_t g, uint8_t b) {
    return finishCreate(new TintTo(duration, Color3B(r, g, b)), true);
}

void TintTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    from_ = target->getColor();
}

void TintTo::update(float t) {
    if (!target_) return;
    // The channels are interpolated separately, each rounded on its own.
    target_->setColor(Color3B(lerpByte(from_.r, to_.r, t), lerpByte(from_.g, to_.g, t),
                              lerpByte(from_.b, to_.b, t)));
}

FiniteTimeAction* TintTo::clone() const { return TintTo::create(duration_, to_.r, to_.g, to_.b); }

// --- delay ------------------------------------------------------------------------------------

DelayTime* DelayTime::create(float duration) { return finishCreate(new DelayTime(duration), true); }
// A wait is its own reverse; returning null here would make any sequence containing a delay
// irreversible.
FiniteTimeAction* DelayTime::reverse() const { return DelayTime::create(duration_); }
FiniteTimeAction* DelayTime::clone() const { return DelayTime::create(duration_); }

// --- sequence ---------------------------------------------------------------------------------

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return finishCreate(new Sequence(withoutNulls(actions)), true);
}

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

// Retains each child and records the running total of durations: children of 1, 0 and 2 seconds
// give ends of 1, 1 and 3. An instant action thus shares its end with the child before it.
Sequence::Sequence(const std::vector<FiniteTimeAction*>& actions)
    : IntervalAction(totalDuration(actions)), actions_(actions) {
    double end = 0.0;
    for (FiniteTimeAction* a : actions_) {
        a->retain();
        end += a->getDuration();
        ends_.push_back(end);
    }
}

Sequence::~Sequence() {
    for (FiniteTimeAction* a : actions_) a->release();
}

// Only rewinds; advance starts each child when its turn comes, so that child sees what the earlier
// ones did to the target.
void Sequence::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::update(float t) { advance(secondsAt(t)); }

// Finishes every action whose end has come (exact end value, instants fire), then moves the
// running one; the next action starts in the same call, so surplus time flows into it.
void Sequence::advance(double seconds) {
    // With ends of 1, 1 and 3, reaching 1.5 seconds completes the first child, fires the instant
    // one, then starts the third and gives it (1.5 - 1) / 2 = 0.25.
    const unsigned run = runs_;
    while (current_ < actions_.size()) {
        FiniteTimeAction* action = actions_[current_];
        if (!currentStarted_) {
            currentStarted_ = true;
            action->startWithTarget(target_);
        }
        // The tolerance lets a child finish when rounding leaves the time a hair short of its end.
        if (seconds < ends_[current_] - kTimeTolerance) {
            const double start = current_ == 0 ? 0.0 : ends_[current_ - 1];
            const double duration = action->getDuration();
            action->update(duration > 0.0 ? clampProgress((seconds - start) / duration) : 1.f);
            return;
        }
        action->update(1.f);
        // After a stop or restart from within the child, current_ belongs to another run; moving
        // it on here would skip a child.
        if (runs_ != run) return;
        action->stop();
        ++current_;
        currentStarted_ = false;
    }
}

void Sequence::stop() {
    // Earlier children were stopped as they finished and later ones have not started, so at most
    // one needs stopping.
    if (current_ < actions_.size() && currentStarted_) actions_[current_]->stop();
    IntervalAction::stop();
}

// Reverses each child and their order. One child without a reverse makes the whole result null, so
// callers must check it.
FiniteTimeAction* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) {
        FiniteTimeAction* r = (*it)->reverse();
        if (!r) return nullptr;
        reversed.push_back(r);
    }
    return Sequence::create(reversed);
}

FiniteTimeAction* Sequence::clone() const { return Sequence::create(clonesOf(actions_)); }

// --- spawn ------------------------------------------------------------------------------------

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return finishCreate(new Spawn(withoutNulls(actions)), true);
}

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

// Lasts as long as its longest child; finished_ keeps one flag per child, as they may end at
// different times.
Spawn::Spawn(const std::vector<FiniteTimeAction*>& actions)
    : IntervalAction(longestDuration(actions)),
      actions_(actions),
      finished_(actions.size(), false) {
    for (FiniteTimeAction* a : actions_) a->retain();
}

Spawn::~Spawn() {
    for (FiniteTimeAction* a : actions_) a->release();
}

void Spawn::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    // All children start before any of them is updated, so two that touch the same property both
    // record its original value.
    for (FiniteTimeAction* a : actions_) a->startWithTarget(target);
}

void Spawn::update(float t) { advance(secondsAt(t)); }

// With children of 1 and 3 seconds, 1.5 seconds gives the first its final update and stops it,
// while the second gets 0.5. Later calls skip the first, so an instant child fires once per run.
void Spawn::advance(double seconds) {
    const unsigned run = runs_;
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction* action = actions_[i];
        const double duration = action->getDuration();
        if (seconds < duration - kTimeTolerance) {
            action->update(clampProgress(seconds / duration));
        } else {
            action->update(1.f);
            // Checked before stop as well: after a restart the child may already be running again,
            // and finished_ describes the new run.
            if (runs_ != run) return;
            action->stop();
            finished_[i] = true;
        }
        if (runs_ != run) return;
    }
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i)
        if (!finished_[i]) actions_[i]->stop();
    IntervalAction::stop();
}

FiniteTimeAction* Spawn::clone() const { return Spawn::create(clonesOf(actions_)); }

// --- repeat -----------------------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!action) return nullptr;
    return finishCreate(new Repeat(action, times), true);
}

// The length is the inner duration times the count. A count of 0 gives no length, and the inner
// action is never started.
Repeat::Repeat(FiniteTimeAction* action, unsigned times)
    : IntervalAction(action->getDuration() * static_cast<float>(times)),
      inner_(action),
      times_(times) {
    inner_->retain();
}

Repeat::~Repeat() { inner_->release(); }

void Repeat::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    done_ = 0;
    innerStarted_ = false;
}

void Repeat::update(float t) { advance(secondsAt(t)); }

// An inner action of 2 seconds repeated three times has done two rounds at 4.5 seconds, and the
// third gets (4.5 - 4) / 2 = 0.25. An inner action without length runs all its remaining rounds in
// one call.
void Repeat::advance(double seconds) {
    const unsigned run = runs_;
    const double duration = inner_->getDuration();
    while (done_ < times_) {
        if (!innerStarted_) {
            innerStarted_ = true;
            // Starting again each round makes relative actions build up: a MoveBy continues from
            // where the last round ended.
            inner_->startWithTarget(target_);
        }
        const double start = duration * done_;
        if (seconds < start + duration - kTimeTolerance) {
            inner_->update(clampProgress((seconds - start) / duration));
            return;
        }
        inner_->update(1.f);
        if (runs_ != run) return;
        inner_->stop();
        ++done_;
        innerStarted_ = false;
    }
}

void Repeat::stop() {
    // Between rounds and after the last one the flag is false, so the inner action is not stopped
    // twice.
    if (innerStarted_) inner_->stop();
    IntervalAction::stop();
}

FiniteTimeAction* Repeat::clone() const { return Repeat::create(inner_->clone(), times_); }

RepeatForever* RepeatForever::create(IntervalAction* action) {
    if (!action) return nullptr;
    return finishCreate(new RepeatForever(action), true);
}

RepeatForever::RepeatForever(IntervalAction* action) : inner_(action) { inner_->retain(); }

RepeatForever::~RepeatForever() { inner_->release(); }

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    // Started right away, as step drives the inner action directly and expects it to be running.
    inner_->startWithTarget(target);
}

// A long frame may span several rounds; a round without length runs once per frame.
void RepeatForever::step(float dt) {
    const unsigned run = runs_;
    const double duration = inner_->getDuration();
    double slice = dt;
    for (;;) {
        inner_->step(static_cast<float>(slice));
        // The run is compared first, since a callback may have stopped or restarted this action
        // during the step.
        if (runs_ != run || !inner_->isDone()) return;
        // The time past the end goes to the next round: an inner action of 1 second that has
        // reached 1.2 passes on 0.2.
        slice = std::max(0.0, inner_->getElapsed() - duration);
        inner_->stop();
        inner_->startWithTarget(target_);
        // Without this return an action of no length would be done after each step and the loop
        // would not end.
        if (duration <= kTimeTolerance) return;
    }
}

void RepeatForever::stop() {
    // Needs no flag: step restarts the inner action right after stopping it, so between calls it
    // is running.
    inner_->stop();
    Action::stop();
}

}  // namespace lumen
