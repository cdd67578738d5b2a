/*
 * Builds a stage's shared screen in a fixed order, then runs its room slides, item box and item
 * pop-up. A derived stage supplies its rooms through buildRooms in the middle of init, and a row
 * of RoomStageParams settles tags and variations. An arrow tap locks input and slides the rooms;
 * the lock opens again in the slides' end steps. A found item passes from showItemPopUp through
 * closeItemTouched and itemPopUpClosed to addItemToList, and joins items when its flight lands.
 * These steps are chained by timed actions, so state such as inputEnabled, itemPopUpClosing and
 * runningSlides carries over between frames.
 */
#include "stages/RoomStage.h"

#include <algorithm>
#include <array>

#include "ColorLayer.h"
#include "Director.h"
#include "EaseActions.h"
#include "InstantActions.h"
#include "IntervalActions.h"
#include "Label.h"
#include "Menu.h"
#include "Retained.h"
#include "Sprite.h"
#include "core/CommonFunction.h"
#include "core/GameConstants.h"
#include "core/GameViewHelper.h"
#include "core/InitFailure.h"
#include "core/MenuItemSpriteFrame.h"
#include "core/PrivateUserDefault.h"
#include "objects/ItemSprite.h"
#include "objects/ObjectSprite.h"
#include "play/GameLayer.h"
#include "play/GameScene.h"

namespace {

constexpr float kSlideTime = 0.1f;
constexpr float kFlightTime = 0.3f;
// Used twice for one close: the board's shrink and the delay before the item is handed on. Both
// read this constant so that the item leaves as the board vanishes.
constexpr float kPopUpCloseTime = 0.16f;
constexpr float kPopUpOpenTime = 0.7f;
constexpr float kPopUpZ = 100.f;
// Lets finishSlides stop a node's slide by tag while its other actions go on running.
constexpr int kSlideActionTag = 0x534c44;

lumen::Vec2 visibleOrigin() { return lumen::Director::getInstance()->getVisibleOrigin(); }
lumen::Size visibleSize() { return lumen::Director::getInstance()->getVisibleSize(); }

// The arguments are positional and mostly plain ints, so a swapped pair still compiles; keep them
// in the order of the heading inside the table. The variation fields stay at their defaults here.
RoomStageParams row(int stage, int rooms, int start, bool left, bool right, int itemFrame,
                    int comment, int label, int leftArrow, int rightArrow, int popUp) {
    RoomStageParams p;
    p.stageNumber = stage;
    p.roomCount = rooms;
    p.startRoom = start;
    p.leftArrowShown = left;
    p.rightArrowShown = right;
    p.itemFrameTag = itemFrame;
    p.commentTag = comment;
    p.commentLabelTag = label;
    p.leftArrowTag = leftArrow;
    p.rightArrowTag = rightArrow;
    p.itemPopUpTag = popUp;
    return p;
}

std::array<RoomStageParams, 10> buildStageParams() {
    std::array<RoomStageParams, 10> rows{{
        // stage, rooms, start room, arrows shown, item frame, comment, label, arrows, pop-up
        row(1, 3, 1, false, true, 0, 13, 14, 11, 12, 16),
        row(2, 1, 1, false, false, 0, 6, 7, 4, 5, 9),
        row(3, 2, 1, false, true, 5, 18, 19, 16, 17, 20),
        row(4, 1, 1, false, false, 0, 8, 9, 6, 7, 12),
        row(5, 1, 2, false, false, 0, 9, 10, 7, 8, 11),
        row(6, 4, 0, true, true, 1, 24, 25, 22, 23, 26),  // a ring, 0-based
        row(7, 1, 1, false, false, 4, 14, 15, 12, 13, 16),
        row(8, 3, 2, true, true, 1, 23, 24, 21, 22, 25),
        row(9, 2, 1, false, true, 1, 16, 17, 14, 15, 20),
        row(10, 1, 1, false, false, 1, 9, 10, 7, 8, 11),
    }};
    // These four stages never set isMovingToBox, neither at take-off nor at landing.
    for (int stage : {6, 7, 9, 10}) rows[stage - 1].marksItemMoving = false;
    // The index is the stage number minus one: rows[6] is stage 7, rows[7] stage 8, rows[8] stage
    // 9 and rows[9] stage 10.
    rows[6].commentOffScreen = true;
    rows[7].boxedItemTag = 14;
    rows[8].straightensInFlight = true;
    // Together these make stage 10 treat a panel like other items: it opens silently, stores no
    // flag and flies into the item box on closing.
    rows[9].popUpStoresPanel = false;
    rows[9].popUpSound = false;
    rows[9].closeRemovesPanel = false;
    return rows;
}

}  // namespace

const RoomStageParams& RoomStageParams::forStage(int stageNumber) {
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid. The array length must match kStageCount or this line does not compile.
    static const std::array<RoomStageParams, kStageCount> rows = buildStageParams();
    // Numbers such as 0 or 11 get stage 1's row, and with it stageNumber 1, so init then schedules
    // no updates.
    if (stageNumber < 1 || stageNumber > static_cast<int>(rows.size())) return rows[0];
    return rows[static_cast<size_t>(stageNumber - 1)];
}

// The row is copied in the constructor, so params is already complete when init and the build
// steps read it.
RoomStage::RoomStage(int stageNumber) : params(RoomStageParams::forStage(stageNumber)) {}

bool RoomStage::init() {
    // The layer's own init: the stage base's would turn the accelerometer on.
    if (!lumen::Layer::init()) return false;

    winSize = lumen::Director::getInstance()->getWinSize();
    const lumen::Vec2 ratio = GameViewHelper::scaleRatio();
    setContentSize(lumen::Size(3.f * winSize.width, winSize.height));

    currentRoom = params.startRoom;
    baseScale = 1.f;
    inputEnabled = true;
    items.clear();
    // The smaller ratio wins, so that scaled parts fit in both directions: ratios of 1.5 and 1.2
    // give 1.2. It has to be set before the build steps, which size and place things by it.
    if (!(ratio.x == 1.f && ratio.y == 1.f)) baseScale = std::min(ratio.x, ratio.y);

    // The order matters: the comment box is placed by the item frame's bounding box, and
    // buildRooms may count on both being there. The first failure ends init with false.
    if (!buildItemFrame() || !buildCommentBox()) return false;
    if (!buildRooms()) return false;
    if (!buildArrows() || !buildItemPopUp()) return false;

    // Stage 1 alone gets no per-frame update.
    if (params.stageNumber != 1) scheduleUpdate();
    return true;
}

bool RoomStage::buildItemFrame() {
    itemFrame = lumen::Sprite::createWithSpriteFrameName("item_frame.png");
    if (!itemFrame) return InitFailure::report(__PRETTY_FUNCTION__, "itemFrame");
    itemFrame->setAnchorPoint(lumen::Vec2(0.5f, 0.f));
    itemFrame->setPosition(0.5f * winSize.width, 0.f);
    // Scaled in height only, and before buildCommentBox reads the frame's top edge.
    itemFrame->setScaleY(baseScale);
    // The same number serves as drawing order and tag, here and for most of the furniture, so
    // changing a tag in the table also changes what covers what.
    addChild(itemFrame, params.itemFrameTag, params.itemFrameTag);
    return true;
}

bool RoomStage::buildCommentBox() {
    commentWindow = ObjectSprite::create(0, GObjectType::TextFrame, true, false, nullptr);
    if (!commentWindow) return InitFailure::report(__PRETTY_FUNCTION__, "commentWindow");
    commentWindow->setAnchorPoint(lumen::Vec2(0.5f, 0.f));
    if (params.commentOffScreen) {
        commentWindow->setPosition(-0.5f * winSize.width, -1000.f);
    } else {
        commentWindow->setPosition(0.5f * winSize.width,
                                   itemFrame->getBoundingBox().getMaxY() + 5.f);
    }
    commentWindow->setVisible(false);
    // Hidden, it takes no touch: it lies in front of the rooms and would swallow the first tap
    // on whatever shows through its place.
    commentWindow->touchable = false;
    addChild(commentWindow, params.commentTag, params.commentTag);

    commentIcon = lumen::Sprite::createWithSpriteFrameName("common_text_icon.png");
    if (!commentIcon) return InitFailure::report(__PRETTY_FUNCTION__, "commentIcon");
    // Read after the window has its position. The icon and label are siblings of the window, not
    // children, so they are laid out from this rectangle and would not follow if the window were
    // moved later.
    const lumen::Rect window = commentWindow->getBoundingBox();
    commentIcon->setAnchorPoint(lumen::Vec2(1.f, 0.f));
    commentIcon->setPosition(window.getMaxX() - 10.f, window.getMinY() + 5.f);
    commentIcon->setVisible(false);
    // The icon shares the window's tag, so a lookup by tag cannot tell the two apart; use the
    // member pointers.
    addChild(commentIcon, params.commentTag, params.commentTag);

    commentLabel =
        lumen::Label::createWithTTF("", FONT_FILES[2], 12.f, lumen::Size::ZERO,
                                    lumen::TextHAlignment::LEFT, lumen::TextVAlignment::TOP);
    if (!commentLabel) return InitFailure::report(__PRETTY_FUNCTION__, "commentLabel");
    commentLabel->setAlignment(lumen::TextHAlignment::LEFT);
    commentLabel->setTextColor(lumen::Color4B(41, 41, 41, 255));
    // Anchored at its top left corner, so longer text grows right and down from the window's
    // corner and the start stays put.
    commentLabel->setAnchorPoint(lumen::Vec2(0.f, 1.f));
    commentLabel->setPosition(window.getMinX() + 10.f, window.getMaxY() - 10.f);
    addChild(commentLabel, params.commentLabelTag, params.commentLabelTag);
    return true;
}

// With the anchor at zero and not ignored, the position is the room's bottom-left corner. The tag
// matters beyond drawing order: slotInItemSpace finds an item's room by it.
lumen::Layer* RoomStage::addRoom(int tag, const lumen::Vec2& position) {
    lumen::Layer* room = lumen::Layer::create();
    if (!room) return nullptr;
    room->setContentSize(winSize);
    room->setAnchorPoint(lumen::Vec2::ZERO);
    room->setIgnoreAnchorPointForPosition(false);
    room->setOpacity(0);
    room->setPosition(position);
    addChild(room, tag, tag);
    return room;
}

bool RoomStage::addDoor(lumen::Layer* room, GObjectType type, int tag) {
    door = ObjectSprite::create(room->getTag(), type, true, false, nullptr);
    if (!door) return InitFailure::report(__PRETTY_FUNCTION__, "door");
    const lumen::Rect bb = room->getBoundingBox();
    door->setAnchorPoint(lumen::Vec2(1.f, 0.f));
    door->setPosition(bb.getMaxX() - 20.f, bb.getMidY() - 16.f * baseScale);
    room->addChild(door, tag, tag);
    return true;
}

bool RoomStage::addRoomRow(const std::vector<int>& tags) {
    const int last = static_cast<int>(tags.size()) - 1;
    // The start room is 1-based and becomes an index clamped to the tags. Three tags with start
    // room 2 give index 1, so the rooms stand at -1, 0 and +1 window widths. One tag with start
    // room 2 gives index 0. The inner max keeps the clamp's bounds in order when tags is empty and
    // last is -1.
    const int startIndex = std::clamp(params.startRoom - 1, 0, std::max(0, last));
    const lumen::Vec2 origin = visibleOrigin();
    for (size_t i = 0; i < tags.size(); ++i) {
        const float x = origin.x + (static_cast<int>(i) - startIndex) * winSize.width;
        lumen::Layer* room = addRoom(tags[i], lumen::Vec2(x, origin.y));
        if (!room) return InitFailure::report(__PRETTY_FUNCTION__, "room");
        rooms.push_back(room);
    }
    return true;
}

bool RoomStage::buildArrows() {
    const lumen::Vec2 origin = visibleOrigin();
    const lumen::Size visible = visibleSize();
    const float arrowY = origin.y + 0.5f * visible.height - 60.f;

    // The callbacks go through the virtual methods, so a stage that overrides leftTouched or
    // rightTouched gets the taps without building arrows of its own.
    auto* left = MenuItemSpriteFrame::create("arrow_left.png", "arrow_left.png",
                                             [this](lumen::RefCounted*) { leftTouched(); });
    auto* right = MenuItemSpriteFrame::create("arrow_right.png", "arrow_right.png",
                                              [this](lumen::RefCounted*) { rightTouched(); });
    if (!left || !right) return InitFailure::report(__PRETTY_FUNCTION__, "left, right");
    for (MenuItemSpriteFrame* button : {left, right}) {
        button->setSelectedColor(lumen::Color3B::GRAY);
        const lumen::Size size = button->getContentSize();
        button->setContentSize(lumen::Size(size.width + 10.f, size.height + 10.f));
    }
    left->setAnchorPoint(lumen::Vec2(0.f, 0.5f));
    left->setPosition(origin.x + 10.f, arrowY);
    right->setAnchorPoint(lumen::Vec2(1.f, 0.5f));
    right->setPosition(origin.x + visible.width - 10.f, arrowY);

    leftArrowMenu = lumen::Menu::create(left);
    rightArrowMenu = lumen::Menu::create(right);
    if (!leftArrowMenu || !rightArrowMenu)
        return InitFailure::report(__PRETTY_FUNCTION__, "leftArrowMenu, rightArrowMenu");
    // With the menus at the origin, the button positions set above count in the stage layer's own
    // space.
    leftArrowMenu->setPosition(0.f, 0.f);
    leftArrowMenu->setVisible(params.leftArrowShown);
    addChild(leftArrowMenu, params.leftArrowTag, params.leftArrowTag);
    rightArrowMenu->setPosition(0.f, 0.f);
    rightArrowMenu->setVisible(params.rightArrowShown);
    addChild(rightArrowMenu, params.rightArrowTag, params.rightArrowTag);
    return true;
}

bool RoomStage::buildItemPopUp() {
    const int t = params.itemPopUpTag;
    const lumen::Size visible = visibleSize();

    itemPopUpShade = lumen::ColorLayer::create(lumen::Color4B(255, 255, 255, 180), visible.width,
                                               visible.height);
    itemPopUpBoard = lumen::Sprite::createWithSpriteFrameName("pop_bg_3.png");
    lumen::Sprite* title = lumen::Sprite::createWithSpriteFrameName("text_item.png");
    // Any valid frame does here, since showItemPopUp swaps in the item's own picture before the
    // pop-up is seen.
    lumen::Sprite* image = lumen::Sprite::createWithSpriteFrameName("item_key_1.png");
    auto* close = MenuItemSpriteFrame::create(
        "pop_btn_close.png", "pop_btn_close.png",
        [this](lumen::RefCounted* sender) { closeItemTouched(sender); });
    // The menu is made only around an existing button; a failed button leaves it null and is
    // caught by the check below.
    lumen::Menu* closeMenu = close ? lumen::Menu::create(close) : nullptr;
    if (!itemPopUpShade || !itemPopUpBoard || !title || !image || !closeMenu)
        return InitFailure::report(__PRETTY_FUNCTION__,
                                   "itemPopUpShade, itemPopUpBoard, title, image, closeMenu");

    itemPopUpShade->setIgnoreAnchorPointForPosition(false);
    itemPopUpShade->setAnchorPoint(lumen::Vec2(0.5f, 0.5f));
    itemPopUpShade->setPosition(GameViewHelper::visibleCentre());
    addChild(itemPopUpShade, t, t);

    itemPopUpBoard->setPosition(GameViewHelper::visibleCentre());
    addChild(itemPopUpBoard, t + 1, t + 1);
    const lumen::Size board = itemPopUpBoard->getContentSize();

    title->setAnchorPoint(lumen::Vec2(0.5f, 1.f));
    title->setPosition(0.5f * board.width, 0.93f * board.height);
    // Title, image and close menu are children of the board, so they grow and shrink with it;
    // shade and board belong to the stage. popUpNode relies on this split.
    itemPopUpBoard->addChild(title, t + 2, t + 2);

    image->setPosition(0.5f * board.width, 0.5f * board.height);
    itemPopUpBoard->addChild(image, t + 3, t + 3);

    close->setSelectedColor(lumen::Color3B::GRAY);
    close->setAnchorPoint(lumen::Vec2(0.5f, 0.f));
    close->setPosition(0.5f * board.width, 0.07f * board.height);
    closeMenu->setPosition(0.f, 0.f);
    itemPopUpBoard->addChild(closeMenu, t + 4, t + 4);

    // Starts at nothing, so that the first opening grows from zero just as later ones do after a
    // close.
    itemPopUpBoard->setScale(0.f);
    for (lumen::Node* node :
         {static_cast<lumen::Node*>(itemPopUpShade), static_cast<lumen::Node*>(itemPopUpBoard),
          static_cast<lumen::Node*>(title), static_cast<lumen::Node*>(image),
          static_cast<lumen::Node*>(closeMenu)}) {
        node->setVisible(false);
        node->setGlobalZOrder(kPopUpZ);
    }
    // The button's two pictures are nodes of their own that the loop above does not reach, so they
    // are raised to the pop-up's level separately.
    if (close->getNormalImage()) close->getNormalImage()->setGlobalZOrder(kPopUpZ);
    if (close->getSelectedImage()) close->getSelectedImage()->setGlobalZOrder(kPopUpZ);
    return true;
}

// No pointers are kept: the shade, board and label are reached through firstTag, firstTag + 1 and
// firstTag + 2, so those three tags must be free in the stage.
bool RoomStage::addTimeUpPopUp(int firstTag, float fontSize) {
    const lumen::Size visible = visibleSize();
    const lumen::Vec2 centre = GameViewHelper::visibleCentre();
    lumen::ColorLayer* shade = lumen::ColorLayer::create(lumen::Color4B(255, 255, 255, 180),
                                                         visible.width, visible.height);
    lumen::Sprite* board = lumen::Sprite::createWithSpriteFrameName("pop_bg_3.png");
    lumen::Label* label = lumen::Label::createWithTTF("時間切れ", FONT_FILES[2], fontSize);
    if (!shade || !board || !label)
        return InitFailure::report(__PRETTY_FUNCTION__, "shade, board, label");

    shade->setIgnoreAnchorPointForPosition(false);
    shade->setAnchorPoint(lumen::Vec2(0.5f, 0.5f));
    shade->setPosition(centre);
    shade->setVisible(false);
    addChild(shade, firstTag, firstTag);

    board->setPosition(centre);
    board->setVisible(false);
    addChild(board, firstTag + 1, firstTag + 1);

    // The label is a child of the stage rather than the board, so it is centred by the board's box
    // in stage space.
    const lumen::Rect boardBox = board->getBoundingBox();
    label->setTextColor(lumen::Color4B(0, 0, 0, 255));
    label->setPosition(boardBox.getMidX(), boardBox.getMidY());
    label->setVisible(false);
    addChild(label, firstTag + 2, firstTag + 2);
    return true;
}

GameScene* RoomStage::getGameScene() {
    auto* host = dynamic_cast<GameLayer*>(getParent());
    return host ? host->getGameScene() : nullptr;
}

// --- room shift ------------------------------------------------------------------------------

bool RoomStage::canShiftRooms() {
    GameScene* scene = getGameScene();
    // Without a scene the game counts as not over, so the arrows still work in a stage that is not
    // hosted.
    return inputEnabled && !(scene && scene->getIsGameOver());
}

void RoomStage::leftTouched() {
    if (!canShiftRooms()) return;
    // Must come before the lock below: the end steps of running slides set inputEnabled to true
    // and would otherwise undo it.
    finishSlides();
    CommonFunction::myEffectPlayWithFile("SE_room_shift.mp3");
    inputEnabled = false;
    currentRoom -= 1;
    // Rooms are counted from 1 here: going left from room 2 gives 1 and hides this arrow. The
    // opposite arrow is shown again after any move, since there is now a room on that side.
    if (currentRoom == 1) leftArrowMenu->setVisible(false);
    rightArrowMenu->setVisible(true);
    roomShiftStarting(true);
    shiftRooms(winSize.width);
}

void RoomStage::rightTouched() {
    if (!canShiftRooms()) return;
    finishSlides();
    CommonFunction::myEffectPlayWithFile("SE_room_shift.mp3");
    inputEnabled = false;
    currentRoom += 1;
    // Compared with the rooms actually registered, not with params.roomCount, so buildRooms has to
    // fill rooms.
    if (currentRoom == static_cast<int>(rooms.size())) rightArrowMenu->setVisible(false);
    leftArrowMenu->setVisible(true);
    roomShiftStarting(false);
    shiftRooms(-winSize.width);
}

void RoomStage::shiftRooms(float dx) {
    // Ends whatever still runs, including a slide that a roomShiftStarting override has just
    // begun; such a node jumps to its target at once.
    finishSlides();
    const bool toLeft = dx > 0.f;
    for (lumen::Layer* room : rooms) {
        // Input comes back through these end steps, so a stage must have its layers in rooms
        // before a move is allowed.
        startSlide(room, dx, [this, toLeft] { roomShiftDone(toLeft); });
    }
}

void RoomStage::startSlide(lumen::Node* node, float dx, std::function<void()> done) {
    // A fresh id per slide ties the end callback to its own entry, even when the same node is slid
    // again. The target is stored as an absolute point, so finishSlides can set it however far the
    // move has got.
    const unsigned id = ++lastSlideId;
    runningSlides.push_back(
        {id, node, node->getPosition() + lumen::Vec2(dx, 0.f), std::move(done)});
    lumen::Action* slide =
        lumen::Sequence::create(lumen::MoveBy::create(kSlideTime, lumen::Vec2(dx, 0.f)),
                                lumen::CallFunc::create([this, id] { slideEnded(id); }));
    slide->setTag(kSlideActionTag);
    node->runAction(slide);
}

void RoomStage::slideEnded(unsigned id) {
    auto found = std::find_if(runningSlides.begin(), runningSlides.end(),
                              [id](const RunningSlide& slide) { return slide.id == id; });
    // No entry means finishSlides has already ended this slide and run its end step, which must
    // not run twice.
    if (found == runningSlides.end()) return;
    // Taken out and the entry erased before the call, because done may start another slide; the
    // push into runningSlides could then invalidate the iterator.
    const std::function<void()> done = std::move(found->done);
    runningSlides.erase(found);
    if (done) done();
}

void RoomStage::finishSlides() {
    std::vector<RunningSlide> stopped;
    // The list is emptied first, so slides started by the end steps below go into a clean list and
    // are left running.
    stopped.swap(runningSlides);
    // All in place before any end step runs: those steps place other nodes by the rooms.
    for (const RunningSlide& slide : stopped) {
        slide.node->stopActionByTag(kSlideActionTag);
        slide.node->setPosition(slide.target);
    }
    for (const RunningSlide& slide : stopped) {
        if (slide.done) slide.done();
    }
}

// Runs once per room, and the repeats change nothing. An override must call this or set
// inputEnabled itself, or the arrows stay dead after one move.
void RoomStage::roomShiftDone(bool) { inputEnabled = true; }

// --- item box --------------------------------------------------------------------------------

lumen::Vec2 RoomStage::itemSlotPosition(int n, const lumen::Size& box) const {
    // A 15-point gap precedes each slot. With a box 50 wide, slot 0 is centred at 15 + 25 = 40 and
    // slot 1 at 50 + 30 + 25 = 105, both from the visible left edge.
    const float x = n * box.width + 15.f * (n + 1) + 0.5f * box.width;
    // Slots sit above the advert strip: a box 50 high, an advert height of 50 and a scale of 1
    // give 25 + 50 + 5 = 80.
    const float y = 0.5f * box.height + GameViewHelper::getAdHeight() * baseScale + 5.f * baseScale;
    return visibleOrigin() + lumen::Vec2(x, y);
}

void RoomStage::addItemToList(ItemSprite* item) {
    if (!item) return;
    // The next free slot, counted at take-off: with two items boxed it is slot 2. The item itself
    // enters items on landing, in itemBoxed.
    const lumen::Vec2 slot =
        itemSlotPosition(static_cast<int>(items.size()), item->boxFrameRect.size);
    // Room 0 means no flight: the item is neither moved nor listed.
    if (item->room == 0) return;

    if (params.marksItemMoving) item->isMovingToBox = true;
    // Set at take-off, while canTouch follows on landing, so during the flight the item counts as
    // boxed before it is marked touchable.
    item->isInItemBox = true;
    // During the flight the item is still a child of its room, so the slot has to be expressed in
    // that room's space.
    const lumen::Vec2 target = slotInItemSpace(item, slot);
    item->setSpriteFrame(item->boxFrameName);
    item->setScale(0.5f);
    std::vector<lumen::FiniteTimeAction*> flight{
        lumen::MoveTo::create(kFlightTime, target),
        lumen::ScaleTo::create(kFlightTime, item->baseScale)};
    if (params.straightensInFlight) flight.push_back(lumen::RotateTo::create(kFlightTime, 0.f));
    item->runAction(lumen::Sequence::create(
        lumen::Spawn::create(flight),
        lumen::CallFunc::create([this, item, slot] { itemBoxed(item, slot); })));
}

lumen::Vec2 RoomStage::slotInItemSpace(const ItemSprite* item, const lumen::Vec2& slot) const {
    // A room layer at x = 320 turns a slot at x = 40 into -280. With no child under the item's
    // room tag, the point is used unchanged.
    lumen::Node* roomNode = getChildByTag(item->room);
    return roomNode ? roomNode->convertToNodeSpace(slot) : slot;
}

void RoomStage::itemBoxed(ItemSprite* item, const lumen::Vec2& slot) {
    item->canTouch = true;
    if (params.marksItemMoving) item->isMovingToBox = false;
    items.push_back(item);
    // Holds a reference while the item has no parent; without it the removal could free the node
    // before addChild. Cleanup is off because this runs inside the item's own action.
    const lumen::Retained<ItemSprite> moving(item);
    item->removeFromParentAndCleanup(false);
    // The plain slot is right now, because the item's new parent is the stage itself.
    item->setPosition(slot);
    // A fixed boxedItemTag gives all boxed items the same order and tag, so in such a stage they
    // must be told apart by pointer.
    const int order = params.boxedItemTag >= 0 ? params.boxedItemTag : item->getLocalZOrder();
    const int tag = params.boxedItemTag >= 0 ? params.boxedItemTag : item->getTag();
    addChild(item, order, tag);
    item->homePosition = slot;
}

void RoomStage::removeItemFromList(ItemSprite* item) {
    auto found = std::find(items.begin(), items.end(), item);
    if (found != items.end()) {
        // The item is hidden and unlisted but stays a child of the stage, so pointers to it remain
        // valid.
        item->setVisible(false);
        items.erase(found);
    }
    // front() below needs at least one item.
    if (items.empty()) return;
    const lumen::Size box = items.front()->boxFrameRect.size;
    // The rest close up in order: taking slot 0 of three moves the others to slots 0 and 1. Homes
    // move along, so they keep matching the new slots. This also runs when the item was not in the
    // list.
    for (size_t i = 0; i < items.size(); ++i) {
        const lumen::Vec2 slot = itemSlotPosition(static_cast<int>(i), box);
        items[i]->setPosition(slot);
        items[i]->homePosition = slot;
    }
}

// --- comment box -----------------------------------------------------------------------------

void RoomStage::setArrowsEnabled(bool enabled) {
    leftArrowMenu->setEnabled(enabled);
    rightArrowMenu->setEnabled(enabled);
}

void RoomStage::showComment(std::string text) {
    GameScene* scene = getGameScene();
    // Once the game is over no new comment opens; hideComment has no such check and still closes
    // one that is showing.
    if (scene && scene->getIsGameOver()) return;
    commentLabel->setString(text);
    commentLabel->setVisible(true);
    commentWindow->setVisible(true);
    commentIcon->setVisible(true);
    // From here until hideComment the window takes touches while arrows and door do not, so each
    // shown comment needs its hideComment. Stages without a door leave the pointer null.
    commentWindow->touchable = true;
    setArrowsEnabled(false);
    if (door) door->touchable = false;
}

void RoomStage::hideComment() {
    commentLabel->setVisible(false);
    commentWindow->setVisible(false);
    commentIcon->setVisible(false);
    commentWindow->touchable = false;
    setArrowsEnabled(true);
    if (door) door->touchable = true;
}

// --- item pop-up -----------------------------------------------------------------------------

lumen::Node* RoomStage::popUpNode(int offset) const {
    // For stage 9, whose first tag is 20, offset 1 finds the board (21) in the stage and offset 3
    // the image (23) inside the board.
    if (offset <= 1) return getChildByTag(params.itemPopUpTag + offset);
    return itemPopUpBoard->getChildByTag(params.itemPopUpTag + offset);
}

void RoomStage::setTopMenuEnabled(bool enabled) {
    GameScene* scene = getGameScene();
    if (scene && scene->topMenu) scene->topMenu->setEnabled(enabled);
}

void RoomStage::setItemPopUpVisible(bool visible) {
    for (int offset = 0; offset <= 4; ++offset) {
        if (lumen::Node* node = popUpNode(offset)) node->setVisible(visible);
    }
}

void RoomStage::showItemPopUp(bool show, ItemSprite* item) {
    // Nothing to show: opening on no item would leave an empty pop-up with no way to hand on.
    if (show && !item) return;
    // closeItemTouched passes the item too, so this block also runs on closing; that restores
    // popupItem to the item being closed.
    if (item) {
        if (auto* image = dynamic_cast<lumen::Sprite*>(popUpNode(3))) {
            image->setSpriteFrame(item->boxFrameName);
        }
        popupItem = item;
        if (params.popUpStoresPanel && item->type == GItemType::Panel) {
            // Stored as the pop-up opens rather than when it closes, so the find already counts if
            // the player leaves in between.
            PrivateUserDefault::setIsExistsPanel(params.stageNumber, true);
        }
    }
    itemPopUpShown(show);
    setSwallowForLayer(itemPopUpShade, show);
    if (show && params.popUpSound) CommonFunction::myEffectPlayWithFile("SE_item_get.mp3");
    leftArrowMenu->setEnabled(!show);
    rightArrowMenu->setEnabled(!show);
    setTopMenuEnabled(!show);

    if (show) {
        // A close still running would hide the pop-up just opened on another item.
        itemPopUpBoard->stopAllActions();
        // Shown first, then grown; closing below does the reverse, hiding the nodes after the
        // shrink so that it can be seen.
        itemPopUpBoard->runAction(lumen::Sequence::create(
            lumen::CallFunc::create([this] { setItemPopUpVisible(true); }),
            lumen::EaseBounceOut::create(lumen::ScaleTo::create(kPopUpOpenTime, 1.f))));
    } else {
        itemPopUpBoard->runAction(lumen::Sequence::create(
            lumen::ScaleTo::create(kPopUpCloseTime, 0.f),
            lumen::CallFunc::create([this] { setItemPopUpVisible(false); })));
    }
}

void RoomStage::closeItemTouched(lumen::RefCounted*) {
    // The close button stays pressable during the 0.16 s close; the first tap alone counts.
    if (itemPopUpClosing) return;
    itemPopUpClosing = true;
    CommonFunction::myEffectPlayWithFile("SE_btn.mp3");
    // The item is taken now: a tap on another item during the close would replace popupItem.
    ItemSprite* item = popupItem;
    showItemPopUp(false, item);
    // Runs on the stage, not on the board: opening another pop-up stops all of the board's actions
    // and would otherwise drop this hand-over and leave itemPopUpClosing set.
    runAction(
        lumen::Sequence::create(lumen::DelayTime::create(kPopUpCloseTime),
                                lumen::CallFunc::create([this, item] { itemPopUpClosed(item); })));
}

void RoomStage::itemPopUpClosed(ItemSprite* item) {
    // Cleared before the null check, so the close button works again even when there was no item.
    itemPopUpClosing = false;
    if (!item) return;
    if (params.closeRemovesPanel && item->type == GItemType::Panel) {
        // Compared first, because another item may have been opened during the close and must keep
        // its place in popupItem.
        if (popupItem == item) popupItem = nullptr;  // the pointer goes with the node
        panelPopUpClosed(item);
    } else {
        addItemToList(item);
    }
}

// The node may be freed here, so an override or caller must not use the pointer after this call
// unless it holds its own reference.
void RoomStage::panelPopUpClosed(ItemSprite* panel) { panel->removeFromParentAndCleanup(true); }
