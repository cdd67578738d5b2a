#pragma once
// One room: the real key must be dragged into the item box before 500 decoys rain down.
#include <vector>

#include "stages/RoomStage.h"

class GameStage5 : public RoomStage {
public:
    static constexpr int kDecoyCount = 500;
    static constexpr float kFallSpeed = 650.f;  // points a second, on average

    static GameStage5* create();
    const char* getClassName() const override { return "GameStage5"; }
    void update(float dt) override;

    using RoomStage::removeItemFromList;
    void showInterstitialAd();
    // Lets the decoys (and the panel when the stage still holds it) fall to their rest
    // positions, with the keyfall sound shortly before the first lands.
    void dropKeys();

    ItemSprite* keyItem = nullptr;
    lumen::Rect keyArea;
    ItemSprite* panel = nullptr;  // null when owned before the stage was built, or collected
    bool keysDropped = false;
    std::vector<ItemSprite*> fallingKeys;

protected:
    GameStage5();
    bool buildRooms() override;
    void panelPopUpClosed(ItemSprite* closedPanel) override;

private:
    bool buildPanel(lumen::Layer* room);
    bool buildKey(lumen::Layer* room);
    bool buildDecoys(lumen::Layer* room);
    // Starts the eased fall of one item; returns its duration.
    float fall(ItemSprite* item);
};
