#pragma once
// A slot beside stage 9's lot box where a pulled stick is laid down.
#include "Types.h"
#include "objects/ObjectSprite.h"

struct LotPos {
    lumen::Vec2 position;  // the bottom centre of a stick laid there
    bool isUsing = false;
    LotType lotType = LotType::Green;  // read by nothing
};
