#pragma once
#include "Node.h"

namespace lumen {

class Sprite;

// Shows a part of a sprite by percentage: a bar growing from a midpoint along a change rate,
// or a radial sweep.
class ProgressBar : public Node {
public:
    enum class Type { RADIAL, BAR };
    static ProgressBar* create(Sprite* sprite);
    const char* getClassName() const override { return "ProgressBar"; }

    void setType(Type type) { type_ = type; }
    Type getType() const { return type_; }
    void setMidpoint(const Vec2& midpoint) { midpoint_ = midpoint; }
    const Vec2& getMidpoint() const { return midpoint_; }
    void setBarChangeRate(const Vec2& rate) { changeRate_ = rate; }
    const Vec2& getBarChangeRate() const { return changeRate_; }
    // Clamped to 0..100.
    void setPercentage(float percent);
    float getPercentage() const { return percentage_; }
    Sprite* getSprite() const { return sprite_; }
    void setReverseDirection(bool reverse) { reverse_ = reverse; }

    void draw(Painter& painter, const Transform& world, uint8_t opacity) const override;

protected:
    ProgressBar();
    ~ProgressBar() override;

private:
    Sprite* sprite_ = nullptr;
    Type type_ = Type::RADIAL;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 changeRate_{1.f, 1.f};
    float percentage_ = 0.f;
    bool reverse_ = false;
};

}  // namespace lumen
