#include "GameStage6.h"

#include "NativeInterface.h"

namespace {

RoomStageParams stage6Params() {
    RoomStageParams p;
    p.stageNumber = 6;
    p.roomCount = 4;
    p.startRoom = 0;
    p.leftArrowShown = true;
    p.rightArrowShown = true;
    p.itemFrameTag = 1;
    p.commentTag = 24;
    p.commentLabelTag = 25;
    p.leftArrowTag = 22;
    p.rightArrowTag = 23;
    p.itemPopUpTag = 26;
    return p;
}

}  // namespace

GameStage6::GameStage6() : RoomStage(stage6Params()) {}

GameStage6* GameStage6::create() {
    auto* stage = new GameStage6();
    return lumen::finishCreate(stage, stage->init());
}

bool GameStage6::buildRooms() { return addRoomRow({2, 6, 11, 16}); }

void GameStage6::update(float) {}

void GameStage6::showInterstitialAd() { showInterstitialAdWithCount(0); }

void GameStage6::updateMonkeyFrame() {}

void GameStage6::updateKeyFrame(bool) {}
