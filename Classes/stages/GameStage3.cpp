#include "GameStage3.h"

#include "ObjectSprite.h"

namespace {

RoomStageParams stage3Params() {
    RoomStageParams p;
    p.stageNumber = 3;
    p.roomCount = 2;
    p.startRoom = 1;
    p.leftArrowShown = false;
    p.rightArrowShown = true;
    p.itemFrameTag = 5;
    p.commentTag = 18;
    p.commentLabelTag = 19;
    p.leftArrowTag = 16;
    p.rightArrowTag = 17;
    p.itemPopUpTag = 20;
    return p;
}

}  // namespace

GameStage3::GameStage3() : RoomStage(stage3Params()) {}

GameStage3* GameStage3::create() {
    auto* stage = new GameStage3();
    return lumen::finishCreate(stage, stage->init());
}

bool GameStage3::buildRooms() { return addRoomRow({6, 9}); }

void GameStage3::update(float) {}

void GameStage3::playChickAnim() {}

void GameStage3::arrangeFinalBlock(int n) {
    ObjectSprite* blockPanel = nullptr;
    for (lumen::Layer* room : rooms) {
        for (lumen::Node* child : room->getChildren()) {
            auto* object = dynamic_cast<ObjectSprite*>(child);
            if (object && object->type == GObjectType::BlockPanel) blockPanel = object;
        }
    }
    if (!blockPanel) return;
    switch (n) {
    case 1: blockPanel->setSpriteFrame("ob_block_5.png"); break;
    case 2: blockPanel->setSpriteFrame("ob_block_6.png"); break;
    case 3: blockPanel->setSpriteFrame("ob_block_7.png"); break;
    case 4:
        blockPanel->setSpriteFrame("ob_block_4_on.png");
        blockPanel->isBlockPlaced = true;
        break;
    default: break;
    }
    blockPanel->setVisible(true);
}
