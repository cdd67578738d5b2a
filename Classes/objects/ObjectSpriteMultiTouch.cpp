// The all-at-once listener: doors opened by pinching, step by step, and switches and the rope
// card pressed by any finger.
#include "Director.h"
#include "Touch.h"
#include "core/CommonFunction.h"
#include "objects/ObjectRules.h"
#include "play/GameScene.h"
#include "stages/RoomStage.h"

namespace {

// Step numbers run from 0 to 3, so a pinchStep equal to this count means that no step is left.
constexpr int kPinchSteps = 4;
// Scale of the game-over door after the first three steps; the fourth gives it its base scale.
constexpr float kGameOverDoorScales[kPinchSteps - 1] = {0.15f, 0.3f, 0.5f};

bool isPinchDoor(GObjectType type) {
    return type == GObjectType::MiniDoor || type == GObjectType::GameOverDoor;
}

bool isSwitch(GObjectType type) {
    return type == GObjectType::Switch1 || type == GObjectType::Switch2 ||
           type == GObjectType::Switch3;
}

// A pinch starts only with both fingers above the bottom quarter and right of this share of
// the width.
float pinchLeftEdge(GObjectType type) { return type == GObjectType::MiniDoor ? 0.45f : 0.85f; }

// Both limits are inclusive. With a window 640 wide and 960 high, a mini door accepts a finger
// from x 288 and y 240 upwards, and a game-over door from x 544 and the same y.
bool isPinchStart(GObjectType type, const lumen::Vec2& location) {
    const lumen::Size window = lumen::Director::getInstance()->getWinSize();
    return location.y >= 0.25f * window.height && location.x >= pinchLeftEdge(type) * window.width;
}

// The caller must have checked that there are two touches, since the list is indexed directly. A
// third finger has no influence on the distance.
float firstTwoDistance(const std::vector<lumen::Touch*>& touches) {
    return touches[0]->getLocation().distance(touches[1]->getLocation());
}

}  // namespace

void ObjectSprite::onObjectTouchesBegan(const std::vector<lumen::Touch*>& touches, lumen::Event*) {
    const GameScene* scene = getGameScene();
    if (!scene || (scene->getisShowComment() && type != GObjectType::TextFrame)) return;
    if (isPinchDoor(type)) {
        pinchDoorBegan(scene, touches);
    } else {
        pressBegan(touches);
    }
}

void ObjectSprite::onObjectTouchesMoved(const std::vector<lumen::Touch*>& touches, lumen::Event*) {
    const GameScene* scene = getGameScene();
    if (!scene || (scene->getisShowComment() && type != GObjectType::TextFrame)) return;
    if (isPinchDoor(type)) {
        pinchDoorMoved(touches);
    } else {
        pressMoved(touches);
    }
}

// Pinch doors also come through here, but pressEnded has no branch for them. Lifting the fingers
// therefore leaves the steps done so far in place, and a door can be opened over several pinches.
void ObjectSprite::onObjectTouchesEnded(const std::vector<lumen::Touch*>& touches, lumen::Event*) {
    const GameScene* scene = getGameScene();
    if (!scene || (scene->getisShowComment() && type != GObjectType::TextFrame)) return;
    pressEnded(touches);
}

// The cast yields null for a missing stage or one without rooms, and the door then counts as not
// shown.
bool ObjectSprite::isPinchDoorRoomShown() const {
    const auto* stage = dynamic_cast<const RoomStage*>(getGameStage());
    const int room = type == GObjectType::MiniDoor ? 1 : 3;
    return stage && stage->currentRoom == room;
}

// --- pinch doors ---------------------------------------------------------------------------

void ObjectSprite::pinchDoorBegan(const GameScene* scene,
                                  const std::vector<lumen::Touch*>& touches) {
    if (!touchable || touches.empty()) return;
    if (type == GObjectType::MiniDoor && scene->getIsGameOver()) return;
    if (!isPinchDoorRoomShown()) return;

    if (touches.size() >= 2) {
        // An opened door ignores a touch list with two fingers; entering it takes a list with a
        // single one.
        if (isPinchOpened) return;
        if (!isPinchStart(type, touches[0]->getLocation()) ||
            !isPinchStart(type, touches[1]->getLocation()))
            return;
        // Both distances start out equal, so the fingers must spread beyond their starting
        // distance before a step counts.
        pinchDistance = firstTwoDistance(touches);
        lastPinchDistance = pinchDistance;
        isPinchArmed = true;
        isPinchFresh = false;
    } else if (!isPinchOpened) {
        // One finger now, a second one moving later: the pinch measures from that first move.
        isPinchFresh = true;
        isPinchArmed = true;
    } else if (type == GObjectType::MiniDoor && !isDoorEntered &&
               getBoundingBox().containsPoint(parentSpacePoint(touches[0]->getLocation()))) {
        // Set before the animation starts, so that another tap cannot start it again.
        isDoorEntered = true;
        CommonFunction::myEffectPlayWithFile("SE_room_shift.mp3");
        playAnimation(DogAnimType::Once, EggAnimType::Shake);
    }
}

void ObjectSprite::pinchDoorMoved(const std::vector<lumen::Touch*>& touches) {
    if (touches.size() < 2 || isPinchOpened || !isPinchDoorRoomShown()) return;
    // The distance is compared with the start of the pinch, not with the previous move. From 100
    // at the start, a move to 101 already does a step; spreading on to 150 does no second one,
    // because the first step disarmed the pinch.
    pinchDistance = firstTwoDistance(touches);
    if (isPinchFresh) {
        isPinchFresh = false;
        // The first move with two fingers only sets the measure: the difference below is then 0
        // and no step is done until a later, wider move.
        lastPinchDistance = pinchDistance;
        isPinchArmed = true;
    }
    if (pinchDistance - lastPinchDistance > 0.f && isPinchArmed) pinchStepForward();
}

void ObjectSprite::pinchStepForward() {
    const int step = pinchStep;  // 0 to 3: the step about to be done
    if (step >= kPinchSteps || pinchStepDone[step]) return;
    // One step for each pinch: only a new touch down, or the first move after a one-finger start,
    // arms it again.
    isPinchArmed = false;
    pinchStepDone[step] = true;
    CommonFunction::myEffectPlayWithFile("se_zoom.mp3");
    if (type == GObjectType::MiniDoor) {
        // Steps 0 to 3 show frames 1 to 4, so a mini door needs five entries in its frame list.
        showFrame(frameNames[step + 1]);
    } else {
        // The table has three entries, so the last step must not index it.
        setScale(step + 1 < kPinchSteps ? kGameOverDoorScales[step] : baseScale);
    }
    // Runs from 2 to 5, one above the index of the frame just shown. The game-over door sets it as
    // well.
    miniDoorFrame = step + 2;
    pinchStep = step + 1;
    if (pinchStep < kPinchSteps) return;
    isPinchOpened = true;
    if (type == GObjectType::GameOverDoor) endStage(false, "");
}

// --- switches and the rope card ------------------------------------------------------------

void ObjectSprite::pressBegan(const std::vector<lumen::Touch*>& touches) {
    if (!touchable) return;
    // The area is in the parent's space, which is why each touch is converted before the test.
    const lumen::Rect area = type == GObjectType::RopeCard ? ropeCardArea() : getBoundingBox();
    for (lumen::Touch* touch : touches) {
        const lumen::Vec2 point = parentSpacePoint(touch->getLocation());
        if (!area.containsPoint(point)) continue;
        if (isSwitch(type)) {
            CommonFunction::myEffectPlayWithFile("SE_switch.mp3");
            showFrame(frameNames[1]);
        } else if (type == GObjectType::RopeCard) {
            touchStartPoint = point;
        }
        // The first finger found inside settles the press, so two fingers on one switch play the
        // sound once.
        return;
    }
}

void ObjectSprite::pressMoved(const std::vector<lumen::Touch*>& touches) {
    // A finger that slides onto one of these two switches presses it, without a sound. Sliding off
    // does not release it; that waits for a finger to lift.
    if (type != GObjectType::Switch1 && type != GObjectType::Switch2) return;
    for (lumen::Touch* touch : touches) {
        if (getBoundingBox().containsPoint(parentSpacePoint(touch->getLocation()))) {
            showFrame(frameNames[1]);
        }
    }
}

void ObjectSprite::pressEnded(const std::vector<lumen::Touch*>& touches) {
    if (isSwitch(type)) {
        // No position is checked: any finger reported as lifted releases the switch, even one that
        // was never on it.
        showFrame(frameNames[0]);
        return;
    }
    if (type != GObjectType::RopeCard) return;
    const lumen::Rect area = ropeCardArea();
    for (lumen::Touch* touch : touches) {
        const lumen::Vec2 point = parentSpacePoint(touch->getLocation());
        // If several lifted fingers are inside the area, the last in the list gives the point.
        if (area.containsPoint(point)) touchCurrentPoint = point;
    }
}
