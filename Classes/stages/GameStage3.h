#pragma once
// Two rooms: the egg warmed by holding it hatches a chick; the rooster brings the key. The second
// room also frames the native rectangle advertisement.
#include <array>

#include "stages/RoomStage.h"

class GameStage3 : public RoomStage {
public:
    static GameStage3* create();
    const char* getClassName() const override { return "GameStage3"; }

    void onExitStarted() override;
    void onExit() override;
    void update(float dt) override;

    using RoomStage::removeItemFromList;
    void playChickAnim();
    void arrangeFinalBlock(int n);

    virtual ItemSprite* getKeyItem() const { return keyItem; }
    virtual void setKeyItem(ItemSprite* item) { keyItem = item; }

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
    // Leaving room 2 before the rooster has come puts egg, chick and rooster back.
    void roomShiftStarting(bool toLeft) override;
    // The advertisement shows in room 2 only.
    void roomShiftDone(bool toLeft) override;

private:
    bool buildRoom1();
    bool buildRoom2();
    bool buildCreatures(lumen::Layer* room);
    // Requests the shake of threshold k unless one runs or that threshold has had its shake.
    void shakeEgg(int k);
    void stopChickSound();
    void callRooster();
};
