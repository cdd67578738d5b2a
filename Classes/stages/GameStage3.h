#pragma once
// Two rooms: the egg warmed by holding it hatches a chick; the rooster brings the key.
#include <array>

#include "RoomStage.h"

class GameStage3 : public RoomStage {
public:
    static GameStage3* create();
    const char* getClassName() const override { return "GameStage3"; }
    void update(float dt) override;

    using RoomStage::removeItemFromList;
    void playChickAnim();
    void arrangeFinalBlock(int n);

    ObjectSprite* chick = nullptr;
    ObjectSprite* rooster = nullptr;
    lumen::Sprite* nest = nullptr;
    ObjectSprite* egg = nullptr;
    ItemSprite* keyItem = nullptr;
    int chickSoundId = -1;
    std::array<bool, 4> eggShakeFlags{};
    int blockCount = 0;

protected:
    GameStage3();
    bool buildRooms() override;
    // Its items fly inside room 2's objects (the rooster), through world space.
    lumen::Vec2 slotInItemSpace(const ItemSprite* item, const lumen::Vec2& slot) const override;
    // The native advertisement hides under the pop-up and comes back if it was showing.
    void itemPopUpShown(bool show) override;
};
