#pragma once
// Shared by the rule files of ObjectSprite: the touch context and the owning stage by class.
#include "GameStage1.h"
#include "GameStage10.h"
#include "GameStage2.h"
#include "GameStage3.h"
#include "GameStage4.h"
#include "GameStage5.h"
#include "GameStage6.h"
#include "GameStage7.h"
#include "GameStage8.h"
#include "GameStage9.h"
#include "ObjectSprite.h"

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
