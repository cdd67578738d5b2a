/*
 * Hosts one stage node and links it to the play scene above it. init takes the current number from
 * StageManager, createStage turns it into a stage object, and the stage stays a child, also held
 * in stageHost, until onExit. gameStart and gameEnd switch the per-frame update on and off, and
 * gameEnd passes the result up to the parent scene. The touch callbacks of this class only write
 * to the log.
 */
#include "play/GameLayer.h"

#include "ColorLayer.h"
#include "Director.h"
#include "Log.h"
#include "Node.h"
#include "RefCounted.h"
#include "Types.h"
#include "core/InitFailure.h"
#include "core/StageManager.h"
#include "play/GameScene.h"
#include "play/GameStage.h"
#include "play/InputLayer.h"
#include "stages/GameStage1.h"
#include "stages/GameStage10.h"
#include "stages/GameStage2.h"
#include "stages/GameStage3.h"
#include "stages/GameStage4.h"
#include "stages/GameStage5.h"
#include "stages/GameStage6.h"
#include "stages/GameStage7.h"
#include "stages/GameStage8.h"
#include "stages/GameStage9.h"

namespace {
// These numbers serve as child tags, and the stage's also as its drawing order.
constexpr int kStageTag = 1;
constexpr int kInputLayerTag = 2;
}  // namespace

GameLayer* GameLayer::create() {
    auto* layer = new GameLayer();
    return lumen::finishCreate(layer, layer->init());
}

bool GameLayer::init() {
    if (!lumen::Node::init()) return false;
    setContentSize(lumen::Director::getInstance()->getWinSize());
    initGameStage(StageManager::getInstance()->getCurrStage());
    return true;
}

// A new stage needs its own case and include here; without them its number gives null and the
// layer stays without a stage.
GameStage* GameLayer::createStage(int stageNumber) {
    switch (stageNumber) {
        case 1:
            return GameStage1::create();
        case 2:
            return GameStage2::create();
        case 3:
            return GameStage3::create();
        case 4:
            return GameStage4::create();
        case 5:
            return GameStage5::create();
        case 6:
            return GameStage6::create();
        case 7:
            return GameStage7::create();
        case 8:
            return GameStage8::create();
        case 9:
            return GameStage9::create();
        case 10:
            return GameStage10::create();
        default:
            return nullptr;
    }
}

void GameLayer::initGameStage(int stageNumber) {
    stageHost = createStage(stageNumber);
    if (stageHost) addChild(stageHost, kStageTag, kStageTag);
}

void GameLayer::onEnter() { lumen::Node::onEnter(); }

// The stage is removed first and the pointer cleared at once, because it is a bare pointer that
// could dangle after the removal. onEnter doesn't build the stage again.
void GameLayer::onExit() {
    if (stageHost) {
        stageHost->removeFromParentAndCleanup(true);
        stageHost = nullptr;
    }
    lumen::Node::onExit();
}

void GameLayer::update(float) {}

GameScene* GameLayer::getGameScene() const { return dynamic_cast<GameScene*>(getParent()); }

void GameLayer::gameStart() { scheduleUpdate(); }

// Works only while this layer is a direct child of a GameScene; under another parent the updates
// stop but the result goes nowhere.
void GameLayer::gameEnd(bool cleared, std::string text) {
    unscheduleUpdate();
    if (GameScene* scene = getGameScene()) scene->gameEnd(cleared, text);
}

// Null when no child has the tag or when that child is of another type.
InputLayer* GameLayer::getInputLayer() const {
    return dynamic_cast<InputLayer*>(getChildByTag(kInputLayerTag));
}

void GameLayer::nodeRemoveFromParentAndCleanup(lumen::Node* node) {
    if (node) node->removeFromParentAndCleanup(true);
}

void GameLayer::showDebugView(const lumen::Rect& rect, const lumen::Color4B& color, int tag) {
    showDebugView(rect, color.r, color.g, color.b, color.a, tag);
}

void GameLayer::showDebugView(const lumen::Rect& rect, uint8_t r, uint8_t g, uint8_t b, uint8_t a,
                              int tag) {
    // One view per tag: a second call with the same tag replaces the first. The tag is also the
    // drawing order, and a tag already used by the stage would remove the stage.
    if (lumen::Node* old = getChildByTag(tag)) old->removeFromParentAndCleanup(true);
    lumen::ColorLayer* layer =
        lumen::ColorLayer::create(lumen::Color4B(r, g, b, a), rect.size.width, rect.size.height);
    if (!layer) {
        InitFailure::report(__PRETTY_FUNCTION__, "layer");
        return;
    }
    layer->setPosition(rect.origin);
    addChild(layer, tag, tag);
}

void GameLayer::changeTouchStatus(InputLayer::TouchStatus status) {
    lumen::logMessage("GameLayer::changeTouchStatus %d", static_cast<int>(status));
}

void GameLayer::changeTouchMoved(lumen::Vec2 delta) {
    lumen::logMessage("GameLayer::changeTouchMoved %f, %f", delta.x, delta.y);
}

void GameLayer::touchBegan(lumen::Vec2 position) {
    lumen::logMessage("GameLayer::touchBegan %f, %f", position.x, position.y);
}

void GameLayer::touchMoved(lumen::Vec2 position) {
    lumen::logMessage("GameLayer::touchMoved %f, %f", position.x, position.y);
}

void GameLayer::touchEnded(lumen::Vec2 position) {
    lumen::logMessage("GameLayer::touchEnded %f, %f", position.x, position.y);
}
