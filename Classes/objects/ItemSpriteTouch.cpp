// The item's touch rules: tap to collect, drag from the item box, drop on a target.
#include <initializer_list>

#include "InstantActions.h"
#include "IntervalActions.h"
#include "Touch.h"
#include "core/CommonFunction.h"
#include "core/PrivateUserDefault.h"
#include "core/StageManager.h"
#include "objects/ItemSprite.h"
#include "objects/ObjectSprite.h"
#include "play/GameLayer.h"
#include "play/GameScene.h"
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

namespace {

bool isOneOf(int stage, std::initializer_list<int> stages) {
    for (int s : stages) {
        if (s == stage) return true;
    }
    return false;
}

// The owning stage as the class of the current stage; null when it is another one (an item
// reparented mid-flight or a stage of another number).
RoomStage* currentRoomStage(const ItemSprite* item) {
    auto* stage = dynamic_cast<RoomStage*>(item->getGameStage());
    // An item left in a stage 3 node while stage 4 is current gets null here, so stage-specific
    // steps are skipped. A null from getGameStage also passes through the cast as null.
    if (!stage || stage->getParams().stageNumber != StageManager::currentStage()) return nullptr;
    return stage;
}

// A null from currentRoomStage stays null through the cast, so callers test one pointer for both a
// wrong number and a wrong class.
template <class Stage>
Stage* stageAs(const ItemSprite* item) {
    return dynamic_cast<Stage*>(currentRoomStage(item));
}

constexpr const char* kNoKeyhole = "ドアに鍵穴は無いようです。";
constexpr const char* kWrongKey = "鍵が違うようだ";
constexpr const char* kWornKey = "鍵がボロくて使えない";

}  // namespace

lumen::Vec2 ItemSprite::touchPoint(const lumen::Touch* touch) const {
    const lumen::Vec2 world = touch->getLocation();
    return getParent() ? getParent()->convertToNodeSpace(world) : world;
}

// --- began -----------------------------------------------------------------------------------

bool ItemSprite::onItemTouchBegan(lumen::Touch* touch, lumen::Event*) {
    // The box before anything else: every item is asked, and nearly all of them miss.
    const lumen::Vec2 p = touchPoint(touch);
    if (!getBoundingBox().containsPoint(p)) return false;
    if (isMovingToBox || !isVisible() || !canTouch) return false;
    const int stageNumber = StageManager::currentStage();
    GameStage* stage = getGameStage();
    if (!stage || !stage->inputEnabled) return false;
    // While still covered, a Cucumber or Screwdriver in stage 8 and a Panel in stages 1 and 4 give
    // the touch up. An Alarm in stage 8 is not held back, nor is a Panel in stage 3.
    if (!isUncovered) {
        if (stageNumber == 8 && (type == GItemType::Cucumber || type == GItemType::Screwdriver)) {
            return false;
        }
        if ((stageNumber == 1 || stageNumber == 4) && type == GItemType::Panel) return false;
    }

    GameScene* scene = getGameScene();
    if (!scene || scene->getIsGameOver() || scene->getisShowComment()) return false;

    // The kind picks the tap rule, and the touch is claimed whatever that rule did. That is why a
    // collected item, for which several tap rules return at once, can still be dragged by the
    // moved and ended handlers.
    switch (type) {
        case GItemType::Key:
            keyTapped(stageNumber, p);
            break;
        case GItemType::MissKey:
        case GItemType::AgingKey:
            break;  // the touch starts a drag
        case GItemType::Panel:
            panelTapped(stageNumber);
            break;
        case GItemType::Cucumber:
        case GItemType::Alarm:
        case GItemType::Screwdriver:
            cabinetItemTapped();
            break;
        case GItemType::Block1:
        case GItemType::Block2:
        case GItemType::Block3:
            blockTapped(stageNumber);
            break;
        case GItemType::Bone:
        case GItemType::Shovel:
        case GItemType::DogDoll:
        case GItemType::Money:
        case GItemType::Coin:
        case GItemType::Hammer:
            roomItemTapped(stageNumber);
            break;
    }
    return true;
}

// Acts on an uncollected key only. Stages 1, 4, 7 and 8 open the pop-up, stage 2 does so only when
// tilted, stage 5 starts a drag that endStage5Key judges, and stage 9 marks the key as taken
// first. Stages 3, 6 and 10 have no branch.
void ItemSprite::keyTapped(int stage, const lumen::Vec2& p) {
    if (isInItemBox) return;
    canTouch = false;
    if (isOneOf(stage, {1, 4, 7, 8})) {
        openItemPopUp();
    } else if (stage == 2) {
        auto* stage2 = stageAs<GameStage2>(this);
        if (stage2 && stage2->tilted) {
            stopAllActions();
            stage2->showItemPopUp(true, this);
        }
    } else if (stage == 5) {
        setScale(2.f);
        dragStartPoint = p;
    } else if (stage == 9) {
        if (auto* stage9 = stageAs<GameStage9>(this)) {
            stage9->isKeyTaken = true;
            stage9->showItemPopUp(true, this);
        }
    }
}

// Has no isInItemBox test, unlike the other collecting taps, so pressing a panel already in the
// box asks for its pop-up again.
void ItemSprite::panelTapped(int stage) {
    if (isOneOf(stage, {1, 3, 4, 5})) {
        openItemPopUp();
    } else if (stage == 2) {
        auto* stage2 = stageAs<GameStage2>(this);
        if (stage2 && stage2->tilted) stage2->showItemPopUp(true, this);
    }
}

void ItemSprite::cabinetItemTapped() {
    if (isInItemBox) return;
    canTouch = false;
    if (auto* stage8 = stageAs<GameStage8>(this)) stage8->showItemPopUp(true, this);
}

// It takes two taps to collect a block: the first swaps the picture to altFrameName, the second
// opens the pop-up in stage 3 or 6. Presses that start a drag from the box are counted too.
void ItemSprite::blockTapped(int stage) {
    blockTapCount += 1;
    if (blockTapCount == 1) {
        CommonFunction::myEffectPlayWithFile("SE_block.mp3");
        setSpriteFrame(altFrameName);
    } else if (blockTapCount == 2 && !isInItemBox) {
        if (stage == 3) {
            if (auto* stage3 = stageAs<GameStage3>(this)) stage3->showItemPopUp(true, this);
        } else if (stage == 6) {
            if (auto* stage6 = stageAs<GameStage6>(this)) stage6->showItemPopUp(true, this);
        }
    }
}

void ItemSprite::roomItemTapped(int) {
    if (isInItemBox) return;
    switch (type) {
        case GItemType::Bone:
        case GItemType::Shovel:
        case GItemType::DogDoll:
            if (auto* stage7 = stageAs<GameStage7>(this)) stage7->showItemPopUp(true, this);
            break;
        case GItemType::Money:
        case GItemType::Coin:
        case GItemType::Hammer:
            if (auto* stage9 = stageAs<GameStage9>(this)) stage9->showItemPopUp(true, this);
            break;
        case GItemType::Key:
        case GItemType::MissKey:
        case GItemType::Block1:
        case GItemType::Block2:
        case GItemType::Block3:
        case GItemType::Cucumber:
        case GItemType::Panel:
        case GItemType::AgingKey:
        case GItemType::Alarm:
        case GItemType::Screwdriver:
            break;
    }
}

// --- moved -----------------------------------------------------------------------------------

void ItemSprite::onItemTouchMoved(lumen::Touch* touch, lumen::Event*) {
    const int stage = StageManager::currentStage();
    const lumen::Vec2 p = touchPoint(touch);
    if (isInItemBox) {
        setPosition(p);
    } else if (stage == 5) {
        dragPoint = p;
        // Closer than 4 units to the press point the key stays put, so a shaky tap does not shift
        // it. From (100, 100), a move to (102, 103) is about 3.6 away and ignored, while (103,
        // 104) is 5 away and followed.
        if (dragStartPoint.distance(dragPoint) >= 4.f) setPosition(p);
    } else if (stage == 6) {
        setPosition(p);
    }
}

// --- ended -----------------------------------------------------------------------------------

void ItemSprite::onItemTouchEnded(lumen::Touch* touch, lumen::Event*) {
    const int stage = StageManager::currentStage();
    const lumen::Vec2 p = touchPoint(touch);
    // The box comes first because a collected item is judged by its drop targets in every stage. A
    // loose item that is neither the stage 5 Key nor an AgingKey stays where the finger left it.
    if (isInItemBox) {
        endInItemBox(stage, p);
    } else if (type == GItemType::Key && stage == 5) {
        endStage5Key(p);
    } else if (type == GItemType::AgingKey) {
        endWornKey(stage, p);
    }
}

// Gives the target's area in the space of the release point, adjusted to the item's kind. The
// target may hang under another node, so its origin goes through world space. Width and height are
// not converted, which requires both parents to share one scale and rotation.
lumen::Rect ItemSprite::targetHitRect(const ObjectSprite* target) const {
    const lumen::Rect box = target->getBoundingBox();
    lumen::Vec2 origin = box.origin;
    if (target->getParent()) origin = target->getParent()->convertToWorldSpace(origin);
    if (getParent()) origin = getParent()->convertToNodeSpace(origin);
    const float w = box.size.width;
    const float h = box.size.height;
    switch (type) {
        case GItemType::Block1:
        case GItemType::Block2:
        case GItemType::Block3:
            // Blocks get a band from 60% of the target's height to 30% above its top. A target at
            // y 100 and 50 high takes y 130 to 165.
            return lumen::Rect(origin.x, origin.y + 0.6f * h, w, 0.7f * h);
        case GItemType::Shovel:
            // The shovel's area is three widths from the left edge, and reaches one height below
            // and one above the target. A 40 by 20 target at (100, 100) takes x 100 to 220 and y
            // 80 to 140.
            return lumen::Rect(origin.x, origin.y - h, 3.f * w, 3.f * h);
        case GItemType::DogDoll:
        case GItemType::Panel:
            return lumen::Rect::ZERO;
        case GItemType::Key:
        case GItemType::MissKey:
        case GItemType::Cucumber:
        case GItemType::Bone:
        case GItemType::Money:
        case GItemType::Coin:
        case GItemType::Hammer:
        case GItemType::AgingKey:
        case GItemType::Alarm:
        case GItemType::Screwdriver:
            break;
    }
    return lumen::Rect(origin.x, origin.y, w, h);
}

void ItemSprite::endInItemBox(int stage, const lumen::Vec2& p) {
    if (dropTargets.empty()) {
        slideHome();
        return;
    }
    // The first target in list order that contains the point wins, so the order counts where
    // targets overlap. The loop ends there because dropOnTarget may already have taken the item
    // out of its stage's list.
    for (ObjectSprite* target : dropTargets) {
        if (!target) continue;
        if (targetHitRect(target).containsPoint(p)) {
            dropOnTarget(stage, target);
            return;
        }
    }
    slideHome();
}

// Each branch settles where the item ends up: slideHome returns it, hiding or unlisting uses it
// up, and doing neither leaves it lying at the release point.
void ItemSprite::dropOnTarget(int stage, ObjectSprite* target) {
    switch (type) {
        case GItemType::Key:
            dropKey(stage, target);
            break;
        case GItemType::MissKey:
            // In stage 9 the two keys split the work: the TvStand refuses a MissKey and opens for
            // a Key, while the Door refuses a Key and takes a MissKey through useOnTarget.
            if (target->type == GObjectType::TvStand) {
                if (!stageAs<GameStage9>(this)) return;
                showStageComment(kWrongKey);
                slideHome();
            } else {
                useOnTarget(target);
            }
            break;
        case GItemType::AgingKey:
            useOnTarget(target);
            break;
        case GItemType::Cucumber:
            slideHome();
            break;
        case GItemType::Block1:
        case GItemType::Block2:
        case GItemType::Block3:
            dropBlock(stage);
            break;
        case GItemType::Shovel:
            if (stage == 7 && stageAs<GameStage7>(this)) {
                CommonFunction::myEffectPlayWithFile("SE_shovel.mp3");
                setVisible(false);
                removeFromStageList();
            }
            break;
        case GItemType::Bone:
            if (stage == 7) {
                auto* stage7 = stageAs<GameStage7>(this);
                if (!stage7) return;
                // stage7 was fetched beforehand, and after the removal only that pointer is used,
                // not the item. The game ends only if the stage's direct parent is a GameLayer.
                setVisible(false);
                stage7->removeItemFromList(this);
                if (auto* host = dynamic_cast<GameLayer*>(stage7->getParent())) {
                    host->gameEnd(false, "");
                }
            }
            break;
        case GItemType::DogDoll:
        case GItemType::Money:
        case GItemType::Coin:
        case GItemType::Hammer:
        case GItemType::Panel:
        case GItemType::Alarm:
        case GItemType::Screwdriver:
            break;  // the item stays where it was released
    }
}

void ItemSprite::dropKey(int stage, ObjectSprite* target) {
    switch (stage) {
        case 1:
            showStageComment(kNoKeyhole);
            slideHome();
            break;
        case 2:
        case 3:
        case 5:
            useOnTarget(target);
            break;
        case 4:
            if (target->refusesKey) {
                showStageComment(kNoKeyhole);
                slideHome();
            } else {
                useOnTarget(target);
            }
            break;
        case 7:
        case 8:
        case 10:
            useOnTarget(target);
            removeFromStageList();
            break;
        case 9: {
            auto* stage9 = stageAs<GameStage9>(this);
            if (!stage9) return;
            if (target->type == GObjectType::Door) {
                showStageComment(kWrongKey);
                slideHome();
                return;
            }
            CommonFunction::myEffectPlayWithFile("SE_box.mp3");
            if (ObjectSprite* stand = stage9->tvStand) {
                // This is the opposite of the stored flag for stage 9: with the flag false the
                // stand shows ob_tvstand_3.png and holds an item, with it true it shows
                // ob_tvstand_2.png and holds none.
                const bool panelInside = !PrivateUserDefault::getIsExistsPanel(9);
                stand->setSpriteFrame(panelInside ? "ob_tvstand_3.png" : "ob_tvstand_2.png");
                stand->holdsItem = panelInside;
                stand->isOpened = true;
            }
            stage9->removeItemFromList(this);
            break;
        }
        default:
            break;  // stage 6: the key stays where it was released
    }
}

// Counts the drop first, then decides. From blockCount 0, dropping Block1 gives 1 and arranges its
// own blockNumber, a second block gives 2 and arranges 3, and Block3 gives 3 and arranges 4. A
// Block3 dropped earlier has its count taken back and slides home, so a rejected drop leaves
// blockCount unchanged.
void ItemSprite::dropBlock(int stage) {
    if (stage != 3) return;
    auto* stage3 = stageAs<GameStage3>(this);
    if (!stage3) return;
    stage3->blockCount += 1;
    if (stage3->blockCount != 3 && type == GItemType::Block3) {
        stage3->blockCount -= 1;
        slideHome();
        return;
    }
    CommonFunction::myEffectPlayWithFile("SE_switch.mp3");
    stage3->arrangeFinalBlock(stage3->blockCount == 1 ? blockNumber : stage3->blockCount + 1);
    stage3->removeItemFromList(this);
}

// Sorts the release by distance and place. While keysDropped is false, a tap drops the keys, a
// release in the item box opens the pop-up, and a release elsewhere sends the key home and drops
// the keys. Once it is true, a release inside keyArea becomes the new restPosition, and one
// outside both areas slides back to the last restPosition.
void ItemSprite::endStage5Key(const lumen::Vec2& p) {
    auto* stage5 = stageAs<GameStage5>(this);
    if (!stage5) return;
    dragPoint = p;
    const float d = dragStartPoint.distance(dragPoint);
    setScale(1.f);
    if (d < 4.f) {
        if (!stage5->keysDropped) stage5->dropKeys();
    } else if (itemBoxRect.containsPoint(p)) {
        if (!stage5->keysDropped) stage5->showItemPopUp(true, this);
    } else if (!stage5->keysDropped) {
        runAction(lumen::MoveTo::create(0.2f, homePosition));
        stage5->dropKeys();
    } else if (stage5->keyArea.containsPoint(getPosition())) {
        restPosition = getPosition();
    } else {
        runAction(lumen::MoveTo::create(0.2f, restPosition));
    }
}

// Judges an AgingKey that is not in the box. A miss sends it home, a hit in stage 6 does so with a
// message, and a hit in another stage leaves it at the release point.
void ItemSprite::endWornKey(int stage, const lumen::Vec2& p) {
    bool hit = false;
    for (ObjectSprite* target : dropTargets) {
        if (!target) continue;
        if (!targetHitRect(target).containsPoint(p)) continue;  // the plain box for this kind
        hit = true;
        if (stage == 6 && stageAs<GameStage6>(this)) {
            showStageComment(kWornKey);
            slideHome();
        }
    }
    if (!hit) slideHome();
}

// --- shared steps ----------------------------------------------------------------------------

void ItemSprite::slideHome() { runAction(lumen::MoveTo::create(0.15f, homePosition)); }

// onItemTouchBegan refuses touches while this flag is set. Both pointers are checked before it is
// raised, so it is not left on without a text to go with it.
void ItemSprite::showStageComment(const std::string& text) {
    RoomStage* stage = currentRoomStage(this);
    GameScene* scene = getGameScene();
    if (!stage || !scene) return;
    scene->setisShowComment(true);
    stage->showComment(text);
}

// The item is hidden at once, but the second sound runs half a second later as an action of the
// item, so it depends on the item outliving the delay. The callback captures nothing and needs
// neither item nor target.
void ItemSprite::useOnTarget(ObjectSprite* target) {
    CommonFunction::myEffectPlayWithFile("SE_key_1.mp3");
    runAction(lumen::Sequence::create(lumen::DelayTime::create(0.5f), lumen::CallFunc::create([] {
                                          CommonFunction::myEffectPlayWithFile(
                                              "SE_room_shift.mp3");  // keyUsedSound
                                      })));
    setVisible(false);
    target->playAnimation(DogAnimType::Once, EggAnimType::Shake);
}

void ItemSprite::openItemPopUp() {
    if (RoomStage* stage = currentRoomStage(this)) stage->showItemPopUp(true, this);
}

void ItemSprite::removeFromStageList() {
    // A cast succeeds only for the owning stage when it is also the current one, and the chain
    // stops at the first match. In stages outside the chain the item stays listed.
    if (auto* s = stageAs<GameStage3>(this))
        s->removeItemFromList(this);
    else if (auto* s7 = stageAs<GameStage7>(this))
        s7->removeItemFromList(this);
    else if (auto* s8 = stageAs<GameStage8>(this))
        s8->removeItemFromList(this);
    else if (auto* s9 = stageAs<GameStage9>(this))
        s9->removeItemFromList(this);
    else if (auto* s10 = stageAs<GameStage10>(this))
        s10->removeItemFromList(this);
}
