#pragma once
// Shared by the rule files of ObjectSprite: the touch context and the owning stage by class.
#include "objects/ObjectSprite.h"
#include "stages/GameStage1.h"
#include "stages/GameStage10.h"
#include "stages/GameStage2.h"
#include "stages/GameStage3.h"
#include "stages/GameStage4.h"
#include "stages/GameStage5.h"
#include "stages/GameStage6.h"
#include "stages/GameStage7.h"
#include "stages/GameStage8.h"
#include "stages/GameStage9.h"

struct ObjectSprite::TouchContext {
    lumen::Vec2 point;  // in the parent's space
    lumen::Vec2 own;    // in the object's own space
    int stage = 0;      // current stage number
    GameStage* owner = nullptr;
    GameScene* scene = nullptr;
};

namespace objectrules {

// Whether the stage node is the class of that stage number.
bool isStageClass(const GameStage* stage, int number);

// The owning stage as a stage class, or null when the object sits in another kind of stage.
template <class Stage>
Stage* stageAs(const ObjectSprite::TouchContext& context) {
    return dynamic_cast<Stage*>(context.owner);
}

// The shared room skeleton of whichever stage owns the object.
inline RoomStage* roomStage(const ObjectSprite::TouchContext& context) {
    return dynamic_cast<RoomStage*>(context.owner);
}

constexpr const char* kLockedDoorText = "ドアは固く閉ざされています。";

}  // namespace objectrules
