/*
 * Links four rooms into a ring and lets time pass with each move between them. A move first
 * applies the meter's knob values to the monkeys and seats, then turns the clock and changes the
 * key's age, and last puts the next room beside the current one and slides. The closing of the
 * panel pop-up applies the knob values as well. Room 1 holds the door, the clock and the meter,
 * the other three hold a seat each, and the key and the panel belong to the stage itself.
 */
#include "stages/GameStage6.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "Director.h"
#include "EventHub.h"
#include "EventListener.h"
#include "Sprite.h"
#include "core/CommonFunction.h"
#include "core/InitFailure.h"
#include "core/PrivateUserDefault.h"
#include "objects/ItemSprite.h"
#include "objects/ObjectSprite.h"
#include "platform/NativeInterface.h"

namespace {

constexpr int kStageNumber = 6;
constexpr int kRoom1Tag = 2;
constexpr float kClockStep = 7.5f;  // degrees a move
// A quarter is exact in binary floating point, so an age that starts on a multiple of it comes to
// exact whole numbers, which updateKeyFrame tests for. Four moves to the right add one to the age
// and 30 degrees to the clock.
constexpr float kAgeStep = 0.25f;   // key age a move
constexpr const char* kAdClosedEvent = "isCloseInsterAdForStage6";
constexpr const char* kAdClosedText = "中身は広告でした。";

// The three seat rooms; each room's children take the tags after the room's.
struct SeatRoom {
    int tag;
    const char* plant;
    bool plantScaled;
    const char* monkey;
    float monkeyPixels;  // height of the monkey inside its picture
};
// A seat room uses its own tag and the four after it: the first covers 6 to 10, so the next ones
// start at 11 and 16, and the key takes 21.
constexpr SeatRoom kSeatRooms[3] = {
    {6, "ob_plant_5.png", false, "ob_monkey_1.png", 50.f},
    {11, "ob_plant_6.png", true, "ob_monkey_2.png", 50.f},
    {16, "ob_plant_7.png", true, "ob_monkey_3.png", 55.f},
};
constexpr float kOuchPixels = 145.f;  // height of the ouch sprite inside the seat's picture

// The poses the knob values select; activeSeat -1: none.
struct Pose {
    const char* ouch;
    int activeSeat;
};
constexpr Pose kNoPose = {"ob_ouch_1.png", -1};
constexpr Pose kPoses[3] = {{"ob_ouch_2.png", 0}, {"ob_ouch_3.png", 1}, {"ob_ouch_4.png", 2}};
constexpr int kPanelSeat = 1;

std::string formatted(const std::string& format, int n) {
    char name[64];
    std::snprintf(name, sizeof name, format.c_str(), n);
    return name;
}

float pictureToPoints(float pixels) {
    return pixels / lumen::Director::getInstance()->getContentScaleFactor();
}

const Pose& poseFor(const std::array<int, 3>& knobs) {
    // With knobs from 1 to 3 the tests below mean all 1, all 2 and all 3. A sum of 6 also comes
    // from 1, 2 and 3 in any order, which the comparison of the first two knobs turns away. The
    // result refers to constants, so the reference stays valid.
    const int sum = knobs[0] + knobs[1] + knobs[2];
    if (sum == 3) return kPoses[0];
    if (sum == 6 && knobs[0] == knobs[1]) return kPoses[1];
    if (sum == 9) return kPoses[2];
    return kNoPose;
}

}  // namespace

GameStage6::GameStage6() : RoomStage(kStageNumber) {}

GameStage6* GameStage6::create() {
    auto* stage = new GameStage6();
    return lumen::finishCreate(stage, stage->init());
}

// --- building --------------------------------------------------------------------------------

bool GameStage6::buildRooms() {
    panel = nullptr;
    lastMonkeySum = 0;
    if (!buildRoom1()) return false;
    const lumen::Director* director = lumen::Director::getInstance();
    const lumen::Vec2 origin = director->getVisibleOrigin();
    lumen::Vec2 next(origin.x + director->getVisibleSize().width, origin.y);
    for (int i = 0; i < 3; ++i) {
        if (!buildSeatRoom(i, next)) return false;
        next = lumen::Vec2(rooms.back()->getBoundingBox().getMaxX(), 0.f);
    }
    return true;
}

bool GameStage6::buildRoom1() {
    lumen::Layer* room = addRoom(kRoom1Tag, lumen::Director::getInstance()->getVisibleOrigin());
    if (!room) return InitFailure::report(__PRETTY_FUNCTION__, "room");
    const lumen::Size cs = room->getContentSize();

    // The door comes before the items because the key is created with its pointer, and before the
    // clock, which stands level with its top edge.
    if (!addDoor(room, GObjectType::Door, 3)) return false;

    if (!buildItems()) return false;

    wallClock = ObjectSprite::create(kRoom1Tag, GObjectType::WallClock, true, false, nullptr);
    if (!wallClock) return InitFailure::report(__PRETTY_FUNCTION__, "wallClock");
    wallClock->setAnchorPoint(lumen::Vec2::ZERO);
    wallClock->setPosition(30.f, door->getBoundingBox().getMaxY());
    room->addChild(wallClock, 4, 4);

    meter = ObjectSprite::create(kRoom1Tag, GObjectType::Meter, true, false, nullptr);
    if (!meter) return InitFailure::report(__PRETTY_FUNCTION__, "meter");
    meter->setAnchorPoint(lumen::Vec2(0.5f, 1.f));
    meter->setPosition(0.5f * cs.width, 0.5f * cs.height - 20.f);
    room->addChild(meter, 5, 5);

    rooms.push_back(room);
    return true;
}

bool GameStage6::buildItems() {
    // The panel and the key are children of the stage, so moving a room does not carry them along.
    if (!PrivateUserDefault::getIsExistsPanel(kStageNumber)) {
        panel = ItemSprite::create(getTag(), GItemType::Panel, false, false, {});
        if (!panel) return InitFailure::report(__PRETTY_FUNCTION__, "panel");
        panel->setPosition(panel->offscreenPosition);
        addChild(panel);
    }

    // The key lies in the box from the start, worn.
    agingKey = ItemSprite::create(getTag(), GItemType::AgingKey, true, false, {door});
    if (!agingKey) return InitFailure::report(__PRETTY_FUNCTION__, "agingKey");
    const lumen::Vec2 slot = itemSlotPosition(0, agingKey->getBoundingBox().size);
    agingKey->setPosition(slot);
    agingKey->homePosition = slot;
    addChild(agingKey, 21, 21);
    return true;
}

bool GameStage6::buildSeatRoom(int index, const lumen::Vec2& position) {
    const SeatRoom& row = kSeatRooms[index];
    lumen::Layer* room = addRoom(row.tag, position);
    if (!room) return InitFailure::report(__PRETTY_FUNCTION__, "room");
    const lumen::Size cs = room->getContentSize();

    lumen::Sprite* plant = lumen::Sprite::createWithSpriteFrameName(row.plant);
    if (!plant) return InitFailure::report(__PRETTY_FUNCTION__, "plant");
    plant->setAnchorPoint(lumen::Vec2::ZERO);
    plant->setPosition(30.f, 0.5f * cs.height - 20.f);
    if (row.plantScaled) plant->setScale(baseScale);
    room->addChild(plant, row.tag + 1, row.tag + 1);

    ObjectSprite* seat = ObjectSprite::create(row.tag, GObjectType::Seat, true, false, nullptr);
    if (!seat) return InitFailure::report(__PRETTY_FUNCTION__, "seat");
    seat->setAnchorPoint(lumen::Vec2(0.5f, 1.f));
    seat->setPosition(0.5f * cs.width, 0.5f * cs.height - 40.f);
    room->addChild(seat, row.tag + 2, row.tag + 2);

    lumen::Sprite* ouch = lumen::Sprite::createWithSpriteFrameName("ob_ouch_1.png");
    if (!ouch) return InitFailure::report(__PRETTY_FUNCTION__, "ouch");
    ouch->setAnchorPoint(lumen::Vec2(0.5f, 0.f));
    // The ouch sprite is a child of the seat and the monkey a child of the ouch sprite, so each
    // position is in its parent's coordinates and moving the seat moves all three.
    ouch->setPosition(0.5f * seat->getContentSize().width, pictureToPoints(kOuchPixels));
    seat->addChild(ouch, row.tag + 3, row.tag + 3);

    lumen::Sprite* monkey = lumen::Sprite::createWithSpriteFrameName(row.monkey);
    if (!monkey) return InitFailure::report(__PRETTY_FUNCTION__, "monkey");
    monkey->setAnchorPoint(lumen::Vec2(0.5f, 0.f));
    monkey->setPosition(0.5f * ouch->getContentSize().width - 5.f,
                        pictureToPoints(row.monkeyPixels));
    ouch->addChild(monkey, row.tag + 4, row.tag + 4);

    seats[index] = seat;
    ouchSprites[index] = ouch;
    monkeySprites[index] = monkey;
    rooms.push_back(room);
    return true;
}

void GameStage6::onEnter() {
    lumen::Node::onEnter();
    auto* listener = lumen::CustomEventListener::create(
        kAdClosedEvent, [this](lumen::CustomEvent*) { adClosedComment(); });
    if (listener) {
        lumen::Director::getInstance()->getEventHub()->addListenerWithSceneGraphPriority(listener,
                                                                                         this);
    }
}

void GameStage6::update(float) {}

// --- the ring --------------------------------------------------------------------------------

void GameStage6::leftTouched() {
    if (!canShiftRooms()) return;
    updateMonkeyFrame();
    turnTime(-1.f);
    updateKeyFrame(false);
    CommonFunction::myEffectPlayWithFile("SE_room_shift.mp3");
    inputEnabled = false;
    const int incoming = currentRoom == 0 ? static_cast<int>(rooms.size()) - 1 : currentRoom - 1;
    // Wherever the next room was left, it is put one window width to the left before the slide,
    // which closes the ring. With the current room at 0 and a width of 320 it starts at -320, and
    // the shift of 320 brings it to 0. currentRoom may change only after this line, which still
    // needs the old index.
    rooms[incoming]->setPositionX(rooms[currentRoom]->getPositionX() - winSize.width);
    currentRoom = incoming;
    shiftRooms(winSize.width);
}

void GameStage6::rightTouched() {
    if (!canShiftRooms()) return;
    CommonFunction::myEffectPlayWithFile("SE_room_shift.mp3");
    inputEnabled = false;
    // The order matters: updateKeyFrame reads the age that turnTime has just changed. A refused
    // move has returned earlier, so it costs no time.
    updateMonkeyFrame();
    turnTime(1.f);
    updateKeyFrame(true);
    const int last = static_cast<int>(rooms.size()) - 1;
    const int incoming = currentRoom == last ? 0 : currentRoom + 1;
    rooms[incoming]->setPositionX(rooms[currentRoom]->getPositionX() + winSize.width);
    currentRoom = incoming;
    shiftRooms(-winSize.width);
}

void GameStage6::turnTime(float steps) {
    wallClock->clockHand->setRotation(wallClock->clockHand->getRotation() + steps * kClockStep);
    agingKey->keyAge += steps * kAgeStep;
}

void GameStage6::updateKeyFrame(bool) {
    const float age = agingKey->keyAge;
    // Set on every call, before the early return below: an age of 1 gives true, 1.25 gives false.
    agingKey->isInItemBox = age <= 1.f;
    const float whole = std::floor(age);
    // The picture changes only at whole ages: going up, 2.75 keeps the current one and 3 shows
    // number 3; going back, 2.75 still shows number 3 until 2 is reached. The clamp makes ages of
    // 0 and 9 show pictures 1 and 7.
    if (age - whole != 0.f) return;
    const int n = static_cast<int>(std::clamp(whole, 1.f, 7.f));
    agingKey->setSpriteFrame(formatted(agingKey->altFrameName, n));
}

// --- monkeys and seats -----------------------------------------------------------------------

void GameStage6::updateMonkeyFrame() {
    const std::array<int, 3>& knobs = meter->meterKnobValues;
    for (size_t i = 0; i < monkeySprites.size(); ++i) {
        monkeySprites[i]->setSpriteFrame(formatted("ob_monkey_%d.png", knobs[i]));
    }
    const int sum = knobs[0] + knobs[1] + knobs[2];
    // Only the sum is compared. From 2, 2, 2 to 1, 2, 3 it stays 6 and nothing closes here, but
    // poseFor then finds no pose and the last line closes the seats.
    if (sum != lastMonkeySum) closeSeats(false);
    lastMonkeySum = sum;

    const Pose& pose = poseFor(knobs);
    for (size_t i = 0; i < seats.size(); ++i) {
        ouchSprites[i]->setSpriteFrame(pose.ouch);
        seats[i]->isSeatActive = static_cast<int>(i) == pose.activeSeat;
    }
    if (pose.activeSeat == kPanelSeat) {
        // Read again from the stored state whenever this pose is applied, so the seat stops
        // holding the panel once the player owns it.
        seats[kPanelSeat]->holdsItem = !PrivateUserDefault::getIsExistsPanel(kStageNumber);
    }
    if (pose.activeSeat < 0) closeSeats(true);
}

void GameStage6::closeSeats(bool resetTaps) {
    for (ObjectSprite* seat : seats) {
        seat->setSpriteFrame("ob_seat_1.png");
        seat->isOpened = false;
        // Taps survive a change from one pose to another, such as 1, 1, 1 to 2, 2, 2, and are
        // cleared when the knobs select no seat.
        if (resetTaps) seat->tapCount = 0;
    }
}

void GameStage6::showInterstitialAd() { showInterstitialAdWithCount(0); }

void GameStage6::adClosedComment() { showComment(kAdClosedText); }

void GameStage6::panelPopUpClosed(ItemSprite* closedPanel) {
    updateMonkeyFrame();
    if (closedPanel == panel) panel = nullptr;  // the pointer goes with the node
    RoomStage::panelPopUpClosed(closedPanel);
}
