#include "GameStage4.h"

#include "Director.h"
#include "EventHub.h"
#include "EventListener.h"

GameStage4::GameStage4() : RoomStage(4) {}

GameStage4* GameStage4::create() {
    auto* stage = new GameStage4();
    return lumen::finishCreate(stage, stage->init());
}

bool GameStage4::init() {
    if (!RoomStage::init()) return false;
    // Takes every touch that reaches it and does nothing with it; it swallows nothing, so the
    // objects drawn above the layer are asked first and work as before.
    auto* listener = lumen::TouchOneByOneListener::create();
    if (!listener) return false;
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](lumen::Touch* t, lumen::Event* e) {
        return onTouchBegan(t, e);
    };
    listener->onTouchMoved = [this](lumen::Touch* t, lumen::Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](lumen::Touch* t, lumen::Event* e) { onTouchEnded(t, e); };
    lumen::Director::getInstance()->getEventHub()->addListenerWithSceneGraphPriority(listener,
                                                                                    this);
    return true;
}

bool GameStage4::buildRooms() { return addRoomRow({1}); }

void GameStage4::update(float) {}
