#pragma once
// Three rooms and the view outside: facing the opposite compass direction clears the stage.
#include <array>

#include "RoomStage.h"

class GameStage8 : public RoomStage {
public:
    static GameStage8* create();
    const char* getClassName() const override { return "GameStage8"; }
    void update(float dt) override;

    using RoomStage::removeItemFromList;

    ItemSprite* cucumberItem = nullptr;
    ItemSprite* screwdriverItem = nullptr;
    double startDirection = 0.0;
    double desDirectionMin = 0.0;
    double desDirectionMax = 0.0;
    float facingTime = 0.f;
    ItemSprite* panel = nullptr;
    bool isTurnedBack = false;
    bool outsideOnLeft = true;
    bool isMicBlown = false;
    lumen::Sprite* windowSprite = nullptr;
    lumen::Sprite* manSprite = nullptr;
    lumen::Layer* outsideLayer = nullptr;
    bool isCompassStarted = false;
    std::array<lumen::Sprite*, 3> birdSprites{};

protected:
    GameStage8();
    bool buildRooms() override;
    // The cabinet's items fly inside the cabinet in room 1.
    lumen::Vec2 slotInItemSpace(const ItemSprite* item, const lumen::Vec2& slot) const override;
};
