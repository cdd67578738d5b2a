#pragma once
// Two rooms: lottery sticks pulled in the right order; the key hides under one of them.
#include "ObjectSprite.h"
#include "RoomStage.h"

// A slot beside the lot box.
struct LotPos {
    lumen::Vec2 position;
    bool isUsing = false;
    LotType lotType = LotType::Green;
};

class GameStage9 : public RoomStage {
public:
    static GameStage9* create();
    const char* getClassName() const override { return "GameStage9"; }
    void update(float dt) override;

    using RoomStage::removeItemFromList;
    void setLotIndexOrder();
    // An index outside the slots is ignored.
    void setUsingByIndex(int index, bool using_);
    int getIsDraggingCout() const;
    void displayMissKey();
    void displayPanelKey();

    ObjectSprite* tvStand = nullptr;
    ItemSprite* missKeyItem = nullptr;
    ItemSprite* keyItem = nullptr;
    ItemSprite* panel = nullptr;
    std::vector<ObjectSprite*> lots;
    int pullCount = 0;
    std::vector<LotPos> lotPositions;
    std::vector<ObjectSprite*> pulledLots;
    std::vector<LotType> lotOrder{LotType::Green, LotType::Red, LotType::Black, LotType::Yellow,
                                  LotType::Blue};
    int lotIndex = 0;
    bool isKeyTaken = false;
    float dragTime = 0.f;
    bool isDragging = false;

protected:
    GameStage9();
    bool buildRooms() override;
};
