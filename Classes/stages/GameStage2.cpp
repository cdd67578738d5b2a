#include "GameStage2.h"

GameStage2::GameStage2() : RoomStage(2) {}

GameStage2* GameStage2::create() {
    auto* stage = new GameStage2();
    return lumen::finishCreate(stage, stage->init());
}

bool GameStage2::buildRooms() { return addRoomRow({1}); }

void GameStage2::update(float) {}
