#pragma once
// One room: a countdown, then the key (or, on a replay, the panel) falls; slowly while the
// phone is held upside down.
#include <string>

#include "EventListener.h"
#include "Retained.h"
#include "stages/RoomStage.h"

namespace lumen {
class Event;
class EventListener;
class Label;
struct Acceleration;
}  // namespace lumen

class GameStage2 : public RoomStage {
public:
    static GameStage2* create();
    const char* getClassName() const override { return "GameStage2"; }
    bool init() override;
    void onEnter() override;
    void update(float dt) override;

    void showComment(std::string text) override;
    void hideComment() override;

    // Every 1.0 s until the count reaches 0.
    void updateCountDownTime(float dt);
    void onAccelerometerEventCallback(lumen::Acceleration* acc, lumen::Event* event);
    // Turns the device's accelerometer off and drops the listener.
    void disableAccel();
    // (Re)starts the fall from where the item is, at the speed `tilted` gives.
    void updateKeyVelocity();

    virtual ItemSprite* getKeyItem() const { return keyItem; }
    virtual void setKeyItem(ItemSprite* item) { keyItem = item; }
    void setAccelerometerEnable(bool enabled);
    bool isAccelerometerEnable() const;

    lumen::Label* countdownLabel = nullptr;
    int countdown = 3;
    bool tilted = false;
    ItemSprite* keyItem = nullptr;
    float accelY = 0.f;
    bool caught = false;
    lumen::Vec2 fallTarget;
    bool commentShowing = false;
    // Held here too: the hub lets go of it when the stage is cleaned up.
    lumen::Retained<lumen::EventListener> accelListener;

protected:
    GameStage2();
    ~GameStage2() override;
    bool buildRooms() override;
    // The pop-up freezes the fall and ends the fall checks for good.
    void itemPopUpShown(bool show) override;
    void panelPopUpClosed(ItemSprite* panel) override;

private:
    bool isReplayVariant() const;
    void setKeyItemPaused(bool paused);
    void reportLanding();
};
