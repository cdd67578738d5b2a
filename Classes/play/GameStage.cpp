#include "GameStage.h"

#include "GameLayer.h"
#include "PrivateUserDefault.h"
#include "StageManager.h"

GameStage::GameStage() {
    isConstructed = true;
}

GameStage::~GameStage() {
    unscheduleUpdate();
    stopAllActions();
    unscheduleAllCallbacks();
}

bool GameStage::init() {
    if (!lumen::Layer::init()) return false;
    setAccelerometerEnabled(true);
    return true;
}

bool GameStage::onTouchBegan(lumen::Touch*, lumen::Event*) {
    return true;
}

void GameStage::onTouchMoved(lumen::Touch*, lumen::Event*) {}
void GameStage::onTouchEnded(lumen::Touch*, lumen::Event*) {}
void GameStage::onTouchesBegan(const std::vector<lumen::Touch*>&, lumen::Event*) {}
void GameStage::onTouchesMoved(const std::vector<lumen::Touch*>&, lumen::Event*) {}
void GameStage::onTouchesEnded(const std::vector<lumen::Touch*>&, lumen::Event*) {}

void GameStage::setSwallowForLayer(lumen::ColorLayer* layer, bool swallow) {
    if (!layer) return;
    lumen::EventHub* hub = lumen::Director::getInstance()->getEventHub();
    if (!swallow) {
        hub->removeListenersForNode(layer);
        return;
    }
    lumen::TouchOneByOneListener* listener = lumen::TouchOneByOneListener::create();
    if (!listener) return;
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](lumen::Touch*, lumen::Event*) { return true; };
    hub->addListenerWithSceneGraphPriority(listener, layer);
}

GameLayer* GameStage::getGameLayer() const {
    return static_cast<GameLayer*>(getParent());
}

bool GameStage::checkPanelExists() const {
    return PrivateUserDefault::getIsExistsPanel(StageManager::getInstance()->getCurrStage());
}
