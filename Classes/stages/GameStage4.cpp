#include "GameStage4.h"

namespace {

RoomStageParams stage4Params() {
    RoomStageParams p;
    p.stageNumber = 4;
    p.roomCount = 1;
    p.startRoom = 1;
    p.leftArrowShown = false;
    p.rightArrowShown = false;
    p.itemFrameTag = 0;
    p.commentTag = 8;
    p.commentLabelTag = 9;
    p.leftArrowTag = 6;
    p.rightArrowTag = 7;
    p.itemPopUpTag = 12;
    return p;
}

}  // namespace

GameStage4::GameStage4() : RoomStage(stage4Params()) {}

GameStage4* GameStage4::create() {
    auto* stage = new GameStage4();
    return lumen::finishCreate(stage, stage->init());
}

bool GameStage4::buildRooms() { return addRoomRow({1}); }

void GameStage4::update(float) {}
