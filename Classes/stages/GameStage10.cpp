#include "GameStage10.h"

#include <utility>

#include "GameScene.h"
#include "ObjectSprite.h"
#include "Sprite.h"

GameStage10::GameStage10() : RoomStage(10) {}

GameStage10* GameStage10::create() {
    auto* stage = new GameStage10();
    return lumen::finishCreate(stage, stage->init());
}

bool GameStage10::buildRooms() { return addRoomRow({2}); }

void GameStage10::update(float) {}

void GameStage10::showComment(std::string text) {
    GameScene* scene = getGameScene();
    if (scene && scene->getIsGameOver()) return;
    RoomStage::showComment(std::move(text));
    commentWindow->setPosition(0.5f * winSize.width, itemFrame->getBoundingBox().getMaxY() + 5.f);
}

void GameStage10::hideComment() {
    RoomStage::hideComment();
    commentWindow->setPosition(commentWindow->homePosition);
}
