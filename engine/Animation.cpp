/*
 * Plays a list of sprite frames over time. An animation keeps references on its frames, and an
 * animate action keeps one on its animation, so clones share the same frames. The action takes its
 * total time from the animation at construction, and each update turns the elapsed fraction of it
 * into a frame index.
 */
#include "Animation.h"

#include <cmath>

#include "Sprite.h"
#include "SpriteFrame.h"

namespace lumen {

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerUnit) {
    auto* animation = new Animation();
    for (SpriteFrame* frame : frames) {
        // Null frames are dropped and take no time: three frames and one null at 0.1 s last 0.3 s.
        if (!frame) continue;
        frame->retain();
        animation->frames_.push_back(frame);
    }
    animation->delay_ = delayPerUnit;
    return finishCreate(animation, true);
}

Animation::~Animation() {
    for (SpriteFrame* frame : frames_) frame->release();
}

Animate* Animate::create(Animation* animation) {
    if (!animation) return nullptr;
    return finishCreate(new Animate(animation), true);
}

Animate::Animate(Animation* animation)
    : IntervalAction(animation->getDuration()), animation_(animation) {
    animation_->retain();
}

Animate::~Animate() { animation_->release(); }

void Animate::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    // Nothing counts as shown yet, so the first update sets a frame even at index 0.
    shown_ = -1;
}

// Frame i from i × delay on; the tolerance keeps a frame boundary that falls on a frame time
// from slipping a frame through rounding.
void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    const auto& frames = animation_->getFrames();
    if (!sprite || frames.empty()) return;
    const int last = static_cast<int>(frames.size()) - 1;
    int index = last;
    const double delay = animation_->getDelayPerUnit();
    // With four frames of 0.25 s, t = 0.6 is 0.6 s and gives index 2; t = 1 or a zero delay goes
    // straight to the last frame.
    if (t < 1.f && delay > 0.0) {
        const double seconds = static_cast<double>(t) * duration_;
        index = static_cast<int>(std::floor((seconds + kTimeTolerance) / delay));
        if (index > last) index = last;
        if (index < 0) index = 0;
    }
    if (index == shown_) return;
    shown_ = index;
    sprite->setSpriteFrame(frames[static_cast<size_t>(index)]);
}

FiniteTimeAction* Animate::clone() const { return Animate::create(animation_); }

}  // namespace lumen
