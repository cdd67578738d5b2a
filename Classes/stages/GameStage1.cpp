/*
 * Builds the three rooms of stage 1, one private method per room, from a door, boxes, plants, a
 * book and two items. buildRooms runs the methods in order, and the order matters: addDoor in room
 * 1 comes before the panel and the key that are handed door, and room 3 takes its place from the
 * last entry of rooms. A room enters rooms only once its children are in place, and a node that
 * cannot be created ends the build.
 */
#include "stages/GameStage1.h"

#include "Director.h"
#include "MenuItem.h"
#include "Sprite.h"
#include "core/InitFailure.h"
#include "objects/ItemSprite.h"
#include "objects/ObjectSprite.h"

namespace {

constexpr int kRoom1Tag = 1;
constexpr int kRoom2Tag = 5;
constexpr int kRoom3Tag = 8;
constexpr int kBookTag = 3;

}  // namespace

GameStage1::GameStage1() : RoomStage(1) {}

GameStage1* GameStage1::create() {
    auto* stage = new GameStage1();
    return lumen::finishCreate(stage, stage->init());
}

bool GameStage1::buildRooms() {
    // The chain stops at the first failure, so buildRoom3 never reads rooms.back() without room 2
    // in the list.
    if (!buildRoom1() || !buildRoom2() || !buildRoom3()) return false;
    return true;
}

bool GameStage1::buildRoom1() {
    lumen::Layer* room = addRoom(kRoom1Tag, lumen::Director::getInstance()->getVisibleOrigin());
    if (!room) return InitFailure::report(__PRETTY_FUNCTION__, "room");
    const lumen::Rect bb = room->getBoundingBox();

    // Has to come first: the panel below and the key in room 3 both take door in their lists.
    if (!addDoor(room, GObjectType::SlideDoor, 2)) return false;

    ObjectSprite* book = ObjectSprite::create(kRoom1Tag, GObjectType::Book, true, false, nullptr);
    if (!book) return InitFailure::report(__PRETTY_FUNCTION__, "book");
    book->setAnchorPoint(lumen::Vec2::ZERO);
    book->setPosition(bb.getMinX() + 20.f, bb.getMidY() - 20.f);
    room->addChild(book, kBookTag, kBookTag);

    if (!checkPanelExists()) {
        // The panel gets the book's tag where the book and the box get the room's, and it is
        // handed to the book instead of being added to the room.
        ItemSprite* panel = ItemSprite::create(kBookTag, GItemType::Panel, true, false, {door});
        if (!panel) return InitFailure::report(__PRETTY_FUNCTION__, "panel");
        panel->setPosition(panel->offscreenPosition);
        // Cancels a parent scale of baseScale: with 2, the panel's 0.5 times the parent's 2 gives
        // 1.
        panel->setScale(1.f / baseScale);
        book->addPanelAttach(panel);
    }

    ObjectSprite* box = ObjectSprite::create(kRoom1Tag, GObjectType::Box2, true, false, nullptr);
    if (!box) return InitFailure::report(__PRETTY_FUNCTION__, "box");
    // With the anchor in the middle of the top edge, the position is where the box's top lies, and
    // the box hangs below it.
    box->setAnchorPoint(lumen::Vec2(0.5f, 1.f));
    box->setPosition(bb.getMidX(), bb.getMidY() - 40.f);
    room->addChild(box, 4, 4);

    rooms.push_back(room);
    return true;
}

bool GameStage1::buildRoom2() {
    const lumen::Vec2 origin = lumen::Director::getInstance()->getVisibleOrigin();
    lumen::Layer* room = addRoom(kRoom2Tag, lumen::Vec2(origin.x + winSize.width, origin.y));
    if (!room) return InitFailure::report(__PRETTY_FUNCTION__, "room");
    // The content size leaves out the room's own x, so these children stay inside the room
    // wherever it stands.
    const lumen::Size cs = room->getContentSize();

    ObjectSprite* box = ObjectSprite::create(kRoom2Tag, GObjectType::Box2, true, false, nullptr);
    if (!box) return InitFailure::report(__PRETTY_FUNCTION__, "box");
    box->setAnchorPoint(lumen::Vec2(0.5f, 1.f));
    box->setPosition(0.5f * cs.width - 20.f, 0.5f * cs.height - 50.f);
    room->addChild(box, 7, 7);

    lumen::Sprite* plant = lumen::Sprite::createWithSpriteFrameName("ob_plant_1.png");
    if (!plant) return InitFailure::report(__PRETTY_FUNCTION__, "plant");
    plant->setAnchorPoint(lumen::Vec2::ZERO);
    plant->setPosition(0.5f * cs.width + 20.f, 0.5f * cs.height - 20.f);
    plant->setScale(baseScale);
    room->addChild(plant, 9, 9);

    rooms.push_back(room);
    return true;
}

bool GameStage1::buildRoom3() {
    // Stands on room 2's place; its children sit one more window width to the right.
    const float x = rooms.back()->getBoundingBox().getMinX();
    const float y = lumen::Director::getInstance()->getVisibleOrigin().y;
    lumen::Layer* room = addRoom(kRoom3Tag, lumen::Vec2(x, y));
    if (!room) return InitFailure::report(__PRETTY_FUNCTION__, "room");
    const lumen::Rect bb = room->getBoundingBox();

    lumen::Sprite* plant = lumen::Sprite::createWithSpriteFrameName("ob_plant_2.png");
    if (!plant) return InitFailure::report(__PRETTY_FUNCTION__, "plant");
    plant->setAnchorPoint(lumen::Vec2::ZERO);
    // The bounding box includes the room's x. With the room at 320 the plant gets 340 in the
    // room's space, which is 660 in its parent's.
    plant->setPosition(bb.getMinX() + 20.f, bb.getMidY() - 20.f);
    plant->setScale(baseScale);
    room->addChild(plant, 9, 9);

    // Created before the box, which takes it as its last argument.
    keyItem = ItemSprite::create(kRoom3Tag, GItemType::Key, true, false, {door});
    if (!keyItem) return InitFailure::report(__PRETTY_FUNCTION__, "keyItem");

    ObjectSprite* box = ObjectSprite::create(kRoom3Tag, GObjectType::Box3, true, false, keyItem);
    if (!box) return InitFailure::report(__PRETTY_FUNCTION__, "box");
    box->setAnchorPoint(lumen::Vec2(0.f, 1.f));
    box->setPosition(bb.getMidX(), bb.getMidY() - 20.f);
    room->addChild(box, 10, 10);

    // Read after the box has its anchor and position, because the key is placed from the result: a
    // box from y 200 to 240 puts the key at 220 + 15 = 235.
    const lumen::Rect boxBox = box->getBoundingBox();
    keyItem->setPosition(boxBox.getMidX(), boxBox.getMidY() + 15.f);
    keyItem->setVisible(false);
    room->addChild(keyItem, 15, 15);

    rooms.push_back(room);
    return true;
}

void GameStage1::boxTouched(lumen::RefCounted* sender) {
    auto* item = dynamic_cast<lumen::SpriteMenuItem*>(sender);
    if (!item) return;
    const bool holdsKey = item->getTag() == 3;
    const char* frame = holdsKey ? "ob_box_3.png" : "ob_box_2.png";
    item->setNormalImage(lumen::Sprite::createWithSpriteFrameName(frame));
    item->setSelectedImage(lumen::Sprite::createWithSpriteFrameName(frame));
    if (holdsKey && keyItem) keyItem->setVisible(true);
    item->setEnabled(false);
}
