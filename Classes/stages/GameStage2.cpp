/*
 * Drops an item from the top of the room after a countdown and ends the game if it reaches the
 * bottom uncaught. Three inputs meet in update: a one-second timer lowers countdown, the
 * accelerometer callback stores accelY, and comments or pop-ups set flags that hold the checks
 * back. countdown doubles as the state of the fall: above 0 it is counting, 0 means the fall is
 * due, and -1 means it has been started. updateKeyVelocity turns the tilted flag into a speed, so
 * the flag has to be set before the call.
 */
#include "stages/GameStage2.h"

#include <utility>

#include "Device.h"
#include "Director.h"
#include "EaseActions.h"
#include "Event.h"
#include "EventHub.h"
#include "EventListener.h"
#include "IntervalActions.h"
#include "Label.h"
#include "Log.h"
#include "Utils/StringFormat.h"
#include "core/CommonFunction.h"
#include "core/GameConstants.h"
#include "core/InitFailure.h"
#include "core/PrivateUserDefault.h"
#include "objects/ItemSprite.h"
#include "objects/ObjectSprite.h"
#include "play/GameLayer.h"
#include "play/GameScene.h"

namespace {

constexpr int kRoomTag = 1;
constexpr int kDoorTag = 2;
constexpr int kCountdownTag = 3;
constexpr int kKeyTag = 8;
constexpr const char* kCountdownKey = "updateCountDownTime";
// Reading of y above which the phone counts as upside down.
constexpr float kTiltThreshold = 0.6f;
// Points per second of distance to the end point, over the whole eased fall.
constexpr float kSlowFallRate = 70.f;
constexpr float kFastFallRate = 700.f;

}  // namespace

GameStage2::GameStage2() : RoomStage(2) {}

GameStage2::~GameStage2() = default;

GameStage2* GameStage2::create() {
    auto* stage = new GameStage2();
    return lumen::finishCreate(stage, stage->init());
}

bool GameStage2::init() {
    if (!RoomStage::init()) return false;
    // The key names the timer; updateCountDownTime stops it by the same key when the count runs
    // out.
    schedule([this](float dt) { updateCountDownTime(dt); }, 1.f, kCountdownKey);
    return true;
}

// True only when stage 2 is cleared and its panel is not yet held. Once the panel is held, the
// stage builds the closed door and the key again.
bool GameStage2::isReplayVariant() const {
    return PrivateUserDefault::getIsClearStage(2) == StageState::Cleared &&
           !PrivateUserDefault::getIsExistsPanel(2);
}

bool GameStage2::buildRooms() {
    const bool replay = isReplayVariant();
    lumen::Layer* room = addRoom(kRoomTag, lumen::Director::getInstance()->getVisibleOrigin());
    if (!room) return InitFailure::report(__PRETTY_FUNCTION__, "room");
    const lumen::Rect bb = room->getBoundingBox();

    if (!addDoor(room, replay ? GObjectType::OpenDoor : GObjectType::Door, kDoorTag)) return false;

    if (replay) {
        // The panel gets an empty list where the key gets the door, which already stands open in
        // this variant.
        keyItem = ItemSprite::create(kRoomTag, GItemType::Panel, true, false, {});
        if (!keyItem) return InitFailure::report(__PRETTY_FUNCTION__, "keyItem");
        keyItem->setRotation(-15.f);
    } else {
        keyItem = ItemSprite::create(kRoomTag, GItemType::Key, true, false, {door});
        if (!keyItem) return InitFailure::report(__PRETTY_FUNCTION__, "keyItem");
    }
    // Read after the rotation, because the bounding box of a turned panel is taller than that of
    // an upright one.
    const float itemHeight = keyItem->getBoundingBox().size.height;
    // The item starts just above the room and its target lies just below. With a room from 0 to
    // 480 and an item 40 high it starts at 500 and aims at -20, a way of 520 points.
    keyItem->setPosition(bb.getMidX(), bb.getMaxY() + 0.5f * itemHeight);
    room->addChild(keyItem, kKeyTag, kKeyTag);

    countdownLabel = lumen::Label::createWithTTF(
        StringFormat::withInt("%d", countdown), FONT_FILES[3], 50.f, lumen::Size::ZERO,
        lumen::TextHAlignment::LEFT, lumen::TextVAlignment::TOP);
    if (!countdownLabel) return InitFailure::report(__PRETTY_FUNCTION__, "countdownLabel");
    countdownLabel->setAnchorPoint(lumen::Vec2(0.5f, 0.f));
    countdownLabel->setPosition(bb.getMidX(), door->getBoundingBox().getMidY());
    countdownLabel->setScale(baseScale);
    countdownLabel->setTextColor(lumen::Color4B(0, 0, 0, 255));
    room->addChild(countdownLabel, kCountdownTag, kCountdownTag);

    fallTarget = lumen::Vec2(bb.getMidX(), -0.5f * itemHeight);
    rooms.push_back(room);
    return true;
}

// --- accelerometer ---------------------------------------------------------------------------

void GameStage2::onEnter() {
    RoomStage::onEnter();
    lumen::Director* director = lumen::Director::getInstance();
    lumen::Device::setAccelerometerEnabled(true);
    // Asks for about one reading per frame, the pace at which update looks at accelY.
    lumen::Device::setAccelerometerInterval(static_cast<float>(director->getAnimationInterval()));
    accelListener =
        lumen::AccelerationListener::create([this](lumen::Acceleration* acc, lumen::Event* event) {
            onAccelerometerEventCallback(acc, event);
        });
    // Without a listener accelY stays 0, below the tilt threshold, so the item falls at the fast
    // rate.
    if (!accelListener) return;
    accelListener->setEnabled(true);
    director->getEventHub()->addListenerWithSceneGraphPriority(accelListener, this);
}

void GameStage2::onAccelerometerEventCallback(lumen::Acceleration* acc, lumen::Event*) {
    GameScene* scene = getGameScene();
    // Readings outside running play are dropped, and accelY keeps its last value.
    if (!acc || !scene || !scene->getIsGameStart() || scene->getIsGameOver()) return;
    if (lumen::Director::getInstance()->isPaused()) return;
    lumen::logMessage("accele %f %f %f", acc->x, acc->y, acc->z);
    accelY = static_cast<float>(acc->y);
}

// May be called again: with the listener gone, only the device settings are repeated. The hub has
// to let go of the listener before the handle is reset, since the handle is what names it.
void GameStage2::disableAccel() {
    lumen::Device::setAccelerometerEnabled(false);
    lumen::Device::setAccelerometerInterval(0.f);
    if (!accelListener) return;
    lumen::Director::getInstance()->getEventHub()->removeListener(accelListener);
    accelListener.reset();
}

void GameStage2::setAccelerometerEnable(bool enabled) {
    // Mutes or wakes the listener only; the device's sensor keeps its state.
    if (accelListener) accelListener->setEnabled(enabled);
}

bool GameStage2::isAccelerometerEnable() const {
    return accelListener && accelListener->isEnabled();
}

// --- countdown and fall ----------------------------------------------------------------------

void GameStage2::updateCountDownTime(float) {
    if (commentShowing) return;  // the tick is lost
    // Starting from 3, the ticks give 2, 1 and 0. The first two play the sound and change the
    // label; the third stops the timer and hides the label, and update starts the fall.
    countdown -= 1;
    if (countdown > 0) {
        CommonFunction::myEffectPlayWithFile("SE_btn.mp3");
        countdownLabel->setString(StringFormat::withInt("%d", countdown));
    } else {
        unschedule(kCountdownKey);
        countdownLabel->setVisible(false);
    }
}

void GameStage2::update(float) {
    if (caught || commentShowing || !keyItem) return;
    // Once the game is over the landing has been reported, or the stage has ended otherwise.
    GameScene* scene = getGameScene();
    if (!scene || scene->getIsGameOver()) return;

    // The one-point margin counts an item that is almost there as landed: with a target of -20, a
    // height of -19 is enough.
    if (keyItem->getPositionY() - 1.f <= fallTarget.y) reportLanding();

    if (accelY > kTiltThreshold) {
        // The slow fall can begin only at the moment the count has reached 0. Turning the phone
        // over after a fast fall has begun changes nothing.
        if (!tilted && countdown == 0) {
            countdown = -1;
            tilted = true;
            updateKeyVelocity();
        }
        return;
    }
    if (countdown == 0) {
        countdown = -1;
        updateKeyVelocity();
    }
    // Turning the phone back during a slow fall restarts the fall at the fast rate from the height
    // reached. As tilted is now false and countdown is -1, this fall cannot become slow again.
    if (tilted) {
        tilted = false;
        updateKeyVelocity();
    }
}

void GameStage2::reportLanding() {
    disableAccel();
    GameScene* scene = getGameScene();
    if (scene) scene->setisGameOverTMP(true);
    if (auto* host = dynamic_cast<GameLayer*>(getParent())) host->gameEnd(false, "");
}

void GameStage2::updateKeyVelocity() {
    if (!keyItem) return;
    const float distance = keyItem->getPosition().distance(fallTarget);
    // The time follows from the distance left, so a restart halfway keeps the same average speed:
    // 490 points take 7 s at the slow rate and 0.7 s at the fast one.
    const float duration = distance / (tilted ? kSlowFallRate : kFastFallRate);
    // The old move has to go first, or two moves would pull at the item at once. The easing starts
    // anew, so each restart begins gently.
    keyItem->stopAllActions();
    keyItem->runAction(lumen::EaseSineIn::create(lumen::MoveTo::create(duration, fallTarget)));
}

// --- comment and pop-up ----------------------------------------------------------------------

void GameStage2::setKeyItemPaused(bool paused) {
    if (!keyItem) return;
    if (paused) {
        keyItem->pause();
    } else {
        keyItem->resume();
    }
}

void GameStage2::showComment(std::string text) {
    GameScene* scene = getGameScene();
    if (scene && scene->getIsGameOver()) return;
    // Stops both the countdown and the checks in update, while the pause below holds the item
    // where it is.
    commentShowing = true;
    setKeyItemPaused(true);
    RoomStage::showComment(std::move(text));
}

void GameStage2::hideComment() {
    commentShowing = false;
    setKeyItemPaused(false);
    RoomStage::hideComment();
}

void GameStage2::itemPopUpShown(bool show) {
    setKeyItemPaused(show);
    // Never cleared in this class, so closing the pop-up resumes the item's actions but a later
    // landing no longer ends the game.
    if (show) caught = true;
}

void GameStage2::panelPopUpClosed(ItemSprite* panel) {
    // Cleared before the base call; update and setKeyItemPaused test for null and leave the item
    // alone from then on.
    if (panel == keyItem) keyItem = nullptr;  // the node goes now
    RoomStage::panelPopUpClosed(panel);
}
