/*
 * Builds an item from its kind and connects it to touch input and to the stage around it. create
 * runs initWithKind, which resolves the frame names and resets the state, and only after success
 * scales the sprite and installs the listener. The listener forwards touches to the item's own
 * handlers. The stage and scene are not stored but found through the parent chain when asked for,
 * so the answer follows the item as it moves between parents.
 */
#include "objects/ItemSprite.h"

#include <algorithm>
#include <cstdio>

#include "Director.h"
#include "EaseActions.h"
#include "EventHub.h"
#include "EventListener.h"
#include "IntervalActions.h"
#include "core/GameViewHelper.h"
#include "core/StageManager.h"
#include "objects/ItemKinds.h"
#include "play/GameLayer.h"
#include "play/GameStage.h"

namespace {

// With stage 12, "ob_panel_%d.png" becomes "ob_panel_12.png". Longer results are cut to 63
// characters, which the present names do not come near.
std::string withStageNumber(const char* format, int stage) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, stage);
    return buffer;
}

}  // namespace

ItemSprite* ItemSprite::create(int room, GItemType type, bool touchable, bool multiTouch,
                               std::vector<ObjectSprite*> dropTargets) {
    auto* item = new ItemSprite();
    if (!item->initWithKind(room, type, touchable, multiTouch, std::move(dropTargets))) {
        // A failed item leaves here before it has a listener, so no touch can reach a half-built
        // one.
        return lumen::finishCreate(item, false);
    }
    lumen::finishCreate(item, true);
    item->setScale(item->baseScale);
    item->addEvents();
    return item;
}

ItemSprite::~ItemSprite() = default;

bool ItemSprite::initWithKind(int roomTag, GItemType kindType, bool isTouchable, bool isMultiTouch,
                              std::vector<ObjectSprite*> targets) {
    const ItemKind* kind = findItemKind(kindType);
    if (!kind) return false;

    const lumen::Vec2 ratio = GameViewHelper::scaleRatio();
    baseScale = 1.f;
    // One factor for both axes keeps the picture's proportions, and the smaller one keeps it from
    // outgrowing the tighter axis: ratios of 1.5 and 1.2 give 1.2.
    if (!(ratio.x == 1.f && ratio.y == 1.f)) baseScale = std::min(ratio.x, ratio.y);

    if (kindType == GItemType::Panel) {
        // The stage is read once, so it must be set in StageManager before a panel is created;
        // changing it later does not rename the frames.
        const int stage = StageManager::getInstance()->getCurrStage();
        roomFrameName = withStageNumber(kind->roomFrame, stage);
        boxFrameName = withStageNumber(kind->boxFrame, stage);
    } else {
        roomFrameName = kind->roomFrame;
        boxFrameName = kind->boxFrame;
    }
    // Copied as it stands, so for AgingKey this is still the pattern "item_key_%d.png" and needs a
    // number before it names a frame.
    altFrameName = kind->altFrame;
    // Only blocks get a number; the rest keep 0. The other kinds are listed instead of using a
    // default, so a compiler that checks enum switches can point out a newly added kind.
    switch (kindType) {
        case GItemType::Block1:
            blockNumber = 1;
            break;
        case GItemType::Block2:
            blockNumber = 2;
            break;
        case GItemType::Block3:
            blockNumber = 3;
            break;
        case GItemType::Key:
        case GItemType::MissKey:
        case GItemType::Cucumber:
        case GItemType::Bone:
        case GItemType::Shovel:
        case GItemType::DogDoll:
        case GItemType::Money:
        case GItemType::Coin:
        case GItemType::Hammer:
        case GItemType::Panel:
        case GItemType::AgingKey:
        case GItemType::Alarm:
        case GItemType::Screwdriver:
            break;
    }
    keyAge = 7.f;

    offscreenPosition = lumen::Vec2(-1000.f, -1000.f);
    room = roomTag;
    // The targets are plain pointers that the item does not own; whoever fills the list must see
    // that they outlive their use here.
    dropTargets = std::move(targets);
    touchable = isTouchable;
    multiTouch = isMultiTouch;
    type = kindType;
    isInItemBox = false;
    isUncovered = false;
    isMovingToBox = false;
    canTouch = true;

    // A kind whose box picture is missing could never be shown in the box or the pop-up.
    lumen::Sprite* boxSprite = lumen::Sprite::createWithSpriteFrameName(boxFrameName);
    if (!boxSprite) return false;
    // Taken from the temporary sprite, which never gets baseScale, so the rectangle does not
    // include that factor.
    boxFrameRect = boxSprite->getBoundingBox();

    // Last because it can still fail, when the room frame is missing; create then discards the
    // item.
    return initWithSpriteFrameName(roomFrameName);
}

void ItemSprite::addEvents() {
    auto* listener = lumen::TouchOneByOneListener::create();
    if (!listener) return;
    listener->setSwallowTouches(true);
    // The handlers hold a bare this, so the listener must not outlive the item. That is why it is
    // registered against this node and not with a fixed priority.
    listener->onTouchBegan = [this](lumen::Touch* t, lumen::Event* e) {
        return onItemTouchBegan(t, e);
    };
    listener->onTouchMoved = [this](lumen::Touch* t, lumen::Event* e) { onItemTouchMoved(t, e); };
    listener->onTouchEnded = [this](lumen::Touch* t, lumen::Event* e) { onItemTouchEnded(t, e); };
    lumen::Director::getInstance()->getEventHub()->addListenerWithSceneGraphPriority(listener,
                                                                                     this);
}

GameStage* ItemSprite::getGameStage() const {
    // The search begins at the parent and passes over any other nodes in between, so the item may
    // sit at any depth below its stage.
    for (lumen::Node* node = getParent(); node; node = node->getParent()) {
        if (auto* stage = dynamic_cast<GameStage*>(node)) return stage;
    }
    return nullptr;
}

GameScene* ItemSprite::getGameScene() const {
    GameStage* stage = getGameStage();
    // Here the link is strict: the stage's direct parent must be a GameLayer. A break at any step
    // gives null, which callers have to expect.
    auto* host = stage ? dynamic_cast<GameLayer*>(stage->getParent()) : nullptr;
    return host ? host->getGameScene() : nullptr;
}

void ItemSprite::dropAnimation() {
    if (!getParent()) return;
    const lumen::Size visible = lumen::Director::getInstance()->getVisibleSize();
    // MoveTo works in the parent's coordinates, so the screen point is converted first, and
    // without a parent there is nothing to convert into. On a visible size of 640 by 960 the point
    // is (320, 384) before conversion.
    const lumen::Vec2 target =
        getParent()->convertToNodeSpace(lumen::Vec2(visible.width * 0.5f, visible.height * 0.4f));
    runAction(lumen::EaseSineIn::create(lumen::MoveTo::create(0.5f, target)));
}
