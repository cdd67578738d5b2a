// Object animations and the clear endings of the exit doors.
#include "InstantActions.h"
#include "IntervalActions.h"
#include "Types.h"
#include "core/AnimateCreator.h"
#include "core/CommonFunction.h"
#include "core/StageManager.h"
#include "objects/ObjectRules.h"
#include "platform/NativeInterface.h"
#include "play/GameLayer.h"
#include "play/GameScene.h"

namespace {

// Passed for the frame sequences of Door, MiniDoor and OpenDoor alike, so changing it shifts the
// moment all three report the clear.
constexpr float kDoorFrameDelay = 0.2f;

}  // namespace

// Returned by value, so a caller can keep its own copy until an animation ends. Line breaks are
// written into the texts, and the stage 6 text is one string joined from two adjacent literals.
std::string ObjectSprite::clearMessage(int stage) {
    switch (stage) {
        case 1:
            return "ドアは上に開けるタイプでした";
        case 2:
            return "スマホを上下逆さに持つと、\n鍵はゆっくりあらわれました";
        case 3:
            return "たまごを孵化させると、\n鍵を持ってきてくれました";
        case 4:
            return "ドアはすでに開いていたようです";
        case 5:
            return "鍵をドラッグでアイテムボックスに\n移動できました";
        case 6:
            return "部屋の移動をすることで、\n時間を戻すことができたようです\n"
                   "それにより鍵を新品に戻すことができました";
        case 7:
            return "爆弾を引っ張って離すことにより\n遠くへ飛ばすことができました";
        case 8:
            return "すでに外にいたようです";
        case 9:
            return "「は」の文字に鍵が隠れていました";
        case 10:
            return "本当のドアはゲームオーバー画面のドアでした";
        default:
            return "";
    }
}

// Every ending in this code goes through here. When the object has no owning stage, or the stage
// has no layer, the call does nothing and the caller carries on, so a door can be marked opened
// without the stage ending.
void ObjectSprite::endStage(bool cleared, const std::string& text) {
    GameStage* stage = getGameStage();
    GameLayer* layer = stage ? stage->getGameLayer() : nullptr;
    if (layer) layer->gameEnd(cleared, text);
}

// Starts the kind's animation and returns at once; what follows happens in the end step that a
// sequence calls last, such as doorOpened or bombExploded. None of those steps clears isAnimating,
// so a second call is ignored until other code resets it. The egg is the exception.
void ObjectSprite::playAnimation(DogAnimType dogAnim, EggAnimType eggAnim) {
    // An egg gets past the isAnimating guard until its hatching starts, so it can shake several
    // times and then hatch. Once isEggHatching is set, further calls return here.
    const bool eggMayShake = type == GObjectType::Egg && !isEggHatching;
    if (isAnimating && !eggMayShake) return;
    isAnimating = true;

    const int stage = StageManager::currentStage();
    // Fixed now, so the text is the one of the stage the opening started in.
    const std::string message = clearMessage(stage);
    GameScene* scene = getGameScene();
    // Raises the scene's flag when the opening starts, whereas gameEnd is called only after the
    // animation. TapDoor skips this because it ends the stage within the same call.
    auto lockEnding = [scene] {
        if (scene) scene->setisGameOverTMP(true);
    };
    // The inner callback copies message. It runs after playAnimation has returned, when a
    // reference to that local string would dangle.
    auto openWithFrames = [this, &message](int first, int last) {
        runAction(lumen::Sequence::create(
            AnimateCreator::createAnimate(frameFormat.c_str(), first, last, kDoorFrameDelay),
            lumen::CallFunc::create([this, message] { doorOpened(message); })));
    };

    switch (type) {
        case GObjectType::SlideDoor: {
            lockEnding();
            if (!slidePanel) break;
            // The panel moves up by 45% of its height: one 400 high rises 180. The action runs on
            // the panel, so the frame around it stays still.
            const float rise = 0.45f * slidePanel->getBoundingBox().size.height;
            slidePanel->runAction(lumen::Sequence::create(
                lumen::MoveBy::create(0.2f, lumen::Vec2(0.f, rise)),
                lumen::CallFunc::create([this, message] { doorOpened(message); })));
            break;
        }
        case GObjectType::Door:
            touchable = false;
            lockEnding();
            openWithFrames(1, 6);
            break;
        case GObjectType::MiniDoor:
            touchable = false;
            lockEnding();
            openWithFrames(5, 8);
            break;
        case GObjectType::OpenDoor: {
            CommonFunction::myEffectPlayWithFile("SE_room_shift.mp3");
            // Both the stage's class and the current number must match before the timer is
            // touched. It stops as the door starts to open, so the opening time is not counted.
            if (auto* stage4 = dynamic_cast<GameStage4*>(getGameStage()); stage4 && stage == 4) {
                stage4->timerRunning = false;
            }
            lockEnding();
            openWithFrames(1, 6);
            break;
        }
        // No sequence here: the last door frame appears directly and the stage ends before this
        // call returns. Touches are off only for that span.
        case GObjectType::TapDoor:
            touchable = false;
            showFrame("ob_door_6.png");
            isOpened = true;
            endStage(true, message);
            touchable = true;
            break;
        case GObjectType::Book: {
            if (!partSprites[0]) break;
            // The cover shifts right by 45% of the book's own width, so 90 for a book 200 wide. No
            // end step follows.
            const float push = 0.45f * getBoundingBox().size.width;
            partSprites[0]->runAction(lumen::MoveBy::create(0.2f, lumen::Vec2(push, 0.f)));
            break;
        }
        case GObjectType::Dog:
            // With None nothing plays, yet isAnimating is already set. For the same reason Loop
            // cannot follow Once unless the flag is cleared in between.
            if (dogAnim == DogAnimType::Once) {
                runAction(AnimateCreator::createAnimate(frameFormat.c_str(), 4, 5, 0.7f));
            } else if (dogAnim == DogAnimType::Loop) {
                runAction(lumen::RepeatForever::create(
                    AnimateCreator::createAnimate(frameFormat.c_str(), 6, 7, 0.1f)));
            }
            break;
        case GObjectType::Egg:
            if (eggAnim == EggAnimType::Shake) {
                vibrate();
                // The swings take 0.9 s in total (four of 0.2 s, one of 0.1 s). The last one
                // returns to 0 degrees, so the egg ends upright and repeated shakes do not add up
                // to a tilt.
                runAction(lumen::Sequence::create(
                    lumen::RotateTo::create(0.2f, -15.f), lumen::RotateTo::create(0.2f, 15.f),
                    lumen::RotateTo::create(0.2f, -15.f), lumen::RotateTo::create(0.2f, 15.f),
                    lumen::RotateTo::create(0.1f, 0.f),
                    lumen::CallFunc::create([this] { eggShakeDone(); })));
            } else if (eggAnim == EggAnimType::Hatch) {
                // Set before the sequence runs, so no later call can start a second hatching. The
                // frames begin at eggCrackFrame: an egg already cracked to frame 4 plays 4 to 10
                // instead of starting over.
                isEggHatching = true;
                CommonFunction::myEffectPlayWithFile("SE_block.mp3");
                runAction(lumen::Sequence::create(
                    AnimateCreator::createAnimate(frameFormat.c_str(), eggCrackFrame, 10, 0.1f),
                    lumen::CallFunc::create([this] { eggHatched(); })));
            }
            break;
        case GObjectType::Chick: {
            // The walk cycle runs as a separate action beside the move, because an endless action
            // inside a sequence would never let the next step begin.
            runAction(lumen::RepeatForever::create(
                AnimateCreator::createAnimate(frameFormat.c_str(), 1, 2, 0.1f)));
            // For a centred anchor this is just past the parent's left edge: a chick 80 wide stops
            // at x = -40, with its right edge at 0. The height is unchanged.
            const lumen::Vec2 target(-0.5f * getBoundingBox().size.width, getPositionY());
            runAction(lumen::Sequence::create(lumen::MoveTo::create(2.5f, target),
                                              lumen::CallFunc::create([this] { chickGone(); })));
            break;
        }
        case GObjectType::Cock: {
            runAction(lumen::RepeatForever::create(
                AnimateCreator::createAnimate(frameFormat.c_str(), 1, 2, 0.1f)));
            // The rooster stops half its width left of homePosition, for example at 250 for a home
            // x of 300 and a width of 100. homePosition must be set beforehand, since it starts at
            // -1000.
            const lumen::Vec2 target(homePosition.x - 0.5f * getBoundingBox().size.width,
                                     getPositionY());
            runAction(
                lumen::Sequence::create(lumen::MoveTo::create(2.5f, target),
                                        lumen::CallFunc::create([this] { roosterArrived(); })));
            break;
        }
        case GObjectType::Bomb:
            runAction(lumen::Sequence::create(
                AnimateCreator::createAnimate(frameFormat.c_str(), 1, 2, 0.2f),
                lumen::CallFunc::create([this] { bombExploded(); })));
            break;
        // The remaining kinds have no animation, though the call has still set isAnimating. They
        // are listed without a default so that a compiler can warn when a new kind is left out of
        // the switch.
        case GObjectType::TextFrame:
        case GObjectType::Switch1:
        case GObjectType::Switch2:
        case GObjectType::Switch3:
        case GObjectType::Fridge:
        case GObjectType::Chest:
        case GObjectType::Ceiling:
        case GObjectType::Ceiling2:
        case GObjectType::BlockPanel:
        case GObjectType::Plant1:
        case GObjectType::Plant2:
        case GObjectType::Box2:
        case GObjectType::Box3:
        case GObjectType::Stand:
        case GObjectType::AdFrame:
        case GObjectType::RopeCard:
        case GObjectType::Stone1:
        case GObjectType::Stone2:
        case GObjectType::Stone3:
        case GObjectType::Doghouse:
        case GObjectType::Bury:
        case GObjectType::Hole:
        case GObjectType::CatFood:
        case GObjectType::TimerBoard:
        case GObjectType::Strongbox:
        case GObjectType::Bank:
        case GObjectType::Cat:
        case GObjectType::GameOverDoor:
        case GObjectType::Board:
        case GObjectType::Question:
        case GObjectType::Calculator:
        case GObjectType::Seat:
        case GObjectType::WallClock:
        case GObjectType::Meter:
        case GObjectType::Fuse:
        case GObjectType::RaccoonDog:
        case GObjectType::Cabinet:
        case GObjectType::Radio:
        case GObjectType::Lot:
        case GObjectType::TvStand:
        case GObjectType::Tv:
            break;
    }
}

// Shared end step of the sliding and frame-by-frame doors. Door and MiniDoor had touches switched
// off for the opening and get them back here; SlideDoor's touchable was not changed, so it is left
// as it is.
void ObjectSprite::doorOpened(const std::string& message) {
    isOpened = true;
    endStage(true, message);
    if (type != GObjectType::SlideDoor) touchable = true;
}

// Only the shaking flag is cleared; isAnimating stays set, which the egg's exception in
// playAnimation allows for.
void ObjectSprite::eggShakeDone() { isEggShaking = false; }

// The egg only hands over to its stage, which starts the chick. Under any other stage class the
// cast gives null and nothing follows.
void ObjectSprite::eggHatched() {
    if (auto* stage = dynamic_cast<GameStage3*>(getGameStage())) stage->playChickAnim();
}

// The chick is hidden and put back at its start rather than removed, so pointers to it stay valid.
void ObjectSprite::chickGone() {
    setVisible(false);
    setPosition(startPosition);
}

void ObjectSprite::roosterArrived() {
    // Ends the endless walk cycle. This must come before showFrame, or the cycle's next step would
    // replace the standing frame.
    stopAllActions();
    showFrame(frameNames[1]);
    isRoosterArrived = true;
}

// The only end step here that reports the stage as failed.
void ObjectSprite::bombExploded() { endStage(false, ""); }
