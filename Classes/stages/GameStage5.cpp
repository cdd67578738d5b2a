#include "GameStage5.h"

#include "NativeInterface.h"

GameStage5::GameStage5() : RoomStage(5) {}

GameStage5* GameStage5::create() {
    auto* stage = new GameStage5();
    return lumen::finishCreate(stage, stage->init());
}

bool GameStage5::buildRooms() { return addRoomRow({1}); }

void GameStage5::update(float) {}

void GameStage5::showInterstitialAd() { showInterstitialAdWithCount(0); }

void GameStage5::dropKeys() { keysDropped = true; }
