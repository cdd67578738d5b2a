/*
 * Builds a row of three rooms with a view outside parked to their right, and runs a compass puzzle
 * over them. Closing the start pop-up records the heading and derives a sector on the opposite
 * side; until then update does nothing. Afterwards each frame compares the heading with that
 * sector, slides rooms and outside view when it enters or leaves, and ends the stage once it has
 * stayed inside long enough. isTurnedBack and outsideOnLeft carry the state from one turn to the
 * next. The man at the window runs on his own actions, which a loud enough microphone level halts.
 */
#include "stages/GameStage8.h"

#include <cmath>

#include "ColorLayer.h"
#include "Director.h"
#include "InstantActions.h"
#include "IntervalActions.h"
#include "Label.h"
#include "Log.h"
#include "Menu.h"
#include "Sprite.h"
#include "core/AnimateCreator.h"
#include "core/CommonFunction.h"
#include "core/GameConstants.h"
#include "core/GameViewHelper.h"
#include "core/InitFailure.h"
#include "core/MenuItemSpriteFrame.h"
#include "core/PrivateUserDefault.h"
#include "core/StageManager.h"
#include "objects/ItemSprite.h"
#include "objects/ObjectSprite.h"
#include "platform/NativeInterface.h"
#include "play/GameLayer.h"
#include "play/GameScene.h"

namespace {

constexpr int kStageNumber = 8;
constexpr int kRoom1Tag = 2;
constexpr int kRoom2Tag = 4;
constexpr int kRoom3Tag = 8;
constexpr int kCabinetTag = 3;
constexpr int kOutsideTag = 15;
// These tags double as drawing order: the shade at 30 lies under the board at 31 and the label at
// 32. The label is a sibling of the board, while the close button is the board's child, so hiding
// the board hides the button but not the label.
constexpr int kStartShadeTag = 30;
constexpr int kStartBoardTag = 31;
constexpr int kStartLabelTag = 32;
constexpr int kStartCloseTag = 29;  // inside the board

constexpr const char* kStartText = "妙に静かだ。";
constexpr const char* kClearText = "すでに外にいたようです";

constexpr double kHalfTurn = 180.0;
constexpr double kSectorHalfWidth = 45.0;
constexpr double kFullTurn = 360.0;
constexpr float kFacingTimeToClear = 3.f;
// The level must pass the float 1.95 as a double reads it (1.9500000476837158).
constexpr double kBlowLevel = 1.95f;
constexpr float kManHaltTime = 1.f;
constexpr float kMicStartDelay = 0.5f;

constexpr float kFrameDelay = 0.1f;
constexpr float kWalkTime = 4.f;
constexpr float kWalkPause = 5.f;
constexpr float kBirdDelay = 0.1f;
constexpr float kFlightTime = 4.5f;

// Where each bird waits, right of the outside view: x = layer width + widths x bird width +
// extra, y = heightShare x layer height.
struct BirdPlace {
    float widths;
    float extra;
    float heightShare;
};
// With a layer 320 wide and 480 high and a bird 40 wide, the birds wait at (360, 336), (460, 336)
// and (360, 408).
constexpr BirdPlace kBirdPlaces[3] = {{1.f, 0.f, 0.7f}, {2.f, 60.f, 0.7f}, {1.f, 0.f, 0.85f}};
constexpr int kFirstBirdTag = 18;

lumen::Vec2 visibleOrigin() { return lumen::Director::getInstance()->getVisibleOrigin(); }
lumen::Size visibleSize() { return lumen::Director::getInstance()->getVisibleSize(); }

// Offsets inside a sprite are given in picture pixels but set in points; at a content scale factor
// of 2, 280 pixels become 140 points.
float pictureToPoints(float pixels) {
    return pixels / lumen::Director::getInstance()->getContentScaleFactor();
}

// Corrects by one turn at most, so the input must lie from -360 up to but not including 720. -25
// becomes 335, 405 becomes 45, and 360 itself becomes 0.
double wrapped(double degrees) {
    if (degrees < 0.0) degrees += kFullTurn;
    if (degrees >= kFullTurn) degrees -= kFullTurn;
    return degrees;
}

lumen::RepeatForever* wingBeat() {
    return lumen::RepeatForever::create(
        AnimateCreator::createAnimate("ob_bird_%d.png", 1, 2, kFrameDelay));
}

}  // namespace

GameStage8::GameStage8() : RoomStage(kStageNumber) {}

GameStage8* GameStage8::create() {
    auto* stage = new GameStage8();
    return lumen::finishCreate(stage, stage->init());
}

// --- building --------------------------------------------------------------------------------

bool GameStage8::buildRooms() {
    // Room 1 stands one window width left of the screen, room 2 (the start room) on it.
    if (!addRoomRow({kRoom1Tag, kRoom2Tag, kRoom3Tag})) return false;
    if (!buildRoom1(rooms[0]) || !buildRoom2(rooms[1]) || !buildRoom3(rooms[2])) return false;
    if (!buildOutside()) return false;

    // The panel is built only while PrivateUserDefault reports none for this stage; otherwise
    // panel stays null and has to be checked before use.
    if (!PrivateUserDefault::getIsExistsPanel(kStageNumber)) {
        panel = ItemSprite::create(getTag(), GItemType::Panel, false, false, {});
        if (!panel) return InitFailure::report(__PRETTY_FUNCTION__, "panel");
        panel->setPosition(panel->offscreenPosition);
        addChild(panel);
    }
    if (!buildStartPopUp()) return false;
    startWalking();
    return true;
}

bool GameStage8::buildRoom1(lumen::Layer* room) {
    auto* cabinet = ObjectSprite::create(kRoom1Tag, GObjectType::Cabinet, true, false, nullptr);
    if (!cabinet) return InitFailure::report(__PRETTY_FUNCTION__, "cabinet");
    cabinet->setAnchorPoint(lumen::Vec2::ZERO);
    cabinet->setPosition(20.f, 0.5f * room->getContentSize().height - 20.f);
    // slotInItemSpace finds the cabinet again by this tag, which is also the room value given to
    // its items, so the two must stay equal.
    room->addChild(cabinet, kCabinetTag, kCabinetTag);

    if (!addCabinetItem(cabinet, GItemType::Alarm, 280.f)) return false;
    cucumberItem = addCabinetItem(cabinet, GItemType::Cucumber, 195.f);
    screwdriverItem = addCabinetItem(cabinet, GItemType::Screwdriver, 26.f);
    return cucumberItem && screwdriverItem;
}

ItemSprite* GameStage8::addCabinetItem(ObjectSprite* cabinet, GItemType type, float pixelsUp) {
    ItemSprite* item = ItemSprite::create(kCabinetTag, type, true, false, {});
    if (!item) return nullptr;
    // The cabinet's own scale already applies to its children.
    item->setScale(1.f);
    item->setPosition(0.5f * cabinet->getBoundingBox().size.width,
                      0.5f * item->getBoundingBox().size.height + pictureToPoints(pixelsUp));
    cabinet->addItemAttach(item);
    return item;
}

bool GameStage8::buildRoom2(lumen::Layer* room) {
    const lumen::Size cs = room->getContentSize();
    lumen::Sprite* signboard = lumen::Sprite::createWithSpriteFrameName("ob_signboard.png");
    windowSprite = lumen::Sprite::createWithSpriteFrameName("ob_window.png");
    manSprite = lumen::Sprite::createWithSpriteFrameName("ob_man_1.png");
    if (!signboard || !windowSprite || !manSprite)
        return InitFailure::report(__PRETTY_FUNCTION__, "signboard, windowSprite, manSprite");

    signboard->setAnchorPoint(lumen::Vec2(0.5f, 0.f));
    signboard->setPosition(0.5f * cs.width, 0.5f * cs.height - 50.f);
    room->addChild(signboard, 7, 7);

    windowSprite->setAnchorPoint(lumen::Vec2::ZERO);
    windowSprite->setScale(baseScale);
    windowSprite->setPosition(0.f, signboard->getBoundingBox().getMaxY() + 30.f * baseScale);
    room->addChild(windowSprite, 6, 6);

    manSprite->setAnchorPoint(lumen::Vec2(1.f, 0.f));
    manSprite->setPosition(windowSprite->getBoundingBox().getMaxX(), pictureToPoints(45.f));
    windowSprite->addChild(manSprite, -1, 5);  // behind the window's frame
    return true;
}

bool GameStage8::buildRoom3(lumen::Layer* room) {
    const lumen::Size cs = room->getContentSize();
    auto* radio = ObjectSprite::create(kRoom3Tag, GObjectType::Radio, true, false, nullptr);
    auto* plant = ObjectSprite::create(kRoom3Tag, GObjectType::Plant2, true, false, nullptr);
    if (!radio || !plant) return InitFailure::report(__PRETTY_FUNCTION__, "radio, plant");

    radio->setAnchorPoint(lumen::Vec2(0.5f, 1.f));
    radio->setPosition(0.5f * cs.width, 0.5f * cs.height - 50.f);
    room->addChild(radio, 10, 10);

    plant->setAnchorPoint(lumen::Vec2(1.f, 0.5f));
    plant->setPosition(cs.width - 20.f, 0.5f * cs.height + 20.f);
    room->addChild(plant, 9, 9);
    return true;
}

bool GameStage8::buildOutside() {
    const float x = rooms.back()->getBoundingBox().getMaxX();
    outsideLayer = addRoom(kOutsideTag, lumen::Vec2(x, visibleOrigin().y));
    if (!outsideLayer) return InitFailure::report(__PRETTY_FUNCTION__, "outsideLayer");
    const lumen::Size cs = outsideLayer->getContentSize();

    for (int tag : {16, 17}) {
        lumen::Sprite* scenery = lumen::Sprite::createWithSpriteFrameName(
            tag == 16 ? "ob_scenery_1.png" : "ob_scenery_2.png");
        if (!scenery) return InitFailure::report(__PRETTY_FUNCTION__, "scenery");
        scenery->setPosition(0.5f * cs.width, 0.5f * cs.height);
        outsideLayer->addChild(scenery, tag, tag);
    }
    for (int i = 0; i < 3; ++i) {
        lumen::Sprite* bird = lumen::Sprite::createWithSpriteFrameName("ob_bird_1.png");
        if (!bird) return InitFailure::report(__PRETTY_FUNCTION__, "bird");
        // Stored before birdStart is called, because that reads the bird's width through
        // birdSprites and the layer's size through outsideLayer.
        birdSprites[i] = bird;
        bird->setPosition(birdStart(i));
        outsideLayer->addChild(bird, kFirstBirdTag + i, kFirstBirdTag + i);
        bird->runAction(wingBeat());
    }
    return true;
}

bool GameStage8::buildStartPopUp() {
    const lumen::Size visible = visibleSize();
    const lumen::Vec2 centre = GameViewHelper::visibleCentre();

    lumen::ColorLayer* shade = lumen::ColorLayer::create(lumen::Color4B(255, 255, 255, 180),
                                                         visible.width, visible.height);
    lumen::Sprite* board = lumen::Sprite::createWithSpriteFrameName("pop_bg_1.png");
    lumen::Label* label = lumen::Label::createWithTTF(kStartText, FONT_FILES[2], 16.f);
    auto* close = MenuItemSpriteFrame::create(
        "pop_btn_close.png", "pop_btn_close.png",
        [this](lumen::RefCounted* sender) { closeSilentTouched(sender); });
    lumen::Menu* closeMenu = close ? lumen::Menu::create(close) : nullptr;
    if (!shade || !board || !label || !closeMenu)
        return InitFailure::report(__PRETTY_FUNCTION__, "shade, board, label, closeMenu");

    shade->setIgnoreAnchorPointForPosition(false);
    shade->setAnchorPoint(lumen::Vec2(0.5f, 0.5f));
    shade->setPosition(centre);
    addChild(shade, kStartShadeTag, kStartShadeTag);

    board->setPosition(centre);
    addChild(board, kStartBoardTag, kStartBoardTag);

    const lumen::Rect boardBox = board->getBoundingBox();
    label->setTextColor(lumen::Color4B(0, 0, 0, 255));
    label->setPosition(boardBox.getMidX(), boardBox.getMidY() + 25.f);
    addChild(label, kStartLabelTag, kStartLabelTag);

    const lumen::Size boardSize = boardBox.size;
    close->setSelectedColor(lumen::Color3B::GRAY);
    close->setAnchorPoint(lumen::Vec2(0.5f, 0.f));
    close->setPosition(0.5f * boardSize.width, 0.14f * boardSize.height);
    closeMenu->setPosition(0.f, 0.f);
    board->addChild(closeMenu, kStartCloseTag, kStartCloseTag);
    // No touch barrier while it shows: the arrows beneath it work.
    return true;
}

// Two actions run side by side on the man: the two-picture step and a round of 9 seconds, 4
// walking and 5 hidden. haltMan pauses both together, so the walk goes on from where it stopped.
void GameStage8::startWalking() {
    manSprite->runAction(lumen::RepeatForever::create(
        AnimateCreator::createAnimate("ob_man_%d.png", 1, 2, kFrameDelay)));
    // The man is anchored at his right edge, so stopping at x equal to his width brings his left
    // edge to the window's left edge.
    const lumen::Vec2 end(manSprite->getBoundingBox().size.width, manSprite->getPositionY());
    const float restartX = windowSprite->getContentSize().width;
    lumen::Sprite* man = manSprite;
    manSprite->runAction(lumen::RepeatForever::create(lumen::Sequence::create(
        lumen::MoveTo::create(kWalkTime, end),
        lumen::CallFunc::create([man] { man->setVisible(false); }),
        lumen::DelayTime::create(kWalkPause), lumen::CallFunc::create([man, restartX] {
            // MoveTo starts from wherever the man stands, so he has to be back at the right edge
            // before the round repeats; otherwise the next walk would cover no distance.
            man->setVisible(true);
            man->setPositionX(restartX);
        }))));
}

// --- the start pop-up ------------------------------------------------------------------------

void GameStage8::showSilentPopUp(bool show) {
    auto* shade = dynamic_cast<lumen::ColorLayer*>(getChildByTag(kStartShadeTag));
    if (shade) setSwallowForLayer(shade, show);
    for (int tag : {kStartShadeTag, kStartBoardTag, kStartLabelTag}) {
        if (lumen::Node* node = getChildByTag(tag)) node->setVisible(show);
    }
}

// With a heading of 200 the opposite is 20, so the sector runs from -25, wrapped to 335, up to 65;
// with 100 it is 280, giving 235 to 325. isCompassStarted is set last, when both bounds and the
// zeroed timer are ready for update.
void GameStage8::closeSilentTouched(lumen::RefCounted*) {
    CommonFunction::myEffectPlayWithFile("SE_btn.mp3");
    startDirection = getMagneticHeading();
    const double away =
        startDirection >= kHalfTurn ? startDirection - kHalfTurn : startDirection + kHalfTurn;
    desDirectionMin = wrapped(away - kSectorHalfWidth);
    desDirectionMax = wrapped(away + kSectorHalfWidth);
    facingTime = 0.f;
    showSilentPopUp(false);
    isCompassStarted = true;
}

// The microphone is switched on half a second after entry, whether or not the pop-up is closed,
// but its level is read only once update passes the compass check.
void GameStage8::onEntryFinished() {
    RoomStage::onEntryFinished();
    runAction(lumen::Sequence::create(lumen::DelayTime::create(kMicStartDelay),
                                      lumen::CallFunc::create([] { enableMicBlow(true); })));
}

// --- every frame -----------------------------------------------------------------------------

bool GameStage8::isFacingAway(double heading) const {
    const double low = desDirectionMin;
    const double high = desDirectionMax;
    // An unwrapped sector needs both bounds met, a wrapped one either: for 335 to 65, heading 350
    // passes by the lower bound and 10 by the upper, while 200 meets neither.
    return (low <= heading && heading <= high && high > low) ||
           ((heading <= high || heading >= low) && high < low);
}

// The sector must be held without a break: one frame outside sets facingTime back to zero.
// isTurnedBack makes each turn run once on the change, not on every frame the heading stays on
// that side.
void GameStage8::update(float dt) {
    GameScene* scene = getGameScene();
    if (!isCompassStarted || (scene && scene->getIsGameOver())) return;
    listenForBlow();

    const double heading = getMagneticHeading();
    if (isFacingAway(heading)) {
        facingTime += dt;
        if (facingTime >= kFacingTimeToClear) {
            if (auto* host = dynamic_cast<GameLayer*>(getParent())) host->gameEnd(true, kClearText);
        }
        if (!isTurnedBack) turnToOutside(heading);
    } else {
        facingTime = 0.f;
        if (isTurnedBack) turnToRooms(heading);
    }
}

// --- the man at the window -------------------------------------------------------------------

void GameStage8::listenForBlow() {
    // While a halt is running further blows are ignored, so halts never overlap, and a long blow
    // starts the next one only after the man has resumed.
    if (isMicBlown || !StageManager::getInstance()->getisMicPermissionOn()) return;
    if (getAmplitudeEMA() > kBlowLevel) haltMan();
}

void GameStage8::haltMan() {
    isMicBlown = true;
    manSprite->setSpriteFrame("ob_man_3.png");
    manSprite->pause();
    // The timer runs on the stage, not on the man, whose own actions stand still while he is
    // paused and could not wake him.
    runAction(lumen::Sequence::create(lumen::DelayTime::create(kManHaltTime),
                                      lumen::CallFunc::create([this] {
                                          isMicBlown = false;
                                          manSprite->resume();
                                      })));
}

// --- turning away and back -------------------------------------------------------------------

void GameStage8::turnToOutside(double heading) {
    // Must come before any position is read: the new layout is measured from the current room's
    // box, which a slide under way would still be moving.
    finishSlides();
    if (GameScene* scene = getGameScene()) scene->setisGameOverTMP(true);
    for (lumen::Sprite* bird : birdSprites) {
        // The first time, the wing beat from buildOutside still runs; later, turnToRooms has
        // stopped it. The check keeps two beats from running on one bird.
        if (bird->getNumberOfRunningActions() == 0) bird->runAction(wingBeat());
    }
    // For a sector of 45 to 135, a heading of 50 gives d1 = 5 and d2 = 85, so the outside view is
    // set right of the current room and everything slides left; at 130 it comes in from the left
    // instead.
    const double d1 = std::fabs(heading - desDirectionMin);
    const double d2 = std::fabs(desDirectionMax - heading);
    lumen::logMessage("turnback currentDirection: %f, desDirectionMin: %f, desDirectionMax: %f",
                      heading, desDirectionMin, desDirectionMax);
    isTurnedBack = true;
    leftArrowMenu->setVisible(false);
    rightArrowMenu->setVisible(false);

    const lumen::Rect current = rooms[currentRoom - 1]->getBoundingBox();
    const auto inputBack = [this] { inputEnabled = true; };
    if (d1 < d2) {
        outsideOnLeft = false;
        outsideLayer->setPositionX(current.getMaxX());
        slideView(-winSize.width, inputBack);
    } else {
        outsideOnLeft = true;
        outsideLayer->setPositionX(current.getMinX() - winSize.width);
        slideView(winSize.width, inputBack);
    }
    flyBirds();
}

void GameStage8::turnToRooms(double heading) {
    finishSlides();
    if (GameScene* scene = getGameScene()) scene->setisGameOverTMP(false);
    const double d1 = std::fabs(heading - desDirectionMin);
    const double d2 = std::fabs(desDirectionMax - heading);
    lumen::logMessage("noturnback currentDirection: %f, desDirectionMin: %f, desDirectionMax: %f",
                      heading, desDirectionMin, desDirectionMax);
    isTurnedBack = false;
    showRoomArrows();
    // This ends the flight as well as the wing beat and leaves the birds wherever they were;
    // slideBackDone puts them back once the slide is over.
    for (lumen::Sprite* bird : birdSprites) bird->stopAllActions();

    const lumen::Rect outside = outsideLayer->getBoundingBox();
    // For a sector of 45 to 135, a heading of 40 gives d1 = 5 and d2 = 95. The view then moves
    // right, so the rooms must stand left of the outside view; if they stand on its right, they
    // are laid out anew before the slide. The other branch mirrors this.
    if (d1 < d2) {
        // Back from the left.
        if (outsideOnLeft) layOutRoomsFrom(outside.getMinX() - winSize.width);
        slideView(winSize.width, [this] { slideBackDone(); });
    } else {
        if (!outsideOnLeft) layOutRoomsFrom(outside.getMaxX());
        slideView(-winSize.width, [this] { slideBackDone(); });
    }
}

void GameStage8::showRoomArrows() {
    leftArrowMenu->setVisible(currentRoom != 1);
    rightArrowMenu->setVisible(currentRoom != static_cast<int>(rooms.size()));
}

void GameStage8::slideView(float dx, std::function<void()> done) {
    for (lumen::Layer* room : rooms) startSlide(room, dx);
    // Only the last slide carries the callback, so it runs once and not once per layer.
    startSlide(outsideLayer, dx, std::move(done));
}

void GameStage8::layOutRoomsFrom(float x) {
    const int current = currentRoom - 1;
    for (int i = 0; i < static_cast<int>(rooms.size()); ++i) {
        // With room 2 current, x = 0 and a window 320 wide, the rooms go to -320, 0 and 320.
        rooms[i]->setPositionX(x + (i - current) * winSize.width);
    }
}

void GameStage8::slideBackDone() {
    inputEnabled = true;
    outsideLayer->setPositionX(rooms.back()->getBoundingBox().getMaxX());
    resetBirds();
}

// --- the birds -------------------------------------------------------------------------------

lumen::Vec2 GameStage8::birdStart(int index) const {
    const BirdPlace& place = kBirdPlaces[index];
    const lumen::Size layer = outsideLayer->getContentSize();
    const float width = birdSprites[index]->getBoundingBox().size.width;
    return {layer.width + place.widths * width + place.extra, place.heightShare * layer.height};
}

void GameStage8::flyBirds() {
    for (int i = 0; i < 3; ++i) {
        lumen::Sprite* bird = birdSprites[i];
        // Minus the bird's width lies past the layer's left edge. The birds share one flight time,
        // so the one waiting farther out flies faster: from 460 to -40 in 4.5 seconds, against 360
        // to -40.
        const lumen::Vec2 gone(-bird->getBoundingBox().size.width, bird->getPositionY());
        bird->runAction(lumen::Sequence::create(
            lumen::DelayTime::create(kBirdDelay), lumen::MoveTo::create(kFlightTime, gone),
            lumen::CallFunc::create([this, i] { birdSprites[i]->setPositionX(birdStart(i).x); })));
    }
}

void GameStage8::resetBirds() {
    for (int i = 0; i < 3; ++i) birdSprites[i]->setPositionX(birdStart(i).x);
}

// --- item box --------------------------------------------------------------------------------

lumen::Vec2 GameStage8::slotInItemSpace(const ItemSprite* item, const lumen::Vec2& slot) const {
    const bool inCabinet = item->type == GItemType::Cucumber ||
                           item->type == GItemType::Screwdriver || item->type == GItemType::Alarm;
    if (!inCabinet) return RoomStage::slotInItemSpace(item, slot);
    lumen::Node* room1 = getChildByTag(kRoom1Tag);
    // item->room holds the cabinet's tag here, not a room's. If the room or the cabinet is not
    // found, the slot comes back unconverted.
    lumen::Node* cabinet = room1 ? room1->getChildByTag(item->room) : nullptr;
    return cabinet ? cabinet->convertToNodeSpace(slot) : slot;
}
