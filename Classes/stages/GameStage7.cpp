#include "GameStage7.h"

namespace {

RoomStageParams stage7Params() {
    RoomStageParams p;
    p.stageNumber = 7;
    p.roomCount = 1;
    p.startRoom = 1;
    p.leftArrowShown = false;
    p.rightArrowShown = false;
    p.itemFrameTag = 4;
    p.commentTag = 14;
    p.commentLabelTag = 15;
    p.leftArrowTag = 12;
    p.rightArrowTag = 13;
    p.itemPopUpTag = 16;
    return p;
}

}  // namespace

GameStage7::GameStage7() : RoomStage(stage7Params()) {}

GameStage7* GameStage7::create() {
    auto* stage = new GameStage7();
    return lumen::finishCreate(stage, stage->init());
}

bool GameStage7::buildRooms() { return addRoomRow({5}); }

void GameStage7::update(float) {}

void GameStage7::fireFuse() {}
