#include "GameStage5.h"

#include "NativeInterface.h"

namespace {

RoomStageParams stage5Params() {
    RoomStageParams p;
    p.stageNumber = 5;
    p.roomCount = 1;
    p.startRoom = 2;
    p.leftArrowShown = false;
    p.rightArrowShown = false;
    p.itemFrameTag = 0;
    p.commentTag = 9;
    p.commentLabelTag = 10;
    p.leftArrowTag = 7;
    p.rightArrowTag = 8;
    p.itemPopUpTag = 11;
    return p;
}

}  // namespace

GameStage5::GameStage5() : RoomStage(stage5Params()) {}

GameStage5* GameStage5::create() {
    auto* stage = new GameStage5();
    return lumen::finishCreate(stage, stage->init());
}

bool GameStage5::buildRooms() { return addRoomRow({1}); }

void GameStage5::update(float) {}

void GameStage5::showInterstitialAd() { showInterstitialAdWithCount(0); }

void GameStage5::dropKeys() { keysDropped = true; }
