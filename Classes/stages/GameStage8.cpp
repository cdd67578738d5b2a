#include "GameStage8.h"

#include "ItemSprite.h"

GameStage8::GameStage8() : RoomStage(8) {}

GameStage8* GameStage8::create() {
    auto* stage = new GameStage8();
    return lumen::finishCreate(stage, stage->init());
}

namespace {
constexpr int kRoom1Tag = 2;
}

bool GameStage8::buildRooms() { return addRoomRow({kRoom1Tag, 4, 8}); }

lumen::Vec2 GameStage8::slotInItemSpace(const ItemSprite* item, const lumen::Vec2& slot) const {
    const bool inCabinet = item->type == GItemType::Cucumber ||
                           item->type == GItemType::Screwdriver || item->type == GItemType::Alarm;
    if (!inCabinet) return RoomStage::slotInItemSpace(item, slot);
    lumen::Node* room1 = getChildByTag(kRoom1Tag);
    lumen::Node* cabinet = room1 ? room1->getChildByTag(item->room) : nullptr;
    return cabinet ? cabinet->convertToNodeSpace(slot) : slot;
}

void GameStage8::update(float) {}
