#pragma once
// A ring of four rooms: every room move turns the wall clock and ages or renews the key; the
// meter's knobs pose the monkeys, and the pose decides which seat opens.
#include <array>

#include "stages/RoomStage.h"

class GameStage6 : public RoomStage {
public:
    static GameStage6* create();
    const char* getClassName() const override { return "GameStage6"; }
    void update(float dt) override;
    void onEnter() override;

    void leftTouched() override;
    void rightTouched() override;
    using RoomStage::removeItemFromList;
    void showInterstitialAd();
    void updateMonkeyFrame();
    // The argument (the move's direction) does not change the result.
    void updateKeyFrame(bool movedRight);

    ObjectSprite* wallClock = nullptr;
    ObjectSprite* meter = nullptr;
    std::array<ObjectSprite*, 3> seats{};
    ItemSprite* panel = nullptr;
    std::array<lumen::Sprite*, 3> ouchSprites{};
    std::array<lumen::Sprite*, 3> monkeySprites{};
    ItemSprite* agingKey = nullptr;
    int lastMonkeySum = 0;

protected:
    GameStage6();
    bool buildRooms() override;
    // The monkeys take their poses again before the panel goes.
    void panelPopUpClosed(ItemSprite* panel) override;

private:
    bool buildRoom1();
    bool buildItems();
    bool buildSeatRoom(int index, const lumen::Vec2& position);
    // The clock turns and the key ages (positive steps) or renews, before the slide.
    void turnTime(float steps);
    void closeSeats(bool resetTaps);
    void adClosedComment();
};
