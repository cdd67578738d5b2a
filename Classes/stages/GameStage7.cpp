/*
 * Runs a bomb whose fuse burns down frame by frame until the bomb explodes or leaves the screen.
 * The fuse and its fire are children of the bomb, and the fuse's horizontal scale is the time
 * left: update shrinks it steadily, and fireFuse takes a piece off at once. exploded stops update
 * altogether, while bombGone stops the burning and fireFuse. An open item pop-up halts update
 * through a flag kept in the scene.
 */
#include "stages/GameStage7.h"

#include "Director.h"
#include "InstantActions.h"
#include "IntervalActions.h"
#include "Sprite.h"
#include "core/AnimateCreator.h"
#include "core/CommonFunction.h"
#include "core/InitFailure.h"
#include "core/PrivateUserDefault.h"
#include "objects/ItemSprite.h"
#include "objects/ObjectSprite.h"
#include "play/GameScene.h"

namespace {

constexpr int kStageNumber = 7;
constexpr int kRoomTag = 5;
constexpr float kHoldToAim = 0.5f;
constexpr float kShrinkTime = 0.1f;
constexpr int kTapsBeforeBurnOut = 3;
// Where the fuse leaves the bomb, in the bomb picture's pixels.
constexpr float kFusePixelsX = 103.f;
constexpr float kFusePixelsY = 8.f;

float pictureToPoints(float pixels) {
    return pixels / lumen::Director::getInstance()->getContentScaleFactor();
}

}  // namespace

GameStage7::GameStage7() : RoomStage(kStageNumber) {}

GameStage7* GameStage7::create() {
    auto* stage = new GameStage7();
    return lumen::finishCreate(stage, stage->init());
}

// --- building --------------------------------------------------------------------------------

bool GameStage7::buildRooms() {
    if (!addRoomRow({kRoomTag})) return false;
    lumen::Layer* room = rooms.front();

    if (!addDoor(room, GObjectType::TapDoor, 6)) return false;

    raccoonDog = ObjectSprite::create(kRoomTag, GObjectType::RaccoonDog, true, false, nullptr);
    if (!raccoonDog) return InitFailure::report(__PRETTY_FUNCTION__, "raccoonDog");
    const lumen::Rect doorBox = door->getBoundingBox();
    raccoonDog->setAnchorPoint(lumen::Vec2(1.f, 0.f));
    raccoonDog->setPosition(doorBox.getMinX() - 15.f, doorBox.getMinY() - 10.f);
    room->addChild(raccoonDog, 7, 7);

    if (!buildBomb(room)) return false;

    if (!PrivateUserDefault::getIsExistsPanel(kStageNumber)) {
        panel = ItemSprite::create(getTag(), GItemType::Panel, false, false, {});
        if (!panel) return InitFailure::report(__PRETTY_FUNCTION__, "panel");
        panel->setPosition(panel->offscreenPosition);
        addChild(panel);
    }
    return true;
}

bool GameStage7::buildBomb(lumen::Layer* room) {
    bomb = ObjectSprite::create(kRoomTag, GObjectType::Bomb, true, false, nullptr);
    if (!bomb) return InitFailure::report(__PRETTY_FUNCTION__, "bomb");
    const lumen::Size bombSize = bomb->getBoundingBox().size;
    bomb->setPosition(0.5f * bombSize.width + 60.f,
                      0.5f * room->getContentSize().height - 40.f - bombSize.height);
    bomb->startPosition = bomb->getPosition();
    room->addChild(bomb, 9, 9);

    aimArrow = lumen::Sprite::createWithSpriteFrameName("ob_arrow.png");
    if (!aimArrow) return InitFailure::report(__PRETTY_FUNCTION__, "aimArrow");
    aimArrow->setScale(baseScale);
    const lumen::Rect bombBox = bomb->getBoundingBox();
    aimArrow->setPosition(bombBox.getMidX(), bombBox.getMidY());
    aimArrow->setVisible(false);
    room->addChild(aimArrow, 8, 8);

    fuse = lumen::Sprite::createWithSpriteFrameName("ob_fuse.png");
    if (!fuse) return InitFailure::report(__PRETTY_FUNCTION__, "fuse");
    // The anchor is at the bomb's end of the fuse, so a smaller scale pulls in the free end, which
    // placeFire finds at the right edge of the fuse's box.
    fuse->setAnchorPoint(lumen::Vec2(0.f, 0.5f));
    fuse->setPosition(pictureToPoints(kFusePixelsX), pictureToPoints(kFusePixelsY));
    bomb->addChild(fuse, 10, 10);
    fuseQuarter = fuse->getBoundingBox().size.width / 4.f;

    fire = lumen::Sprite::createWithSpriteFrameName("ob_fire_1.png");
    if (!fire) return InitFailure::report(__PRETTY_FUNCTION__, "fire");
    fire->setAnchorPoint(lumen::Vec2(0.5f, 0.f));
    // placeFire reads the fuse's box, so the fuse has to be created and positioned before this
    // call.
    placeFire();
    fire->runAction(
        lumen::RepeatForever::create(AnimateCreator::createAnimate("ob_fire_%d.png", 1, 2, 0.1f)));
    bomb->addChild(fire, 11, 11);
    return true;
}

// --- the fuse --------------------------------------------------------------------------------

void GameStage7::update(float dt) {
    const GameScene* scene = getGameScene();
    if ((scene && scene->isItemPopUpOpen) || exploded) return;
    if (bomb->isBombHeld) {
        // Frames with the pop-up open do not count towards the hold time, since update has already
        // returned.
        holdTime += dt;
        if (!bombGone && holdTime >= kHoldToAim) aimArrow->setVisible(true);
    }
    placeFire();
    if (!bombGone && fuseBurning) burnFuse();
    // This check comes after burnFuse, so a fuse that ends in the very frame in which the bomb
    // leaves still explodes.
    if (!bombGone && isBombOutOfSight()) bombGone = true;
}

void GameStage7::placeFire() {
    const lumen::Rect fuseBox = fuse->getBoundingBox();
    fire->setPosition(fuseBox.getMaxX(), fuseBox.getMinY());
}

// A fixed amount a frame, not a second: the time limit follows the frame rate.
void GameStage7::burnFuse() {
    // If burnPerUpdate were 0.001, a fuse at full scale would last 1000 frames, about 17 s at 60
    // frames a second.
    fuse->setScaleX(fuse->getScaleX() - burnPerUpdate);
    if (fuse->getScaleX() <= 0.f && !exploded) explode();
}

void GameStage7::explode() {
    exploded = true;
    fuse->setVisible(false);
    CommonFunction::myEffectPlayWithFile("SE_explosion.mp3");
    fire->setVisible(false);
    bomb->playAnimation(DogAnimType::Once, EggAnimType::Shake);
}

void GameStage7::fireFuse() {
    if (bombGone) return;
    // Burning pauses while the action drives the scale, so that burnFuse does not change the same
    // value; the callback turns it back on after 0.1 s.
    fuseBurning = false;
    const float width = fuse->getBoundingBox().size.width;
    // The quarter is taken from the present width, not the first one, so the factor comes to 0.75:
    // a scale of 0.8 goes to 0.6.
    fuseQuarter = width / 4.f;
    // What is left of a burnt-out fuse is nothing, without dividing by its zero width.
    float factor = width > 0.f ? 1.f - fuseQuarter / width : 0.f;
    // Two taps on the door and one each on the raccoon dog and the bomb make 4, so the fuse
    // shrinks to nothing and the next burnFuse sets off the explosion.
    if (door->tapCount + raccoonDog->tapCount + bomb->tapCount > kTapsBeforeBurnOut) factor = 0.f;
    fire->setPositionX(fuse->getBoundingBox().getMaxX());
    fuse->runAction(lumen::Sequence::create(
        lumen::ScaleTo::create(kShrinkTime, fuse->getScaleX() * factor, 1.f),
        lumen::CallFunc::create([this] { fuseBurning = true; })));
}

bool GameStage7::isBombOutOfSight() const {
    const lumen::Director* director = lumen::Director::getInstance();
    const lumen::Vec2 origin = director->getVisibleOrigin();
    const lumen::Size visible = director->getVisibleSize();
    const lumen::Rect box = bomb->getBoundingBox();
    // The fuse and the fire lie towards the right of the bomb, so at the left edge they are the
    // last to go. With that edge at 0, a fuse of 40 and a fire 20 wide, the bomb's right side must
    // reach -50. Leaving through the bottom does not count.
    const float trail =
        fuse->getBoundingBox().size.width + 0.5f * fire->getBoundingBox().size.width;
    return box.getMinY() >= origin.y + visible.height ||
           box.getMinX() >= origin.x + visible.width || box.getMaxX() + trail <= origin.x;
}

// --- the item pop-up -------------------------------------------------------------------------

void GameStage7::itemPopUpShown(bool show) {
    if (GameScene* scene = getGameScene()) scene->isItemPopUpOpen = show;
}

void GameStage7::panelPopUpClosed(ItemSprite* closedPanel) {
    if (closedPanel == panel) panel = nullptr;  // the pointer goes with the node
    RoomStage::panelPopUpClosed(closedPanel);
    // The picture changes after any panel pop-up closes, whether or not it showed the panel held
    // here.
    if (raccoonDog) raccoonDog->setSpriteFrame("ob_raccoondog_3.png");
}
