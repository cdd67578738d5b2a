#pragma once
// Two rooms: lottery sticks pulled in the order the TV shows give the miss key for the door
// and then the key for the TV stand; a wrong order ends the game. The door also opens at 21 h.
#include <vector>

#include "objects/ObjectSprite.h"
#include "stages/LotPos.h"
#include "stages/RoomStage.h"

class GameStage9 : public RoomStage {
public:
    static GameStage9* create();
    const char* getClassName() const override { return "GameStage9"; }
    bool init() override;
    // Times the touch on a stick and keeps the key hanging from the Blue stick until taken.
    void update(float dt) override;

    using RoomStage::removeItemFromList;
    void setLotIndexOrder();
    // An index outside the slots is ignored.
    void setUsingByIndex(int index, bool using_);
    void setLotType(int index, LotType type);
    int getIsDraggingCout() const;
    void displayMissKey();
    void displayPanelKey();

    ObjectSprite* tvStand = nullptr;
    ItemSprite* missKeyItem = nullptr;
    ItemSprite* keyItem = nullptr;
    ItemSprite* panel = nullptr;
    // In creation order: Green, Red, Black, Blue, Yellow.
    std::vector<ObjectSprite*> lots;
    int pullCount = 0;
    std::vector<LotPos> lotPositions;
    std::vector<ObjectSprite*> pulledLots;
    std::vector<LotType> lotOrder;
    int lotIndex = 0;
    bool isKeyTaken = false;
    float dragTime = 0.f;
    bool isDragging = false;

protected:
    GameStage9();
    bool buildRooms() override;
    void panelPopUpClosed(ItemSprite* closedPanel) override;

private:
    bool buildRoom1();
    bool buildLotBox(lumen::Layer* room);
    bool buildLots(lumen::Layer* room, const lumen::Rect& box, const lumen::Rect& front);
    // Stores the home, places the stick there, types it (which tilts it) and adds it.
    void placeLot(lumen::Layer* room, ObjectSprite* lot, LotType type, const lumen::Vec2& home,
                  int tag);
    void layOutSlots(const lumen::Rect& box, float greenWidth);
    bool buildRoom2();
    bool buildItems(lumen::Layer* room1);
};
