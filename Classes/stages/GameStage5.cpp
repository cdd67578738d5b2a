/*
 * Builds a room in which the real key lies in place while 500 look-alikes wait above the top edge,
 * each with a random resting place already chosen. dropKeys later sends them all down, with the
 * panel if the stage still holds one, and times one sound to the first landing. The door is built
 * before the keys because they are created with its pointer. The motion runs in actions, so update
 * has nothing to do.
 */
#include "stages/GameStage5.h"

#include <algorithm>
#include <limits>

#include "EaseActions.h"
#include "InstantActions.h"
#include "IntervalActions.h"
#include "Utils/RandomHelper.h"
#include "core/CommonFunction.h"
#include "core/InitFailure.h"
#include "core/PrivateUserDefault.h"
#include "objects/ItemSprite.h"
#include "objects/ObjectSprite.h"
#include "platform/NativeInterface.h"

namespace {

constexpr int kRoomTag = 1;
constexpr int kDoorTag = 3;
constexpr int kPanelTag = 4;
constexpr int kKeyTag = 5;
constexpr int kDecoyTag = 6;
constexpr float kSoundLead = 0.2f;  // the keyfall sound starts before the first landing

}  // namespace

GameStage5::GameStage5() : RoomStage(5) {}

GameStage5* GameStage5::create() {
    auto* stage = new GameStage5();
    return lumen::finishCreate(stage, stage->init());
}

bool GameStage5::buildRooms() {
    if (!addRoomRow({kRoomTag})) return false;
    lumen::Layer* room = rooms.front();
    if (!addDoor(room, GObjectType::Door, kDoorTag) || !buildPanel(room) || !buildKey(room) ||
        !buildDecoys(room)) {
        return false;
    }
    const float frameHeight = itemFrame->getBoundingBox().size.height;
    const lumen::Size roomSize = room->getContentSize();
    // The area runs from the top of the item frame to the middle of the room: with a room 600 high
    // and a frame ending at 60 it starts at 60, is 240 high and ends at 300.
    keyArea = lumen::Rect(0.f, frameHeight, roomSize.width, 0.5f * roomSize.height - frameHeight);
    return true;
}

bool GameStage5::buildPanel(lumen::Layer* room) {
    // An owned panel counts as success, not failure: the pointer stays null and dropKeys leaves
    // the panel out.
    if (PrivateUserDefault::getIsExistsPanel(5)) return true;
    panel = ItemSprite::create(kRoomTag, GItemType::Panel, true, false, {});
    if (!panel) return InitFailure::report(__PRETTY_FUNCTION__, "panel");
    const lumen::Size roomSize = room->getContentSize();
    const float halfWidth = 0.5f * panel->getBoundingBox().size.width;
    // x is the panel's centre, so half a width is kept free at both sides: a panel 40 wide in a
    // room of 320 gets a value from 20 to 300.
    const float x = RandomHelper::getRandomFloat(halfWidth, roomSize.width - halfWidth);
    const float restY = RandomHelper::getRandomFloat(itemFrame->getContentSize().height,
                                                     0.5f * roomSize.height - 30.f);
    panel->setAnchorPoint(lumen::Vec2(0.5f, 0.f));
    panel->setPosition(x, roomSize.height);
    panel->restPosition = lumen::Vec2(x, restY);
    room->addChild(panel, kPanelTag, kPanelTag);
    return true;
}

bool GameStage5::buildKey(lumen::Layer* room) {
    keyItem = ItemSprite::create(kRoomTag, GItemType::Key, true, false, {door});
    if (!keyItem) return InitFailure::report(__PRETTY_FUNCTION__, "keyItem");
    const lumen::Size roomSize = room->getContentSize();
    keyItem->homePosition = lumen::Vec2(0.5f * roomSize.width, 0.5f * roomSize.height - 50.f);
    keyItem->setPosition(keyItem->homePosition);
    keyItem->itemBoxRect = itemFrame->getBoundingBox();
    room->addChild(keyItem, kKeyTag, kKeyTag);
    return true;
}

bool GameStage5::buildDecoys(lumen::Layer* room) {
    const lumen::Size roomSize = room->getContentSize();
    const float frameHeight = itemFrame->getContentSize().height;
    fallingKeys.reserve(kDecoyCount);
    for (int i = 0; i < kDecoyCount; ++i) {
        ItemSprite* decoy = ItemSprite::create(kRoomTag, GItemType::Key, true, false, {door});
        if (!decoy) return InitFailure::report(__PRETTY_FUNCTION__, "decoy");
        // Measured upright: the rotation comes last.
        const float height = decoy->getBoundingBox().size.height;
        const float x = RandomHelper::getRandomFloat(0.f, roomSize.width);
        const float restY =
            RandomHelper::getRandomFloat(frameHeight + height, 0.5f * roomSize.height - 10.f);
        decoy->setPosition(x, roomSize.height + height);
        decoy->restPosition = lumen::Vec2(x, restY);
        decoy->setRotation(RandomHelper::getRandomFloat(-90.f, 90.f));
        room->addChild(decoy, kDecoyTag, kDecoyTag);
        fallingKeys.push_back(decoy);
    }
    return true;
}

void GameStage5::update(float) {}

void GameStage5::showInterstitialAd() { showInterstitialAdWithCount(0); }

float GameStage5::fall(ItemSprite* item) {
    // The duration grows with the distance: 455 points take 0.7 s. The sine ease starts slowly and
    // ends fast without changing that total, so dropKeys can time the sound by it.
    const float duration = item->getPosition().distance(item->restPosition) / kFallSpeed;
    item->runAction(lumen::EaseSineIn::create(lumen::MoveTo::create(duration, item->restPosition)));
    return duration;
}

void GameStage5::dropKeys() {
    // The flag is set but not tested here, so a caller that wants a single drop has to test it
    // first.
    keysDropped = true;
    float shortest = std::numeric_limits<float>::max();
    for (ItemSprite* key : fallingKeys) shortest = std::min(shortest, fall(key));
    if (panel) shortest = std::min(shortest, fall(panel));

    // The item with the shortest way sets the time: a fall of 0.7 s gives a delay of 0.5 s, and
    // one under 0.2 s plays the sound without delay.
    runAction(lumen::Sequence::create(
        lumen::DelayTime::create(std::max(0.f, shortest - kSoundLead)),
        lumen::CallFunc::create([] { CommonFunction::myEffectPlayWithFile("SE_keyfall.mp3"); })));
}

void GameStage5::panelPopUpClosed(ItemSprite* closedPanel) {
    if (closedPanel == panel) panel = nullptr;  // the pointer goes with the node
    RoomStage::panelPopUpClosed(closedPanel);
}
