#pragma once
// One room: the real key must be dragged into the item box before 500 decoys rain down.
#include "RoomStage.h"

class GameStage5 : public RoomStage {
public:
    static GameStage5* create();
    const char* getClassName() const override { return "GameStage5"; }
    void update(float dt) override;

    void showInterstitialAd();
    void dropKeys();

    ItemSprite* keyItem = nullptr;
    lumen::Rect keyArea;
    ItemSprite* panel = nullptr;
    bool keysDropped = false;
    std::vector<ItemSprite*> fallingKeys;

protected:
    GameStage5();
    bool buildRooms() override;
};
