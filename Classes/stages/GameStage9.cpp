#include "GameStage9.h"

#include "ItemSprite.h"

GameStage9::GameStage9() : RoomStage(9) {}

GameStage9* GameStage9::create() {
    auto* stage = new GameStage9();
    return lumen::finishCreate(stage, stage->init());
}

bool GameStage9::buildRooms() { return addRoomRow({2, 11}); }

void GameStage9::update(float) {}

void GameStage9::setLotIndexOrder() {
    if (lotIndex < static_cast<int>(lotOrder.size())) lotIndex += 1;
}

void GameStage9::setUsingByIndex(int index, bool using_) {
    if (index < 0 || index >= static_cast<int>(lotPositions.size())) return;
    lotPositions[static_cast<size_t>(index)].isUsing = using_;
}

int GameStage9::getIsDraggingCout() const {
    int count = 0;
    for (const ObjectSprite* lot : lots) {
        if (lot && lot->isLotDragged) count += 1;
    }
    return count;
}

void GameStage9::displayMissKey() {
    if (!missKeyItem || lots.size() < 5 || !lots[4]) return;
    const lumen::Rect stick = lots[4]->getBoundingBox();
    const float half = missKeyItem->getBoundingBox().size.height * 0.5f;
    missKeyItem->setPosition(stick.getMidX(), stick.getMinY() + half + 15.f);
    missKeyItem->setVisible(true);
}

void GameStage9::displayPanelKey() {
    if (keyItem) keyItem->setVisible(true);
}
