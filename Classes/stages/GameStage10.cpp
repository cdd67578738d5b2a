#include "GameStage10.h"

namespace {

RoomStageParams stage10Params() {
    RoomStageParams p;
    p.stageNumber = 10;
    p.roomCount = 1;
    p.startRoom = 1;
    p.leftArrowShown = false;
    p.rightArrowShown = false;
    p.itemFrameTag = 1;
    p.commentTag = 9;
    p.commentLabelTag = 10;
    p.leftArrowTag = 7;
    p.rightArrowTag = 8;
    p.itemPopUpTag = 11;
    return p;
}

}  // namespace

GameStage10::GameStage10() : RoomStage(stage10Params()) {}

GameStage10* GameStage10::create() {
    auto* stage = new GameStage10();
    return lumen::finishCreate(stage, stage->init());
}

bool GameStage10::buildRooms() { return addRoomRow({2}); }

void GameStage10::update(float) {}
