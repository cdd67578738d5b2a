/*
 * Supplies the defaults a stage inherits, with touch handlers that do nothing, and finds the host
 * through the parent node and the panel record through the stage manager's current stage.
 */
#include "play/GameStage.h"

#include "core/PrivateUserDefault.h"
#include "core/StageManager.h"
#include "play/GameLayer.h"
#include "play/TouchBarrier.h"

GameStage::GameStage() { isConstructed = true; }

GameStage::~GameStage() {
    unscheduleUpdate();
    stopAllActions();
    unscheduleAllCallbacks();
}

// Room stages skip this to leave the accelerometer off: nothing added here runs in any stage.
bool GameStage::init() {
    if (!lumen::Layer::init()) return false;
    setAccelerometerEnabled(true);
    return true;
}

// Accepts every touch; a stage that wants to refuse some has to override this.
bool GameStage::onTouchBegan(lumen::Touch*, lumen::Event*) { return true; }

void GameStage::onTouchMoved(lumen::Touch*, lumen::Event*) {}
void GameStage::onTouchEnded(lumen::Touch*, lumen::Event*) {}
void GameStage::onTouchesBegan(const std::vector<lumen::Touch*>&, lumen::Event*) {}
void GameStage::onTouchesMoved(const std::vector<lumen::Touch*>&, lumen::Event*) {}
void GameStage::onTouchesEnded(const std::vector<lumen::Touch*>&, lumen::Event*) {}

void GameStage::setSwallowForLayer(lumen::ColorLayer* layer, bool swallow) {
    TouchBarrier::set(layer, swallow);
}

// The cast is unchecked, so the stage must sit directly under a GameLayer; a null parent gives
// null.
GameLayer* GameStage::getGameLayer() const { return static_cast<GameLayer*>(getParent()); }

bool GameStage::checkPanelExists() const {
    // The stage field plays no part here, so setting it does not change which panel is looked up.
    return PrivateUserDefault::getIsExistsPanel(StageManager::getInstance()->getCurrStage());
}
