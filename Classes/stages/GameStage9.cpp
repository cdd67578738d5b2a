/*
 * Builds a two-room stage around a box of five sticks, with the door and the box in the first room
 * and a TV on its stand in the second. The sticks are kept in lots in build order, which the keys
 * rely on: one key is hung on the blue stick each frame until it is taken, the other is set on the
 * yellow stick when it is shown. The remaining methods are small bookkeeping for callers: how far
 * lotOrder has been worked through, which slot is in use by which type, and how many sticks are
 * being dragged.
 */
#include "stages/GameStage9.h"

#include "Director.h"
#include "Sprite.h"
#include "core/InitFailure.h"
#include "core/PrivateUserDefault.h"
#include "objects/ItemSprite.h"

namespace {

constexpr int kStageNumber = 9;
constexpr int kRoom1Tag = 2;
constexpr int kDoorTag = 3;
// The tags are also the drawing order: the sticks at 5 to 9 lie between the box's back at 4 and
// its front at 10, so they look as if they stand inside it.
constexpr int kBoxBackTag = 4;
constexpr int kGreenTag = 5;
constexpr int kRedTag = 6;
constexpr int kBlueTag = 7;
constexpr int kBlackTag = 8;
constexpr int kYellowTag = 9;
constexpr int kBoxFrontTag = 10;
constexpr int kRoom2Tag = 11;
constexpr int kTvStandTag = 12;
constexpr int kTvTag = 13;
constexpr int kMissKeyTag = 18;
constexpr int kKeyTag = 19;
constexpr int kTimeUpTag = 25;  // tags 25 to 27
constexpr int kSlotCount = 4;
// Indices into lots, not lotOrder: lots is filled green, red, black, blue, yellow, while lotOrder
// ends with yellow, blue. Changing the order in buildLots means changing these.
constexpr size_t kBlueLot = 3;
constexpr size_t kYellowLot = 4;
constexpr float kTvStandsAt = 135.f;  // pixels up the stand's picture

// A stick of the box before it is placed; untyped, it still stands upright.
ObjectSprite* newLot() {
    ObjectSprite* lot = ObjectSprite::create(kRoom1Tag, GObjectType::Lot, true, false, nullptr);
    if (lot) lot->setAnchorPoint(lumen::Vec2(0.5f, 0.f));
    return lot;
}

float widthOf(const lumen::Node* node) { return node->getBoundingBox().size.width; }

// Centres the item on the stick's lower end, raised by the gap.
void hangUnder(ItemSprite* item, const ObjectSprite* lot, float gap) {
    const lumen::Rect stick = lot->getBoundingBox();
    const float half = 0.5f * item->getBoundingBox().size.height;
    // For an item with a centred anchor this leaves its lower edge a gap above the stick's lower
    // end: a stick ending at 100, an item 40 high and a gap of 5 give y = 125 and a lower edge at
    // 105.
    item->setPosition(stick.getMidX(), stick.getMinY() + half + gap);
}

}  // namespace

GameStage9::GameStage9() : RoomStage(kStageNumber) {}

GameStage9* GameStage9::create() {
    auto* stage = new GameStage9();
    return lumen::finishCreate(stage, stage->init());
}

bool GameStage9::init() {
    if (!RoomStage::init()) return false;
    // Built like the timed stages' and never shown here.
    return addTimeUpPopUp(kTimeUpTag, 16.f);
}

// --- building --------------------------------------------------------------------------------

bool GameStage9::buildRooms() {
    pullCount = 0;
    lotIndex = 0;
    lotOrder = {LotType::Green, LotType::Red, LotType::Black, LotType::Yellow, LotType::Blue};
    panel = nullptr;
    isKeyTaken = false;
    isDragging = false;
    dragTime = 0.f;
    if (!buildRoom1() || !buildRoom2()) return false;
    // The items come last: their targets are the door and the TV stand, which have to exist by
    // then.
    return buildItems(rooms.front());
}

bool GameStage9::buildRoom1() {
    lumen::Layer* room = addRoom(kRoom1Tag, lumen::Director::getInstance()->getVisibleOrigin());
    if (!room) return InitFailure::report(__PRETTY_FUNCTION__, "room");

    if (!addDoor(room, GObjectType::Door, kDoorTag)) return false;

    if (!buildLotBox(room)) return false;
    rooms.push_back(room);
    return true;
}

bool GameStage9::buildLotBox(lumen::Layer* room) {
    lumen::Sprite* back = lumen::Sprite::createWithSpriteFrameName("ob_lotbox_2.png");
    lumen::Sprite* front = lumen::Sprite::createWithSpriteFrameName("ob_lotbox_1.png");
    if (!back || !front) return InitFailure::report(__PRETTY_FUNCTION__, "back, front");
    const lumen::Vec2 at(50.f, 0.5f * room->getContentSize().height - 130.f * baseScale);
    for (lumen::Sprite* part : {back, front}) {
        part->setAnchorPoint(lumen::Vec2::ZERO);
        part->setPosition(at);
        // Scaled before buildLots is called, since the sticks are placed by these boxes.
        part->setScale(baseScale);
    }
    room->addChild(back, kBoxBackTag, kBoxBackTag);
    room->addChild(front, kBoxFrontTag, kBoxFrontTag);
    return buildLots(room, back->getBoundingBox(), front->getBoundingBox());
}

void GameStage9::placeLot(lumen::Layer* room, ObjectSprite* lot, LotType type,
                          const lumen::Vec2& home, int tag) {
    lot->lotHomePosition = home;
    lot->setPosition(home);
    lot->setLotType(type);
    room->addChild(lot, tag, tag);
    lots.push_back(lot);
}

bool GameStage9::buildLots(lumen::Layer* room, const lumen::Rect& box, const lumen::Rect& front) {
    // Each rule measures the sticks placed before it as they stand then, tilted.
    ObjectSprite* green = newLot();
    if (!green) return InitFailure::report(__PRETTY_FUNCTION__, "green");
    placeLot(room, green, LotType::Green,
             lumen::Vec2(box.getMinX() + widthOf(green) + 8.f, box.getMinY() + 40.f), kGreenTag);
    // Measured after the type is set, so the slots are spaced by the tilted green stick's width,
    // while the width used for its own place above was the upright one.
    layOutSlots(box, widthOf(green));

    ObjectSprite* red = newLot();
    if (!red) return InitFailure::report(__PRETTY_FUNCTION__, "red");
    placeLot(
        room, red, LotType::Red,
        lumen::Vec2(green->getBoundingBox().getMaxX() + 0.3f * widthOf(red), box.getMinY() + 35.f),
        kRedTag);

    ObjectSprite* black = newLot();
    if (!black) return InitFailure::report(__PRETTY_FUNCTION__, "black");
    placeLot(room, black, LotType::Black, lumen::Vec2(box.getMidX() - 5.f, front.getMinY()),
             kBlackTag);

    // Blue takes its x from black's box and yellow from blue's, so black, blue and yellow have to
    // be placed in this order.
    ObjectSprite* blue = newLot();
    if (!blue) return InitFailure::report(__PRETTY_FUNCTION__, "blue");
    placeLot(room, blue, LotType::Blue,
             lumen::Vec2(black->getBoundingBox().getMidX() + 5.f, box.getMinY() + 45.f), kBlueTag);

    ObjectSprite* yellow = newLot();
    if (!yellow) return InitFailure::report(__PRETTY_FUNCTION__, "yellow");
    placeLot(room, yellow, LotType::Yellow,
             lumen::Vec2(blue->getBoundingBox().getMidX(), box.getMinY() + 10.f), kYellowTag);
    return true;
}

void GameStage9::layOutSlots(const lumen::Rect& box, float greenWidth) {
    const double right = box.getMaxX();
    const double w = greenWidth;
    lotPositions.clear();
    for (int i = 0; i < kSlotCount; ++i) {
        LotPos slot;
        // Neighbours are half a stick plus 15 apart: with right = 200 and w = 40 the slots' x are
        // 235, 270, 305 and 340.
        const double x = right + 0.5 * w * i + 15.0 * (i + 1) + 0.5 * w;
        slot.position = lumen::Vec2(static_cast<float>(x), box.getMinY() + 25.f);
        slot.isUsing = false;
        lotPositions.push_back(slot);
    }
}

bool GameStage9::buildRoom2() {
    const lumen::Vec2 origin = lumen::Director::getInstance()->getVisibleOrigin();
    lumen::Layer* room = addRoom(kRoom2Tag, lumen::Vec2(origin.x + winSize.width, origin.y));
    if (!room) return InitFailure::report(__PRETTY_FUNCTION__, "room");
    const lumen::Size cs = room->getContentSize();

    tvStand = ObjectSprite::create(kRoom2Tag, GObjectType::TvStand, true, false, nullptr);
    if (!tvStand) return InitFailure::report(__PRETTY_FUNCTION__, "tvStand");
    tvStand->setAnchorPoint(lumen::Vec2::ZERO);
    // Anchored at its lower left corner, the stand ends up with its centre 10 points below the
    // room's mid-height.
    tvStand->setPosition(0.55f * cs.width,
                         0.5f * cs.height - 0.5f * tvStand->getBoundingBox().size.height - 10.f);
    room->addChild(tvStand, kTvStandTag, kTvStandTag);
    rooms.push_back(room);
    return true;
}

bool GameStage9::buildItems(lumen::Layer* room1) {
    const std::vector<ObjectSprite*> targets{door, tvStand};

    missKeyItem = ItemSprite::create(kRoom1Tag, GItemType::MissKey, true, false, targets);
    if (!missKeyItem) return InitFailure::report(__PRETTY_FUNCTION__, "missKeyItem");
    // Both keys are made here, hidden and off screen, so showing one later needs only a position
    // and setVisible.
    missKeyItem->setPosition(missKeyItem->offscreenPosition);
    missKeyItem->setRotation(180.f);
    missKeyItem->setVisible(false);
    room1->addChild(missKeyItem, kMissKeyTag, kMissKeyTag);

    keyItem = ItemSprite::create(kRoom1Tag, GItemType::Key, true, false, targets);
    if (!keyItem) return InitFailure::report(__PRETTY_FUNCTION__, "keyItem");
    keyItem->setPosition(keyItem->offscreenPosition);
    keyItem->setVisible(false);
    room1->addChild(keyItem, kKeyTag, kKeyTag);

    ObjectSprite* tv = ObjectSprite::create(kTvStandTag, GObjectType::Tv, true, false, nullptr);
    if (!tv) return InitFailure::report(__PRETTY_FUNCTION__, "tv");
    tv->setAnchorPoint(lumen::Vec2(0.5f, 0.f));
    // The TV is the stand's child and so is placed in the stand's space; at a content scale factor
    // of 2 the 135 pixels are 67.5 points.
    tv->setPosition(0.5f * tvStand->getContentSize().width,
                    kTvStandsAt / lumen::Director::getInstance()->getContentScaleFactor());
    tvStand->addChild(tv, kTvTag, kTvTag);

    if (!PrivateUserDefault::getIsExistsPanel(kStageNumber)) {
        // The stage is not tagged by its host yet: the panel's room is the default tag.
        panel = ItemSprite::create(getTag(), GItemType::Panel, false, false, targets);
        if (!panel) return InitFailure::report(__PRETTY_FUNCTION__, "panel");
        panel->setPosition(panel->offscreenPosition);
        addChild(panel);
    }
    return true;
}

// --- per frame -------------------------------------------------------------------------------

void GameStage9::update(float dt) {
    if (isDragging) {
        dragTime += dt;
    } else {
        // dragTime thus measures only the current drag and starts again from zero with the next
        // one.
        dragTime = 0.f;
    }
    // From the first frame on, so the key is in place before it is shown.
    if (!isKeyTaken && keyItem && lots.size() > kBlueLot) hangUnder(keyItem, lots[kBlueLot], 5.f);
}

// --- the lottery -----------------------------------------------------------------------------

void GameStage9::setLotIndexOrder() {
    // lotIndex may reach 5, one past the last entry, and then stays there; check it against
    // lotOrder's size before using it as an index.
    if (lotIndex < static_cast<int>(lotOrder.size())) lotIndex += 1;
}

void GameStage9::setUsingByIndex(int index, bool using_) {
    // An index outside the slots is ignored, so a caller may pass -1 for no slot.
    if (index < 0 || index >= static_cast<int>(lotPositions.size())) return;
    lotPositions[static_cast<size_t>(index)].isUsing = using_;
}

void GameStage9::setLotType(int index, LotType type) {
    if (index < 0 || index >= static_cast<int>(lotPositions.size())) return;
    lotPositions[static_cast<size_t>(index)].lotType = type;
}

int GameStage9::getIsDraggingCout() const {
    int count = 0;
    for (const ObjectSprite* lot : lots) {
        if (lot && lot->isLotDragged) count += 1;
    }
    return count;
}

void GameStage9::displayMissKey() {
    if (!missKeyItem || lots.size() <= kYellowLot) return;
    // Placed once, by the yellow stick as it stands now; unlike keyItem, this key is not moved
    // along by update. With fewer than five sticks nothing is shown.
    hangUnder(missKeyItem, lots[kYellowLot], 15.f);
    missKeyItem->setVisible(true);
}

// Only the visibility changes, because update does the placing at the blue stick.
void GameStage9::displayPanelKey() {
    if (keyItem) keyItem->setVisible(true);
}

void GameStage9::panelPopUpClosed(ItemSprite* closedPanel) {
    if (closedPanel == panel) panel = nullptr;  // the pointer goes with the node
    RoomStage::panelPopUpClosed(closedPanel);
}
