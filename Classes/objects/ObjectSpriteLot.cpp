// Stage 9's lottery sticks: drawn out of the box along their own axis by a slow drag or a flick,
// laid down beside the box and judged against the order the TV shows.
#include <cmath>
#include <vector>

#include "InstantActions.h"
#include "IntervalActions.h"
#include "core/CommonFunction.h"
#include "objects/ObjectRules.h"

using objectrules::stageAs;

namespace {

constexpr float kDragReach = 0.35f;   // of the stick's box height: a slow drag pulls past it
constexpr float kFlickReach = 0.5f;   // of the box height: a flick counts only short of it
constexpr float kFlickSpeed = 250.f;  // points a second
constexpr float kSpringBackTime = 0.2f;
constexpr float kFlyOutTime = 0.15f;
constexpr float kFlyOutDistance = 100.f;
constexpr float kLayDownTime = 0.3f;
constexpr int kMissKeyPulls = 4;  // right pulls after which the stick offers the miss key
constexpr int kFirstJudgedPull = 3;
// The stick's own moves: a new one replaces the one running.
constexpr int kMoveTag = 950;
const lumen::Vec2 kParked(-1000.f, -1000.f);

// Along the stick, away from the box (pi taken as 3.14).
lumen::Vec2 axisOf(float rotation) {
    const float a = (90.f - rotation) * 3.14f / 180.f;
    return {std::cos(a), std::sin(a)};
}

bool isOrderBroken(const GameStage9& stage) {
    return stage.pullCount >= kFirstJudgedPull && stage.pullCount != stage.lotIndex;
}

void replaceMove(ObjectSprite* lot, lumen::Action* move) {
    lot->stopActionByTag(kMoveTag);
    move->setTag(kMoveTag);
    lot->runAction(move);
}

}  // namespace

void ObjectSprite::lotBegan(const TouchContext& context) {
    GameStage9* stage = stageAs<GameStage9>(context);
    if (!stage) return;
    if (isMissKeyPending) {
        isMissKeyPending = false;
        lotText->setSpriteFrame("ob_lottext_3.png");
        stage->displayMissKey();
        stage->showItemPopUp(true, stage->missKeyItem);
        return;
    }
    stage->isDragging = true;
    touchStartPoint = context.point;
}

void ObjectSprite::lotMoved(const TouchContext& context) {
    GameStage9* stage = stageAs<GameStage9>(context);
    if (!stage) return;
    touchCurrentPoint = context.point;
    const float rise = context.point.y - touchStartPoint.y;
    if (rise <= 0.f || isLotPulled) return;
    if (getPosition().distance(lotHomePosition) < kDragReach * getBoundingBox().size.height) {
        // One point per move event, however far the finger went.
        setPosition(getPosition() + axisOf(getRotation()));
        isLotDragged = true;
    } else {
        pullLot(stage, false);
    }
}

void ObjectSprite::lotEnded(const TouchContext& context) {
    GameStage9* stage = stageAs<GameStage9>(context);
    if (!stage) return;
    stage->isDragging = false;
    isLotDragged = false;
    touchCurrentPoint = context.point;
    const float rise = context.point.y - touchStartPoint.y;
    // Released at or below its start, the stick stays where the drag left it.
    if (rise <= 0.f || isLotPulled) return;
    if (getPosition().distance(lotHomePosition) >= kFlickReach * getBoundingBox().size.height) {
        return;
    }
    // rise / dragTime < 250 without the division: released in the frame it was touched (no
    // time counted yet), the stick was flicked.
    if (rise < kFlickSpeed * stage->dragTime) {
        replaceMove(this, lumen::MoveTo::create(kSpringBackTime, lotHomePosition));
    } else {
        pullLot(stage, true);
    }
}

void ObjectSprite::pullLot(GameStage9* stage, bool flicked) {
    CommonFunction::myEffectPlayWithFile("SE_rope.mp3");
    stage->pullCount += 1;
    isLotPulled = true;

    const size_t next = static_cast<size_t>(stage->lotIndex);
    if (next < stage->lotOrder.size() && lotType == stage->lotOrder[next]) {
        stage->setLotIndexOrder();
        if (stage->lotIndex == kMissKeyPulls) {
            isMissKeyPending = true;
            lotText->setSpriteFrame("ob_lottext_4.png");
        } else if (stage->lotIndex == static_cast<int>(stage->lotOrder.size())) {
            isLotSequenceDone = true;
            lotText->setVisible(false);
            if (!flicked) stage->displayPanelKey();
        }
    }
    if (!isLotSequenceDone) lotText->setVisible(true);

    for (size_t i = 0; i < stage->pulledLots.size(); ++i) {
        stage->pulledLots[i]->parkLot();
        stage->setUsingByIndex(static_cast<int>(i), false);
    }
    stage->pulledLots.push_back(this);
    const lumen::Vec2 target =
        stage->lotPositions.empty() ? getPosition() : stage->lotPositions.front().position;
    if (isOrderBroken(*stage)) lotText->setSpriteFrame("ob_lottext_1.png");

    std::vector<lumen::FiniteTimeAction*> travel;
    float travelTime = kLayDownTime;
    if (flicked) {
        travel.push_back(
            lumen::MoveBy::create(kFlyOutTime, axisOf(getRotation()) * kFlyOutDistance));
        travel.push_back(lumen::CallFunc::create([this, stage] {
            setRotation(0.f);
            if (stage->lotIndex == static_cast<int>(stage->lotOrder.size())) {
                stage->displayPanelKey();
            }
        }));
        travelTime += kFlyOutTime;
    } else {
        setRotation(0.f);
    }
    travel.push_back(lumen::MoveTo::create(kLayDownTime, target));
    replaceMove(this, lumen::Sequence::create(travel));

    // Judged apart from the move, so that a stick parked before it lies down still ends a
    // broken order on time.
    runAction(lumen::Sequence::create(lumen::DelayTime::create(travelTime),
                                      lumen::CallFunc::create([this, stage] {
                                          if (isOrderBroken(*stage)) endStage(false, "");
                                      })));
}

void ObjectSprite::parkLot() {
    // The move stops too: finished, it would bring the hidden stick back where it takes touches.
    stopActionByTag(kMoveTag);
    setVisible(false);
    setPosition(kParked);
}
