#pragma once
// Three rooms: the sliding door, the book over the panel, three boxes (one holds a decoy key).
#include "stages/RoomStage.h"

namespace lumen {
class RefCounted;
}

class GameStage1 : public RoomStage {
public:
    static GameStage1* create();
    const char* getClassName() const override { return "GameStage1"; }

    // Unreached menu-item variant of the boxes.
    void boxTouched(lumen::RefCounted* sender);

    ItemSprite* keyItem = nullptr;

protected:
    GameStage1();
    bool buildRooms() override;

private:
    bool buildRoom1();
    bool buildRoom2();
    bool buildRoom3();
};
