#include "GameStage8.h"

namespace {

RoomStageParams stage8Params() {
    RoomStageParams p;
    p.stageNumber = 8;
    p.roomCount = 3;
    p.startRoom = 2;
    p.leftArrowShown = true;
    p.rightArrowShown = true;
    p.itemFrameTag = 1;
    p.commentTag = 23;
    p.commentLabelTag = 24;
    p.leftArrowTag = 21;
    p.rightArrowTag = 22;
    p.itemPopUpTag = 25;
    return p;
}

}  // namespace

GameStage8::GameStage8() : RoomStage(stage8Params()) {}

GameStage8* GameStage8::create() {
    auto* stage = new GameStage8();
    return lumen::finishCreate(stage, stage->init());
}

bool GameStage8::buildRooms() { return addRoomRow({2, 4, 8}); }

void GameStage8::update(float) {}
