#include "GameStage3.h"

#include "ItemSprite.h"
#include "NativeInterface.h"
#include "ObjectSprite.h"
#include "StageManager.h"

GameStage3::GameStage3() : RoomStage(3) {}

GameStage3* GameStage3::create() {
    auto* stage = new GameStage3();
    return lumen::finishCreate(stage, stage->init());
}

namespace {
constexpr int kRoom2Tag = 9;
}

bool GameStage3::buildRooms() { return addRoomRow({6, kRoom2Tag}); }

lumen::Vec2 GameStage3::slotInItemSpace(const ItemSprite* item, const lumen::Vec2& slot) const {
    lumen::Node* room2 = getChildByTag(kRoom2Tag);
    lumen::Node* holder = room2 ? room2->getChildByTag(item->room) : nullptr;
    if (!holder) return RoomStage::slotInItemSpace(item, slot);
    return holder->convertToNodeSpace(convertToWorldSpace(slot));
}

void GameStage3::update(float) {}

void GameStage3::itemPopUpShown(bool show) {
    if (show) {
        showNativeRectWithCount(false, -1);
    } else if (StageManager::getInstance()->getisNativeAdDisplay()) {
        showNativeRectWithCount(true, -1);
    }
}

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
