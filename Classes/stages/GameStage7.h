#pragma once
// One room: the bomb's fuse burns; pulled and released, the bomb flies away.
#include "stages/RoomStage.h"

class GameStage7 : public RoomStage {
public:
    static GameStage7* create();
    const char* getClassName() const override { return "GameStage7"; }
    void update(float dt) override;

    using RoomStage::removeItemFromList;
    void fireFuse();

    ObjectSprite* bomb = nullptr;
    lumen::Sprite* fuse = nullptr;
    ItemSprite* panel = nullptr;
    ObjectSprite* raccoonDog = nullptr;
    float burnPerUpdate = 0.000835f;
    float fuseQuarter = 0.f;
    bool exploded = false;
    bool bombGone = false;
    bool fuseBurning = true;
    lumen::Sprite* fire = nullptr;
    lumen::Sprite* aimArrow = nullptr;
    float holdTime = 0.f;

protected:
    GameStage7();
    bool buildRooms() override;
    // The fuse stands still while the pop-up is open.
    void itemPopUpShown(bool show) override;
    // The raccoon dog has given its panel away.
    void panelPopUpClosed(ItemSprite* closedPanel) override;

private:
    bool buildBomb(lumen::Layer* room);
    // The flame stays on the fuse's burning end.
    void placeFire();
    void burnFuse();
    void explode();
    // Wholly above, right of or left of the visible area; below does not count.
    bool isBombOutOfSight() const;
};
