#pragma once
// One room: a countdown, the calculation board and the calculator over the panel; the door
// is already open.
#include "stages/RoomStage.h"

namespace lumen {
class Label;
}

class GameStage4 : public RoomStage {
public:
    static GameStage4* create();
    const char* getClassName() const override { return "GameStage4"; }
    bool init() override;
    // The countdown: one step in a frame that gathers more than 0.01 s.
    void update(float dt) override;

    using RoomStage::removeItemFromList;
    // Covers the screen with "時間切れ" and ends the play as failed 0.5 s later.
    void showEndTimePopUp();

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
    // The countdown stands still while the pop-up is open and afterwards goes on as it was:
    // a countdown the door stopped stays stopped.
    void itemPopUpShown(bool show) override;

private:
    bool buildTimer(lumen::Layer* room);
    bool buildQuiz(lumen::Layer* room);
    void listenToStageTouches();
    void delayedGameOver();

    bool timerRanBeforePopUp = true;
};
