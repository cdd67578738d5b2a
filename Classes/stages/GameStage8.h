#pragma once
// Three silent rooms and the view outside: facing the opposite compass direction for three
// seconds clears the stage; a blow into the microphone halts the man passing the window.
#include <array>
#include <functional>

#include "stages/RoomStage.h"

enum class GItemType;

class GameStage8 : public RoomStage {
public:
    static GameStage8* create();
    const char* getClassName() const override { return "GameStage8"; }
    void onEntryFinished() override;
    void update(float dt) override;

    using RoomStage::removeItemFromList;
    // Shows (true) or hides the start pop-up; shown, its colour layer swallows touches.
    void showSilentPopUp(bool show);
    // The start pop-up's close button: the heading now is the front, the sector faces away.
    void closeSilentTouched(lumen::RefCounted* sender);
    // Whether the heading lies in the sector from desDirectionMin to desDirectionMax, both
    // bounds included, across 0 degrees when the sector wraps.
    bool isFacingAway(double heading) const;

    ItemSprite* cucumberItem = nullptr;
    ItemSprite* screwdriverItem = nullptr;
    double startDirection = 0.0;
    double desDirectionMin = 0.0;
    double desDirectionMax = 0.0;
    float facingTime = 0.f;
    ItemSprite* panel = nullptr;
    bool isTurnedBack = false;
    bool outsideOnLeft = true;
    bool isMicBlown = false;
    lumen::Sprite* windowSprite = nullptr;
    lumen::Sprite* manSprite = nullptr;
    lumen::Layer* outsideLayer = nullptr;
    bool isCompassStarted = false;
    std::array<lumen::Sprite*, 3> birdSprites{};

protected:
    GameStage8();
    bool buildRooms() override;
    // The cabinet's items fly inside the cabinet in room 1.
    lumen::Vec2 slotInItemSpace(const ItemSprite* item, const lumen::Vec2& slot) const override;

private:
    bool buildRoom1(lumen::Layer* room);
    // One of the cabinet's items, its centre the picture pixels above the item's half height.
    ItemSprite* addCabinetItem(ObjectSprite* cabinet, GItemType type, float pixelsUp);
    bool buildRoom2(lumen::Layer* room);
    bool buildRoom3(lumen::Layer* room);
    bool buildOutside();
    bool buildStartPopUp();
    void startWalking();

    void listenForBlow();
    void haltMan();
    void turnToOutside(double heading);
    void turnToRooms(double heading);
    // Every room and the outside view slide by dx; done runs at the end of the view's slide.
    void slideView(float dx, std::function<void()> done);
    // The rooms in a row with the current one at x, before they slide back.
    void layOutRoomsFrom(float x);
    void slideBackDone();
    void flyBirds();
    void resetBirds();
    lumen::Vec2 birdStart(int index) const;
    void showRoomArrows();
};
