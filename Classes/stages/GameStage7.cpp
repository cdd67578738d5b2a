#include "GameStage7.h"

#include "GameScene.h"
#include "ObjectSprite.h"

GameStage7::GameStage7() : RoomStage(7) {}

GameStage7* GameStage7::create() {
    auto* stage = new GameStage7();
    return lumen::finishCreate(stage, stage->init());
}

bool GameStage7::buildRooms() { return addRoomRow({5}); }

void GameStage7::update(float) {}

void GameStage7::fireFuse() {}

void GameStage7::itemPopUpShown(bool show) {
    if (GameScene* scene = getGameScene()) scene->isItemPopUpOpen = show;
}

void GameStage7::panelPopUpClosed(ItemSprite* closedPanel) {
    RoomStage::panelPopUpClosed(closedPanel);
    if (raccoonDog) raccoonDog->setSpriteFrame("ob_raccoondog_3.png");
}
