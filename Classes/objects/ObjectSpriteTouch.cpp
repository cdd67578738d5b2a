// Touch dispatch of room objects: guards, hit areas, the rule table, the comment box and doors.
#include <cstdio>
#include <ctime>

#include "Event.h"
#include "IntervalActions.h"
#include "SystemSeam.h"
#include "Touch.h"
#include "Types.h"
#include "core/CommonFunction.h"
#include "core/StageManager.h"
#include "objects/ObjectRules.h"
#include "play/GameLayer.h"
#include "play/GameScene.h"
#include "stages/RoomStage.h"

using objectrules::roomStage;
using objectrules::stageAs;

namespace objectrules {

// Each stage class is built with its own number, so the number tells the class.
bool isStageClass(const GameStage* stage, int number) {
    // A null stage, or one that is not a RoomStage, gives null here and so the answer false.
    const auto* room = dynamic_cast<const RoomStage*>(stage);
    return room && room->getParams().stageNumber == number;
}

}  // namespace objectrules

// An empty name keeps the current picture, so callers may pass frame names that were left unset.
void ObjectSprite::showFrame(const std::string& frameName) {
    if (!frameName.empty()) setSpriteFrame(frameName);
}

void ObjectSprite::showNumberedFrame(int number) {
    if (frameFormat.empty()) return;
    char name[64];
    // frameFormat serves as the printf format, so it must hold exactly one conversion that takes
    // an int. A format of "door_%d.png" with number 3 gives "door_3.png". A result longer than 63
    // characters is cut off to fit the buffer.
    std::snprintf(name, sizeof name, frameFormat.c_str(), number);
    setSpriteFrame(std::string(name));
}

// Bounding boxes are expressed in the parent's space, so a touch has to be brought there before it
// is tested against one. Without a parent the location is returned unchanged.
lumen::Vec2 ObjectSprite::parentSpacePoint(const lumen::Vec2& location) const {
    return getParent() ? getParent()->convertToNodeSpace(location) : location;
}

// Widens the object's box by half a card on the left and right and by a whole card below; the top
// edge stays where it is. A box at (100, 200) of 20 x 50 with a card of 40 x 30 gives the area
// (80, 170) of 60 x 80. Without a card it is the plain box.
lumen::Rect ObjectSprite::ropeCardArea() const {
    const lumen::Rect box = getBoundingBox();
    if (!cardSprite) return box;
    const lumen::Size card = cardSprite->getBoundingBox().size;
    return {box.getMinX() - card.width * 0.5f, box.getMinY() - card.height,
            box.size.width + card.width, box.size.height + card.height};
}

// Gathers what a rule needs for one touch event. The point is kept in two spaces, the parent's and
// the object's own, and a rule must compare start and current points from the same one. The stage
// number comes from StageManager while the owner comes from the object itself, so the two can
// disagree; onObjectTouchBegan checks that they match.
ObjectSprite::TouchContext ObjectSprite::makeContext(lumen::Touch* touch) const {
    TouchContext context;
    const lumen::Vec2 location = touch->getLocation();
    context.point = parentSpacePoint(location);
    context.own = convertToNodeSpace(location);
    context.stage = StageManager::currentStage();
    context.owner = getGameStage();
    context.scene = getGameScene();
    return context;
}

// The result is in the parent's space, except for the three kinds that answer with the box of
// their first part, which is tested against the touch in the object's own space.
// onObjectTouchBegan names the same three kinds, so the two places must change together.
lumen::Rect ObjectSprite::hitArea(const TouchContext& context) const {
    const lumen::Rect box = getBoundingBox();
    const lumen::Size content = getContentSize();
    // There is no default label: with the kinds spelled out, a compiler that warns about unhandled
    // enum values can point to a newly added one. The same holds for the three rule switches
    // below.
    switch (type) {
        case GObjectType::Egg:
            // Treats the position as the bottom centre and adds a margin of 10 on each side.
            // Content of 80 x 100 at (200, 50) gives the area (150, 40) of 100 x 120. The content
            // size is used here, so the object's scale does not change the area.
            return {getPositionX() - content.width / 2.f - 10.f, getPositionY() - 10.f,
                    content.width + 20.f, content.height + 20.f};
        case GObjectType::Cock:
            // Only a square of 40 x 40 in the top left corner of the box reacts.
            return {box.getMinX(), box.getMaxY() - 40.f, 40.f, 40.f};
        case GObjectType::Bomb:
            // Centred on the position, again with a margin of 10, but measured from the bounding
            // box, so the area follows the object's scale.
            return {getPositionX() - box.size.width / 2.f - 10.f,
                    getPositionY() - box.size.height / 2.f - 10.f, box.size.width + 20.f,
                    box.size.height + 20.f};
        case GObjectType::Calculator:
        case GObjectType::Cabinet:
        case GObjectType::Hole:
            // The object itself may be larger than this part; touches on the rest of it miss. If
            // the part was not created, the area has no extent.
            return partSprites[0] ? partSprites[0]->getBoundingBox() : lumen::Rect::ZERO;
        case GObjectType::Lot:
            // In either of these states the text decides the size of the area, with 15 added on
            // the left and right. A box starting at x 100 with a text 200 wide reacts from x 85 to
            // 315.
            if ((isMissKeyPending || isLotSequenceDone) && lotText) {
                const lumen::Size text = lotText->getBoundingBox().size;
                return {box.getMinX() - 15.f, box.getMinY(), text.width + 30.f, text.height};
            }
            return box;
        case GObjectType::RopeCard:
            return ropeCardArea();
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
        case GObjectType::Stone1:
        case GObjectType::Stone2:
        case GObjectType::Stone3:
        case GObjectType::Dog:
        case GObjectType::Doghouse:
        case GObjectType::Bury:
        case GObjectType::CatFood:
        case GObjectType::TimerBoard:
        case GObjectType::Strongbox:
        case GObjectType::Bank:
        case GObjectType::Cat:
        case GObjectType::GameOverDoor:
        case GObjectType::Board:
        case GObjectType::Chick:
        case GObjectType::Question:
        case GObjectType::Seat:
        case GObjectType::WallClock:
        case GObjectType::Meter:
        case GObjectType::Fuse:
        case GObjectType::RaccoonDog:
        case GObjectType::Radio:
        case GObjectType::TvStand:
        case GObjectType::Tv:
            break;
    }
    (void)context;
    return box;
}

// Decides whether this object claims the touch. The guards come first, then the two kinds that act
// ahead of the hit test, then the hit test, and last the rule of the kind. The scene and the owner
// are tested for null before anything is read from them.
bool ObjectSprite::onObjectTouchBegan(lumen::Touch* touch, lumen::Event*) {
    TouchContext context = makeContext(touch);
    // An object outside a hosted stage (an item box in flight, a detached node) takes no touch.
    if (!context.scene) return false;
    if (context.scene->getIsGameOver()) return false;
    // While a comment is on screen only the text frame reacts, since touching it is what takes the
    // comment away.
    if (context.scene->getisShowComment() && type != GObjectType::TextFrame) return false;
    if (!touchable || !context.owner || !context.owner->inputEnabled) return false;
    // Rules are chosen by the current stage number, so an object whose own stage has another
    // number must not run them.
    if (!objectrules::isStageClass(context.owner, context.stage)) return false;

    // The meter returns before the general hit test, because its own method tests knobs and cells
    // and its answer decides about the claim.
    if (type == GObjectType::Meter) {
        // Only the knobs claim touches, and only in the stage that has the meter.
        return context.stage == 6 && meterBegan(context);
    }
    // Runs before the hit test, so a touch that misses the cabinet's first part still reaches the
    // covers. Its effect stays even when the touch is then refused.
    if (type == GObjectType::Cabinet && context.stage == 8) cabinetCoverRule(context.own);

    // These kinds are hit through the box of a part, which lies in the object's own space; testing
    // them with the parent's point would shift the area by the object's position.
    const bool ownSpaceHit = type == GObjectType::Calculator || type == GObjectType::Cabinet ||
                             type == GObjectType::Hole;
    if (!hitArea(context).containsPoint(ownSpaceHit ? context.own : context.point)) return false;

    // The touch is claimed even if the rule did nothing, which lets a kind without a rule hold
    // touches back.
    runBeganRule(context);
    return true;
}

// The guards of the touch down are not repeated here or in onObjectTouchEnded. A comment raised in
// the middle of a drag does not stop the rule, so each rule has to test the state it depends on.
void ObjectSprite::onObjectTouchMoved(lumen::Touch* touch, lumen::Event*) {
    runMovedRule(makeContext(touch));
}

void ObjectSprite::onObjectTouchEnded(lumen::Touch* touch, lumen::Event*) {
    runEndedRule(makeContext(touch));
}

// Called once the touch has passed the guards and the hit test, so the rules need not test the
// position against the area again.
void ObjectSprite::runBeganRule(const TouchContext& context) {
    switch (type) {
        case GObjectType::TextFrame:
            commentBoxBegan(context);
            break;
        case GObjectType::SlideDoor:
            slideDoorBegan(context);
            break;
        case GObjectType::Door:
            doorBegan(context);
            break;
        case GObjectType::OpenDoor:
            playAnimation(DogAnimType::Once, EggAnimType::Shake);
            break;
        case GObjectType::TapDoor:
            tapDoorBegan(context);
            break;
        case GObjectType::Book:
            // Stored in the object's own space, unlike the slide door's start point, which is in
            // the parent's space.
            touchStartPoint = context.own;
            break;
        case GObjectType::Box2:
            box2Began(context);
            break;
        case GObjectType::Box3:
            box3Began(context);
            break;
        case GObjectType::Plant2:
            plant2Began(context);
            break;
        case GObjectType::Cabinet:
            break;  // its covers acted before the hit test
        case GObjectType::Radio:
            radioBegan(context);
            break;
        case GObjectType::TvStand:
            tvStandBegan(context);
            break;
        case GObjectType::Tv:
            tvBegan(context);
            break;
        case GObjectType::Egg:
            eggBegan(context);
            break;
        case GObjectType::Cock:
            roosterBegan(context);
            break;
        case GObjectType::Chick:    // it moves only after the hatch
        case GObjectType::AdFrame:  // keeps touches off what lies under the advertisement
            break;
        case GObjectType::Calculator:
            equalsKeyBegan(context);
            break;
        case GObjectType::Seat:
            seatBegan(context);
            break;
        case GObjectType::WallClock:
            break;  // its hand turns with the room moves
        case GObjectType::Bomb:
            bombBegan(context);
            break;
        case GObjectType::RaccoonDog:
            raccoonDogBegan(context);
            break;
        case GObjectType::Lot:
            lotBegan(context);
            break;
        case GObjectType::TimerBoard:
        case GObjectType::Question:
            break;
        // This switch acts twice on a touch: its rule runs here, while its pressed and released
        // frames come from the all-at-once handlers.
        case GObjectType::Switch3:
            switch3Began(context);
            break;
        case GObjectType::Fridge:
            fridgeBegan(context);
            break;
        case GObjectType::Chest:
            chestBegan(context);
            break;
        case GObjectType::Ceiling:
            ceilingBegan(context);
            break;
        case GObjectType::BlockPanel:
            blockPanelBegan(context);
            break;
        case GObjectType::Dog:
            dogBegan(context);
            break;
        case GObjectType::Doghouse:
            doghouseBegan(context);
            break;
        case GObjectType::Hole:
            holeBegan(context);
            break;
        case GObjectType::CatFood:
            catFoodBegan(context);
            break;
        case GObjectType::Cat:
            catBegan(context);
            break;
        // The pinch doors, the first two switches and the rope card get their behaviour from the
        // all-at-once handlers, so here a hit only claims the touch.
        case GObjectType::MiniDoor:
        case GObjectType::Switch1:
        case GObjectType::Switch2:
        case GObjectType::Ceiling2:
        case GObjectType::Plant1:
        case GObjectType::Stand:
        case GObjectType::RopeCard:
        case GObjectType::Stone1:
        case GObjectType::Stone2:
        case GObjectType::Stone3:
        case GObjectType::Bury:
        case GObjectType::Strongbox:
        case GObjectType::Bank:
        case GObjectType::GameOverDoor:
        case GObjectType::Board:
        case GObjectType::Meter:
        case GObjectType::Fuse:
            break;  // the meter decided before the hit test; other kinds have no rule
    }
}

// A kind needs no matching entry in the other switches: the cat has a rule for moving but none for
// lifting, and the egg has one for lifting but none for moving.
void ObjectSprite::runMovedRule(const TouchContext& context) {
    switch (type) {
        case GObjectType::SlideDoor:
            slideDoorMoved(context);
            break;
        case GObjectType::Book:
            bookMoved(context);
            break;
        case GObjectType::Calculator:
            equalsKeyMoved(context);
            break;
        case GObjectType::Meter:
            meterMoved(context);
            break;
        case GObjectType::Bomb:
            bombMoved(context);
            break;
        case GObjectType::Lot:
            lotMoved(context);
            break;
        case GObjectType::Cat:
            catMoved(context);
            break;
        case GObjectType::TextFrame:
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
        case GObjectType::GameOverDoor:
        case GObjectType::Board:
        case GObjectType::Egg:
        case GObjectType::Chick:
        case GObjectType::Cock:
        case GObjectType::Question:
        case GObjectType::Seat:
        case GObjectType::WallClock:
        case GObjectType::Fuse:
        case GObjectType::RaccoonDog:
        case GObjectType::Cabinet:
        case GObjectType::Radio:
        case GObjectType::TvStand:
        case GObjectType::Tv:
            break;
    }
}

// Runs wherever the finger is lifted, as no hit area is tested on this path; a rule that cares
// about the place must test it itself.
void ObjectSprite::runEndedRule(const TouchContext& context) {
    switch (type) {
        case GObjectType::SlideDoor:
            slideDoorEnded(context);
            break;
        case GObjectType::Book:
            bookEnded(context);
            break;
        case GObjectType::Egg:
            eggEnded(context);
            break;
        case GObjectType::Calculator:
            equalsKeyEnded(context);
            break;
        case GObjectType::Meter:
            meterEnded(context);
            break;
        case GObjectType::Bomb:
            bombEnded(context);
            break;
        case GObjectType::Lot:
            lotEnded(context);
            break;
        case GObjectType::TextFrame:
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
        case GObjectType::Chick:
        case GObjectType::Cock:
        case GObjectType::Question:
        case GObjectType::Seat:
        case GObjectType::WallClock:
        case GObjectType::Fuse:
        case GObjectType::RaccoonDog:
        case GObjectType::Cabinet:
        case GObjectType::Radio:
        case GObjectType::TvStand:
        case GObjectType::Tv:
            break;
    }
}

// --- comment box ---------------------------------------------------------------------------

void ObjectSprite::commentBoxBegan(const TouchContext& context) {
    // The flag is read before it is cleared below, so the button sound plays only when a comment
    // was really showing.
    if (context.scene->getisShowComment()) CommonFunction::myEffectPlayWithFile("SE_btn.mp3");
    if (RoomStage* stage = roomStage(context)) stage->hideComment();
    // Cleared even if no room stage was found, because the other objects refuse touches as long as
    // the flag is set.
    context.scene->setisShowComment(false);
}

// --- slide door ----------------------------------------------------------------------------

void ObjectSprite::slideDoorBegan(const TouchContext& context) { touchStartPoint = context.point; }

void ObjectSprite::slideDoorMoved(const TouchContext& context) {
    touchCurrentPoint = context.point;
    // The start point stays fixed during the drag, so this is the whole rise since the touch down
    // and not the step since the last move.
    const float rise = context.point.y - touchStartPoint.y;
    // A rise of up to 5 is ignored, so a slightly shaky tap does not shift the panel.
    if (rise <= 5.f || isSlideOpened || !slidePanel) return;
    // The limit is taken from the width of the box although the movement is vertical. With a width
    // of 200 the door opens above a rise of 110, while the finger is still down; a rise of 60 only
    // lifts the panel by 60.
    if (rise > 0.55f * getBoundingBox().size.width) {
        CommonFunction::myEffectPlayWithFile("SE_room_shift.mp3");
        playAnimation(DogAnimType::Once, EggAnimType::Shake);
        // Later moves of the same drag return early once this is set, so the sound and the
        // animation start once.
        isSlideOpened = true;
    } else {
        // Placed from the home position plus the whole rise; adding the rise to the current
        // position would count earlier moves again.
        slidePanel->setPositionY(slidePanelHome.y + rise);
    }
}

void ObjectSprite::slideDoorEnded(const TouchContext& context) {
    touchCurrentPoint = context.point;
    const float rise = context.point.y - touchStartPoint.y;
    // A drag that ended short of the limit lets the panel glide back home in 0.2 seconds.
    if (rise > 0.f && !isSlideOpened) {
        if (rise <= 0.55f * getBoundingBox().size.width && slidePanel) {
            slidePanel->runAction(lumen::MoveTo::create(0.2f, slidePanelHome));
        }
    } else if (rise == 0.f) {
        // A finger lifted at exactly the height where it went down counts as a tap, whatever its
        // sideways movement. The stage is checked before the flag is raised, since a raised flag
        // without a comment box would block the other objects.
        GameStage1* stage = stageAs<GameStage1>(context);
        if (!stage) return;
        context.scene->setisShowComment(true);
        CommonFunction::myEffectPlayWithFile("SE_door_3.mp3");
        stage->showComment(objectrules::kLockedDoorText);
    }
}

// --- locked door ---------------------------------------------------------------------------

void ObjectSprite::doorBegan(const TouchContext& context) {
    RoomStage* stage = roomStage(context);
    if (!stage) return;
    if (context.stage == 9) {
        const struct tm local = lumen::SystemSeam::localTime(lumen::SystemSeam::time());
        // True from 21:00 to 21:59 by the device's local time. At 20:59 the hour is still 20, and
        // the door falls through to the locked-door comment.
        if (local.tm_hour == 21) {
            context.scene->setisShowComment(false);
            CommonFunction::myEffectPlayWithFile("SE_room_shift.mp3");
            playAnimation(DogAnimType::Once, EggAnimType::Shake);
            return;
        }
    }
    // Stage 1 has no locked-door comment: raising the flag there would freeze every object.
    if (context.stage < 2 || context.stage > 10) return;
    // From here on the other objects refuse touches until the text frame is touched and
    // commentBoxBegan lowers the flag.
    context.scene->setisShowComment(true);
    // In stage 7 the comment appears without the door sound.
    if (context.stage != 7) CommonFunction::myEffectPlayWithFile("SE_door_3.mp3");
    stage->showComment(objectrules::kLockedDoorText);
}

// --- tap door ------------------------------------------------------------------------------

void ObjectSprite::tapDoorBegan(const TouchContext& context) {
    GameStage7* stage = stageAs<GameStage7>(context);
    // Taps count only while the fuse burns; after a game over or an explosion the count stays as
    // it is.
    if (!stage || context.scene->getIsGameOver() || !stage->fuseBurning || stage->exploded) return;
    tapCount += 1;
    if (tapCount < 5) {
        CommonFunction::myEffectPlayWithFile("SE_btn.mp3");
        // Taps 1 to 4 show frames 2 to 5, and each of them also calls fireFuse. The fifth tap
        // opens the door and leaves the fuse alone.
        showNumberedFrame(tapCount + 1);
        stage->fireFuse();
    } else {
        CommonFunction::myEffectPlayWithFile("SE_room_shift.mp3");
        playAnimation(DogAnimType::Once, EggAnimType::Shake);
    }
}
