#include "GameStage2.h"

namespace {

RoomStageParams stage2Params() {
    RoomStageParams p;
    p.stageNumber = 2;
    p.roomCount = 1;
    p.startRoom = 1;
    p.leftArrowShown = false;
    p.rightArrowShown = false;
    p.itemFrameTag = 0;
    p.commentTag = 6;
    p.commentLabelTag = 7;
    p.leftArrowTag = 4;
    p.rightArrowTag = 5;
    p.itemPopUpTag = 9;
    return p;
}

}  // namespace

GameStage2::GameStage2() : RoomStage(stage2Params()) {}

GameStage2* GameStage2::create() {
    auto* stage = new GameStage2();
    return lumen::finishCreate(stage, stage->init());
}

bool GameStage2::buildRooms() { return addRoomRow({1}); }

void GameStage2::update(float) {}
