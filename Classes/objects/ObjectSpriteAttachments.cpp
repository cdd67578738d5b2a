// Items hung on objects, the stage-3 room reset, lottery-stick colours and the operations of
// kinds that no stage creates.
#include "Action.h"
#include "Director.h"
#include "EaseActions.h"
#include "InstantActions.h"
#include "IntervalActions.h"
#include "Retained.h"
#include "Sprite.h"
#include "Types.h"
#include "core/AnimateCreator.h"
#include "core/CommonFunction.h"
#include "core/StageManager.h"
#include "objects/ItemSprite.h"
#include "objects/ObjectRules.h"

namespace {

// Tilt of each stick colour, in value order.
constexpr float kLotTilt[5] = {-10.f, -6.f, 0.f, 10.f, 8.f};

}  // namespace

// Hangs the item only on a Cock or a Cabinet; a null item or an object of another kind is ignored,
// and the item then keeps its present parent. Both ways of adding it use kAttachTag, the tag by
// which roosterBegan later finds the key among the children.
void ObjectSprite::addItemAttach(ItemSprite* item) {
    if (!item) return;
    if (type != GObjectType::Cock && type != GObjectType::Cabinet) return;
    if (type == GObjectType::Cock) {
        // The height counts down from the top of the object's box, so a box 200 points high puts
        // the item at y = 158. A Cabinet skips this step, and its item keeps the position it came
        // with.
        item->setPosition(lumen::Vec2(10.f, getBoundingBox().size.height - 42.f));
    }
    if (item->getParent()) {
        // The item may be owned by its old parent alone. This handle keeps it alive between
        // leaving that parent and joining this one; without it the removal could free the item
        // before addChild gets it.
        const lumen::Retained<ItemSprite> moving(item);
        item->removeFromParentAndCleanup(false);
        addChild(item, kAttachTag, kAttachTag);
        return;
    }
    addChild(item, kAttachTag, kAttachTag);
}

void ObjectSprite::addPanelAttach(ItemSprite* panel) {
    if (!panel) return;
    // In stage 4 the first part sprite is the equals key, and the panel goes beneath it, half the
    // key's height above the key's position: a key at (40, 30) with a box 20 high gives (40, 40).
    // equalsKeyMoved later uncovers the panel once the key is dragged far enough. In other stages,
    // or without that sprite, the panel takes the middle of the object.
    if (StageManager::currentStage() == 4 && partSprites[0]) {
        lumen::Sprite* key = partSprites[0];
        panel->setPosition(key->getPosition() +
                           lumen::Vec2(0.f, key->getBoundingBox().size.height / 2.f));
    } else {
        panel->setPosition(
            lumen::Vec2(getContentSize().width / 2.f, getBoundingBox().size.height / 2.f));
    }
    addChild(panel, kAttachTag, kAttachTag);
}

void ObjectSprite::resetRoom() {
    isAnimating = false;
    // Actions stop before the position is restored, since a move still running would carry the
    // object away from its start again. Pending callbacks inside those sequences, such as
    // stoneLanded, are dropped with them.
    stopAllActions();
    setPosition(startPosition);
    switch (type) {
        case GObjectType::Chick:
            // Replaces the start position set just above: the chick goes back to its own home and
            // waits there unseen.
            setPosition(homePosition);
            setVisible(false);
            break;
        case GObjectType::Cock:
            showFrame(frameNames[0]);
            break;
        case GObjectType::Egg:
            showFrame(frameNames[0]);
            setVisible(true);
            // The taps, the hold time and the state flags go back together with the picture. A tap
            // count left over from the last round would let eggTapped jump straight to a late
            // crack frame.
            tapCount = 0;
            eggHoldTime = 0.0;
            eggCrackFrame = 1;
            isEggHatching = false;
            isEggTouched = false;
            isEggShaking = false;
            isEggCracked = false;
            break;
        // These kinds need nothing beyond the common steps before the switch. They are listed one
        // by one with no default, so a compiler that checks switches over enums can point out a
        // newly added kind.
        case GObjectType::TextFrame:
        case GObjectType::SlideDoor:
        case GObjectType::Door:
        case GObjectType::MiniDoor:
        case GObjectType::OpenDoor:
        case GObjectType::TapDoor:
        case GObjectType::Switch1:
        case GObjectType::Switch2:
        case GObjectType::Switch3:
        case GObjectType::Fridge:
        case GObjectType::Chest:
        case GObjectType::Ceiling:
        case GObjectType::Ceiling2:
        case GObjectType::BlockPanel:
        case GObjectType::Plant1:
        case GObjectType::Plant2:
        case GObjectType::Book:
        case GObjectType::Box2:
        case GObjectType::Box3:
        case GObjectType::Stand:
        case GObjectType::AdFrame:
        case GObjectType::RopeCard:
        case GObjectType::Stone1:
        case GObjectType::Stone2:
        case GObjectType::Stone3:
        case GObjectType::Dog:
        case GObjectType::Doghouse:
        case GObjectType::Bury:
        case GObjectType::Hole:
        case GObjectType::CatFood:
        case GObjectType::TimerBoard:
        case GObjectType::Strongbox:
        case GObjectType::Bank:
        case GObjectType::Cat:
        case GObjectType::GameOverDoor:
        case GObjectType::Board:
        case GObjectType::Question:
        case GObjectType::Calculator:
        case GObjectType::Seat:
        case GObjectType::WallClock:
        case GObjectType::Meter:
        case GObjectType::Bomb:
        case GObjectType::Fuse:
        case GObjectType::RaccoonDog:
        case GObjectType::Cabinet:
        case GObjectType::Radio:
        case GObjectType::Lot:
        case GObjectType::TvStand:
        case GObjectType::Tv:
            break;
    }
}

void ObjectSprite::setLotType(LotType value) {
    const int number = static_cast<int>(value);
    showNumberedFrame(number);
    lotType = value;
    // Colours count from 1 and the table from 0, hence the shift: colour 1 tilts by -10 degrees,
    // colour 4 by 10. A value outside 1 to 5 keeps the present rotation and never reaches the
    // table.
    if (number >= 1 && number <= 5) setRotation(kLotTilt[number - 1]);
}

void ObjectSprite::setCardNumberLabel(int number) {
    if (!cardLabel) return;
    cardLabel->setString(std::to_string(number));
    // In stage 10 the label ends up blank, whatever number was passed in.
    if (StageManager::currentStage() == 10) cardLabel->setString("");
}

void ObjectSprite::dropAnimation() {
    CommonFunction::myEffectPlayWithFile("SE_stone.mp3");
    const lumen::Size visible = lumen::Director::getInstance()->getVisibleSize();
    const lumen::Vec2 target(visible.width / 2.f, visible.height * 0.4f);
    const float duration = type == GObjectType::Stone3 ? 0.8f : 0.5f;
    lumen::FiniteTimeAction* fall =
        lumen::EaseSineIn::create(lumen::MoveTo::create(duration, target));
    // These two kinds keep their picture after the fall. The others go on to stoneLanded, which
    // swaps the frame only when the move has finished.
    if (type == GObjectType::Stone2 || type == GObjectType::Board) {
        runAction(fall);
        return;
    }
    runAction(lumen::Sequence::create(fall, lumen::CallFunc::create([this] { stoneLanded(); })));
}

void ObjectSprite::stoneLanded() { showFrame(frameNames[1]); }

void ObjectSprite::setAnswerButtonText(const std::string& text) {
    if (holeLabel) holeLabel->setString(text);
}

void ObjectSprite::playScaleDoorAnimation() {
    runAction(AnimateCreator::createAnimate(frameFormat.c_str(), miniDoorFrame, 1, 0.1f));
}
