#pragma once
// One room: a countdown, then the key (or, on a replay, the panel) falls; slowly while the
// phone is held upside down.
#include "RoomStage.h"

namespace lumen {
class EventListener;
class Label;
}  // namespace lumen

class GameStage2 : public RoomStage {
public:
    static GameStage2* create();
    const char* getClassName() const override { return "GameStage2"; }
    void update(float dt) override;

    lumen::Label* countdownLabel = nullptr;
    int countdown = 3;
    bool tilted = false;
    ItemSprite* keyItem = nullptr;
    float accelY = 0.f;
    bool caught = false;
    lumen::Vec2 fallTarget;
    bool commentShowing = false;
    lumen::EventListener* accelListener = nullptr;

protected:
    GameStage2();
    bool buildRooms() override;
};
