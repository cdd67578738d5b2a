#pragma once
#include <vector>

#include "Action.h"
#include "RefCounted.h"

namespace lumen {

class SpriteFrame;

// A list of sprite frames with a delay per frame.
class Animation : public RefCounted {
public:
    static Animation* create(const std::vector<SpriteFrame*>& frames, float delayPerUnit);
    const std::vector<SpriteFrame*>& getFrames() const { return frames_; }
    float getDelayPerUnit() const { return delay_; }
    float getDuration() const { return delay_ * static_cast<float>(frames_.size()); }

private:
    Animation() = default;
    ~Animation() override;
    std::vector<SpriteFrame*> frames_;
    float delay_ = 0.f;
};

// Plays an animation once on a sprite: frame i shows from i × delay; the last frame stays.
class Animate : public IntervalAction {
public:
    static Animate* create(Animation* animation);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FiniteTimeAction* clone() const override;
    Animation* getAnimation() const { return animation_; }

protected:
    explicit Animate(Animation* animation);
    ~Animate() override;
    Animation* animation_;
    int shown_ = -1;
};

}  // namespace lumen
