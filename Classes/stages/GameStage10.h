#pragma once
// One room: a door that never opens, the board of the ten panels and, once all ten are held,
// the switch that reorders them and ends the play.
#include <array>

#include "stages/RoomStage.h"

namespace lumen {
class RefCounted;
}

class GameStage10 : public RoomStage {
public:
    static GameStage10* create();
    const char* getClassName() const override { return "GameStage10"; }
    void update(float dt) override;
    // The comment window comes back for a comment and goes off the screen when hidden.
    void showComment(std::string text) override;
    void hideComment() override;

    using RoomStage::removeItemFromList;
    // Callback of the switch button: the first press reorders the board and ends the play.
    void switchTouched(lumen::RefCounted* sender);

    // Entry i names the panel that moves into cell i + 1 when the switch is pressed.
    static constexpr std::array<int, 10> kPanelShuffleOrder{6, 3, 4, 8, 1, 2, 9, 5, 10, 7};

    std::vector<lumen::Sprite*> panelSprites;
    std::vector<lumen::Vec2> panelPositions;
    bool isSwitchOn = false;

protected:
    GameStage10();
    bool buildRooms() override;

private:
    // Returns the number of panels held, or -1 when a panel could not be created.
    int buildBoard(lumen::Layer* room);
    bool buildSwitch(lumen::Layer* room);
    void delayedGameOver();
};
