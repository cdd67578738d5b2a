#pragma once
// One room: a countdown, the calculation board and the calculator over the panel; the door
// is already open.
#include "RoomStage.h"

namespace lumen {
class Label;
}

class GameStage4 : public RoomStage {
public:
    static GameStage4* create();
    const char* getClassName() const override { return "GameStage4"; }
    bool init() override;
    void update(float dt) override;

    ObjectSprite* timerBoard = nullptr;
    ObjectSprite* questionBoard = nullptr;
    ObjectSprite* calculator = nullptr;
    lumen::Label* timerLabel = nullptr;
    int timerMinutes = 14;
    float tickAccum = 0.f;
    int timerSeconds = 60;
    bool timerRunning = true;

protected:
    GameStage4();
    bool buildRooms() override;
    // The countdown stands still while the pop-up is open.
    void itemPopUpShown(bool show) override { timerRunning = !show; }
};
