#pragma once
// One room: the board of the ten panels and its switch.
#include <array>

#include "RoomStage.h"

class GameStage10 : public RoomStage {
public:
    static GameStage10* create();
    const char* getClassName() const override { return "GameStage10"; }
    void update(float dt) override;
    // The comment window comes back for a comment and goes off the screen when hidden.
    void showComment(std::string text) override;
    void hideComment() override;

    using RoomStage::removeItemFromList;

    // Entry i names the panel that moves into cell i + 1 when the switch is pressed.
    static constexpr std::array<int, 10> kPanelShuffleOrder{6, 3, 4, 8, 1, 2, 9, 5, 10, 7};

    std::vector<lumen::Sprite*> panelSprites;
    std::vector<lumen::Vec2> panelPositions;
    bool isSwitchOn = false;

protected:
    GameStage10();
    bool buildRooms() override;
};
