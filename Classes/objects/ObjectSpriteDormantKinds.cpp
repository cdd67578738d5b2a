// Touch rules of the kinds that no stage creates: the switch, the fridge, the chest, the ceiling,
// the block panel, the dog, the doghouse, the hole, the cat food and the cat.
#include <cmath>

#include "InstantActions.h"
#include "IntervalActions.h"
#include "Types.h"
#include "core/CommonFunction.h"
#include "objects/ItemSprite.h"
#include "objects/ObjectRules.h"

using objectrules::stageAs;

namespace {

// Gives each of these kinds its own small reaction to a touch, mostly a frame change guarded by a
// flag so that it happens once. Where an item is attached, opening the object makes it visible.
// The cat is the one that is dragged: its begin handler stores the finger and the cat's position,
// and its move handler works from both.
constexpr float kDogLockSeconds = 2.f;
constexpr float kCatDragStart = 4.f;      // points the finger moves before the cat follows
constexpr float kCatUncoverReach = 0.4f;  // of its content size, away from home

void showItem(ItemSprite* item) {
    if (item) item->setVisible(true);
}

}  // namespace

void ObjectSprite::switch3Began(const TouchContext& context) {
    if (context.stage != 10) return;
    touchStartPoint = context.point;
    // The position is stored together with the touch point, so a later drag can be measured from
    // where both began.
    dragStartPosition = getPosition();
    showFrame(frameNames[1]);
}

void ObjectSprite::fridgeBegan(const TouchContext& context) {
    const lumen::Rect box = getBoundingBox();
    // The upper door runs from the middle of the box over 40 percent of its height: for a box from
    // y = 0 to 100 that is 50 to 90. A touch anywhere else counts as the lower door.
    const lumen::Rect upperDoor(box.getMinX(), box.getMidY(), box.size.width,
                                0.4f * box.size.height);
    fridgeHalfTouched[upperDoor.containsPoint(context.point) ? 0 : 1] = true;

    const bool upper = fridgeHalfTouched[0];
    const bool lower = fridgeHalfTouched[1];
    // The touched halves are remembered between touches, so opening the second door lands here
    // whichever came first, shows the fridge with both doors open and reveals the item.
    if (upper && lower) {
        if (fridgeDoorOpened[0] && fridgeDoorOpened[1]) return;
        fridgeDoorOpened = {true, true};
        CommonFunction::myEffectPlayWithFile("SE_fridge.mp3");
        showFrame(frameNames[3]);
        showItem(attachedItem);
    } else if (upper) {
        if (fridgeDoorOpened[0]) return;
        fridgeDoorOpened[0] = true;
        CommonFunction::myEffectPlayWithFile("SE_fridge.mp3");
        showFrame(frameNames[1]);
        // The item sits behind the lower door, so opening the upper one alone keeps it hidden. An
        // item already in the item box is left visible.
        if (attachedItem && !attachedItem->isInItemBox) attachedItem->setVisible(false);
    } else {
        if (fridgeDoorOpened[1]) return;
        fridgeDoorOpened[1] = true;
        CommonFunction::myEffectPlayWithFile("SE_fridge.mp3");
        showItem(attachedItem);
        showFrame(frameNames[2]);
    }
}

void ObjectSprite::chestBegan(const TouchContext& context) {
    if (isOpened) return;
    isOpened = true;
    CommonFunction::myEffectPlayWithFile("SE_chest.mp3");
    showFrame(frameNames[1]);
    // In these two stages the open chest shows its item and stops taking touches, so it no longer
    // stands in the way of touches meant for the item.
    if (context.stage == 7 || context.stage == 9) {
        touchable = false;
        showItem(attachedItem);
    }
}

void ObjectSprite::ceilingBegan(const TouchContext& context) {
    if (context.stage != 3) return;
    const lumen::Rect box = getBoundingBox();
    // Only a band above the middle ends the stage. For a ceiling 600 points high starting at y = 0
    // it runs from 350 to 590.
    const lumen::Rect area(box.getMinX(), box.getMidY() + 50.f, box.size.width,
                           0.4f * box.size.height);
    if (area.containsPoint(context.point)) endStage(true, clearMessage(3));
}

void ObjectSprite::blockPanelBegan(const TouchContext&) {
    if (!isBlockPlaced || isOpened) return;
    isOpened = true;
    CommonFunction::myEffectPlayWithFile("SE_block.mp3");
    showFrame(frameNames[1]);
}

void ObjectSprite::dogBegan(const TouchContext&) {
    // Touches during the two-second lock are ignored, so they neither restart the delay nor stack
    // a second one.
    if (!isDogIdle) return;
    isDogIdle = false;
    showFrame(frameNames[1]);
    runAction(lumen::Sequence::create(lumen::DelayTime::create(kDogLockSeconds),
                                      lumen::CallFunc::create([this] {
                                          isDogIdle = true;
                                          showFrame(frameNames[0]);
                                      })));
}

void ObjectSprite::doghouseBegan(const TouchContext& context) {
    if (context.stage == 7) showItem(attachedItem);
}

void ObjectSprite::holeBegan(const TouchContext& context) {
    touchStartPoint = context.own;
    if (partSprites[0]) partSprites[0]->setColor(lumen::Color3B::GRAY);
}

void ObjectSprite::catFoodBegan(const TouchContext& context) {
    if (GameStage9* stage = stageAs<GameStage9>(context)) {
        stage->showComment(objectrules::kLockedDoorText);
    }
}

void ObjectSprite::catBegan(const TouchContext& context) {
    if (!stageAs<GameStage9>(context)) return;
    touchStartPoint = context.point;
    dragStartPosition = getPosition();
}

void ObjectSprite::catMoved(const TouchContext& context) {
    if (!stageAs<GameStage9>(context)) return;
    touchCurrentPoint = context.point;
    const lumen::Vec2 d = context.point - touchStartPoint;
    if (std::fabs(d.x) < kCatDragStart && std::fabs(d.y) < kCatDragStart) return;
    // Adds the whole finger movement to the stored start position, so move events that were
    // skipped cause no drift.
    setPosition(dragStartPosition + d);
    if (!attachedItem) return;
    const lumen::Size content = getContentSize();
    // Measured from the cat's home and not from the start of this drag, so several short drags add
    // up.
    const lumen::Vec2 away = getPosition() - lotHomePosition;
    // Either axis is enough: with a content size of 200 by 100, the item is uncovered from 80
    // points sideways or 40 up or down. Moving the cat back covers it again.
    attachedItem->isUncovered = std::fabs(away.x) >= kCatUncoverReach * content.width ||
                                std::fabs(away.y) >= kCatUncoverReach * content.height;
}
