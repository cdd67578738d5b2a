// The bomb of stage 7: a short tap shortens its fuse; held half a second it shows the aiming
// arrow, which the drag stretches and turns like a slingshot, and the release flings the bomb.
#include <cmath>

#include "Director.h"
#include "EaseActions.h"
#include "InstantActions.h"
#include "IntervalActions.h"
#include "core/CommonFunction.h"
#include "objects/ObjectRules.h"
#include "play/GameScene.h"

using objectrules::stageAs;

namespace {

// Turns one touch on the bomb into either a tap or a throw, decided at release by the hold time
// kept in the stage. The begin handler records the start point, each move stretches and turns the
// stage's arrow, and the release reads the arrow's scale and rotation back as speed and direction.
// The arrow itself thus carries the aim from one handler to the next. When the flight ends, a bomb
// still in view drops back to its starting height.
constexpr float kHoldToAim = 0.5f;
constexpr float kStretchStep = 0.02f;
constexpr float kStretchMax = 1.6f;
constexpr float kStretchMin = 1.f;
constexpr float kThrowDistance = 800.f;
constexpr float kFallSpeed = 400.f;
// The degree conversions of the aim and the throw take pi as 3.14.
constexpr float kDegreesPerRadian = 57.32484f;
constexpr float kRadiansPerDegree = 3.14f / 180.f;
constexpr float kQuarterTurn = 1.5707964f;

// Points a second for the arrow's stretch at release (above 1.0).
float throwSpeed(float stretch) {
    struct Band {
        float upTo;
        float speed;
    };
    constexpr Band kBands[] = {{1.05f, 150.f}, {1.15f, 300.f}, {1.25f, 450.f}, {1.35f, 600.f},
                               {1.4f, 680.f},  {1.5f, 830.f},  {2.f, 910.f}};
    // The first band that reaches the stretch wins, so the limits must stay in rising order. A
    // stretch of 1.06 passes 1.05 and gets 300 points a second.
    for (const Band& band : kBands) {
        if (stretch <= band.upTo) return band.speed;
    }
    return 550.f;
}

}  // namespace

void ObjectSprite::bombBegan(const TouchContext& context) {
    if (!stageAs<GameStage7>(context)) return;
    isBombHeld = true;
    touchStartPoint = context.point;
    // With the last pull at zero, the first downward move of a new touch counts as a longer pull
    // and stretches the arrow.
    lastAimDy = 0.f;
}

void ObjectSprite::bombMoved(const TouchContext& context) {
    GameStage7* stage = stageAs<GameStage7>(context);
    if (!stage || !stage->aimArrow) return;
    lumen::Sprite* arrow = stage->aimArrow;
    const float dx = context.point.x - touchStartPoint.x;
    const float dy = context.point.y - touchStartPoint.y;

    if (dy < 0.f) {
        CommonFunction::myEffectPlayWithFile("SE_zoom.mp3");
        const float stretch = arrow->getScaleY();
        // Each event changes the scale by one fixed step, by whether the pull grew or shrank and
        // not by how much. Three growing moves from 1.0 give 1.06. The limit is tested before the
        // step, so the scale can end one step past it.
        if (std::fabs(dy) > std::fabs(lastAimDy) && stretch <= kStretchMax) {
            arrow->setScaleY(stretch + kStretchStep);
        } else if (std::fabs(dy) < std::fabs(lastAimDy) && stretch >= kStretchMin) {
            arrow->setScaleY(stretch - kStretchStep);
        }
        lastAimDy = dy;
    }

    const float lift = getBoundingBox().size.height + 0.5f * arrow->getContentSize().height;
    // A straight pull takes the limit of the arctangent instead of dividing by zero.
    const float turn = dx == 0.f ? kQuarterTurn : std::atan(lift / dx);
    const float angle = -turn * kDegreesPerRadian;
    // Leans the arrow against the pull. With dx equal to lift the turn is 45 degrees, angle is -45
    // and the rotation -45, to the left for a pull to the right; the opposite pull gives 45.
    arrow->setRotation(angle >= 0.f ? 90.f - angle : -90.f - angle);
}

void ObjectSprite::bombEnded(const TouchContext& context) {
    GameStage7* stage = stageAs<GameStage7>(context);
    if (!stage) return;
    isBombHeld = false;
    const float held = stage->holdTime;
    // Cleared before any of the returns below, so the time of this hold cannot count towards the
    // next one.
    stage->holdTime = 0.f;

    if (held < kHoldToAim) {
        if (context.scene->getIsGameOver() || !stage->fuseBurning || stage->exploded) return;
        CommonFunction::myEffectPlayWithFile("SE_btn.mp3");
        tapCount += 1;
        stage->fireFuse();
        return;
    }
    lumen::Sprite* arrow = stage->aimArrow;
    if (!arrow || !arrow->isVisible() || stage->bombGone) return;
    arrow->setVisible(false);
    // Rotation runs clockwise from upright, while cosine and sine need an angle counterclockwise
    // from the right: a rotation of -45 becomes 135 degrees, up and to the left.
    const float direction = (90.f - arrow->getRotation()) * kRadiansPerDegree;
    const float stretch = arrow->getScaleY();
    if (stretch <= kStretchMin) return;

    const float speed = throwSpeed(stretch);
    const lumen::Vec2 target =
        getPosition() + lumen::Vec2(std::cos(direction), std::sin(direction)) * kThrowDistance;
    arrow->setScale(1.f);
    runAction(lumen::Sequence::create(
        lumen::EaseSineInOut::create(lumen::MoveTo::create(kThrowDistance / speed, target)),
        lumen::CallFunc::create([this] { bombFlightEnded(); })));
    CommonFunction::myEffectPlayWithFile("se_zoom.mp3");
}

void ObjectSprite::bombFlightEnded() {
    const lumen::Director* director = lumen::Director::getInstance();
    const float top = director->getVisibleOrigin().y + director->getVisibleSize().height;
    // The bomb counts as out of view once its lower edge is above the top of the visible area; it
    // then stays up there.
    if (getPositionY() - 0.5f * getBoundingBox().size.height > top) return;
    // The fall keeps x and lasts in proportion to the height, so 200 points above the start take
    // 0.5 s.
    const float distance = std::fabs(getPositionY() - startPosition.y);
    runAction(lumen::EaseSineIn::create(lumen::MoveTo::create(
        distance / kFallSpeed, lumen::Vec2(getPositionX(), startPosition.y))));
}
