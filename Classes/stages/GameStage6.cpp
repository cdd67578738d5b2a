#include "GameStage6.h"

#include "NativeInterface.h"

GameStage6::GameStage6() : RoomStage(6) {}

GameStage6* GameStage6::create() {
    auto* stage = new GameStage6();
    return lumen::finishCreate(stage, stage->init());
}

bool GameStage6::buildRooms() { return addRoomRow({2, 6, 11, 16}); }

void GameStage6::update(float) {}

void GameStage6::showInterstitialAd() { showInterstitialAdWithCount(0); }

void GameStage6::panelPopUpClosed(ItemSprite* closedPanel) {
    updateMonkeyFrame();
    RoomStage::panelPopUpClosed(closedPanel);
}

void GameStage6::updateMonkeyFrame() {}

void GameStage6::updateKeyFrame(bool) {}
