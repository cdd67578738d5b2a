/*
 * Runs a chain of events in room 2: holding the egg makes it shake and then hatch, the chick
 * appears and chirps, and the rooster that carries the key is called in. update drives the egg by
 * the time it has been held, while playChickAnim queues the later steps as one sequence on the
 * chick. Going back to room 1 before the rooster has arrived resets all three animals. Alongside
 * this, the room and pop-up hooks show and hide a native advertisement, using a flag in
 * StageManager to remember whether it belongs on the screen.
 */
#include "stages/GameStage3.h"

#include "Director.h"
#include "InstantActions.h"
#include "IntervalActions.h"
#include "Sprite.h"
#include "core/CommonFunction.h"
#include "core/InitFailure.h"
#include "core/PrivateUserDefault.h"
#include "core/SoundManager.h"
#include "core/StageManager.h"
#include "objects/ItemSprite.h"
#include "objects/ObjectSprite.h"
#include "platform/NativeInterface.h"

namespace {

// The tags of the rooms and of the nodes inside them are all different, because slotInItemSpace
// looks up an item's room value among the children of room 2.
constexpr int kRoom1Tag = 6;
constexpr int kDoorTag = 7;
constexpr int kPanelTag = 8;
constexpr int kRoom2Tag = 9;
constexpr int kAdFrameTag = 10;
constexpr int kNestTag = 11;
constexpr int kEggTag = 12;
constexpr int kChickTag = 13;
constexpr int kRoosterTag = 14;

// Seconds of holding at which the egg shakes (one flag each) and hatches.
constexpr float kShakeStep = 2.f;
constexpr float kHatchTime = 10.f;
// From the hatch's end: the chirp stops, then the rooster sets off.
constexpr float kChirpTime = 2.5f;
// Counted from the end of the chirp, so the rooster is called 2.5 + 3.5 = 6 s after playChickAnim.
constexpr float kRoosterDelay = 3.5f;

}  // namespace

GameStage3::GameStage3() : RoomStage(3) {}

GameStage3* GameStage3::create() {
    auto* stage = new GameStage3();
    return lumen::finishCreate(stage, stage->init());
}

bool GameStage3::buildRooms() {
    // -1 means that no chirp has been started; the other methods test for it before they stop the
    // sound.
    chickSoundId = -1;
    eggShakeFlags.fill(false);
    // Room 1 comes first because it creates the door that the rooster's key is given in
    // buildCreatures.
    return buildRoom1() && buildRoom2();
}

bool GameStage3::buildRoom1() {
    lumen::Layer* room = addRoom(kRoom1Tag, lumen::Director::getInstance()->getVisibleOrigin());
    if (!room) return InitFailure::report(__PRETTY_FUNCTION__, "room");

    if (!addDoor(room, GObjectType::Door, kDoorTag)) return false;

    if (!PrivateUserDefault::getIsExistsPanel(3)) {
        ItemSprite* panel = ItemSprite::create(kRoom1Tag, GItemType::Panel, true, false, {});
        if (!panel) return InitFailure::report(__PRETTY_FUNCTION__, "panel");
        panel->setAnchorPoint(lumen::Vec2(0.f, 0.5f));
        panel->setPosition(30.f, door->getBoundingBox().getMidY());
        room->addChild(panel, kPanelTag, kPanelTag);
    }

    rooms.push_back(room);
    return true;
}

bool GameStage3::buildRoom2() {
    const lumen::Vec2 origin = lumen::Director::getInstance()->getVisibleOrigin();
    lumen::Layer* room = addRoom(kRoom2Tag, lumen::Vec2(origin.x + winSize.width, origin.y));
    if (!room) return InitFailure::report(__PRETTY_FUNCTION__, "room");
    const lumen::Size size = room->getContentSize();

    ObjectSprite* adFrame =
        ObjectSprite::create(kRoom2Tag, GObjectType::AdFrame, true, false, nullptr);
    if (!adFrame) return InitFailure::report(__PRETTY_FUNCTION__, "adFrame");
    const float adHeight = adFrame->getBoundingBox().size.height;
    // Leaves 15 points between the middle of the room and the frame's lower edge: with a room 480
    // high and a frame of 100, the centre is at 305 and the edge at 255.
    adFrame->setPosition(0.5f * size.width, 0.5f * size.height + 0.5f * adHeight + 15.f);
    room->addChild(adFrame, kAdFrameTag, kAdFrameTag);
    // Room 2 on screen stands at the visible origin, so its space is the screen's.
    const lumen::Rect ad = adFrame->getBoundingBox();
    updateNativeAds(adFrame->getPositionX(), adFrame->getPositionY(), ad.size.width,
                    ad.size.height);

    nest = lumen::Sprite::createWithSpriteFrameName("ob_nest.png");
    if (!nest) return InitFailure::report(__PRETTY_FUNCTION__, "nest");
    nest->setPosition(0.5f * size.width, 0.37f * size.height);
    nest->setScale(baseScale);
    room->addChild(nest, kNestTag, kNestTag);

    // The nest has to be in place by now, as the animals take their positions from its bounding
    // box.
    if (!buildCreatures(room)) return false;
    rooms.push_back(room);
    return true;
}

bool GameStage3::buildCreatures(lumen::Layer* room) {
    const lumen::Rect nestBox = nest->getBoundingBox();
    const float width = room->getContentSize().width;

    egg = ObjectSprite::create(kRoom2Tag, GObjectType::Egg, true, false, nullptr);
    if (!egg) return InitFailure::report(__PRETTY_FUNCTION__, "egg");
    egg->setAnchorPoint(lumen::Vec2(0.5f, 0.f));
    egg->startPosition = lumen::Vec2(nestBox.getMidX(), nestBox.getMinY() + 10.f);
    egg->setPosition(egg->startPosition);
    room->addChild(egg, kEggTag, kEggTag);

    chick = ObjectSprite::create(kRoom2Tag, GObjectType::Chick, true, false, nullptr);
    if (!chick) return InitFailure::report(__PRETTY_FUNCTION__, "chick");
    chick->startPosition = lumen::Vec2(nestBox.getMidX(), nestBox.getMidY());
    // The chick waits hidden at homePosition, and playChickAnim moves it to startPosition in the
    // nest. The rooster below uses the two the other way round: it waits at startPosition, and its
    // homePosition is over the nest.
    chick->setPosition(chick->homePosition);
    chick->setVisible(false);
    room->addChild(chick, kChickTag, kChickTag);

    rooster = ObjectSprite::create(kRoom2Tag, GObjectType::Cock, true, false, nullptr);
    if (!rooster) return InitFailure::report(__PRETTY_FUNCTION__, "rooster");
    rooster->setScale(1.f);
    rooster->setAnchorPoint(lumen::Vec2(0.f, 0.5f));
    // With the anchor on its left edge, an x equal to the room's width leaves the whole rooster
    // just outside the right side.
    rooster->startPosition = lumen::Vec2(width, nestBox.getMidY() + 20.f);
    rooster->setPosition(rooster->startPosition);
    rooster->homePosition = lumen::Vec2(nestBox.getMidX(), nestBox.getMidY() + 20.f);
    room->addChild(rooster, kRoosterTag, kRoosterTag);

    // Created with the rooster's tag instead of a room's, since the rooster carries it.
    keyItem = ItemSprite::create(kRoosterTag, GItemType::Key, true, false, {door});
    if (!keyItem) return InitFailure::report(__PRETTY_FUNCTION__, "keyItem");
    keyItem->setVisible(false);
    rooster->addItemAttach(keyItem);
    return true;
}

// Converts a slot from the stage's space into that of the node holding the item, by way of world
// space. A room value of 14 finds the rooster among the children of room 2; a panel with room 1's
// tag, 6, finds none and takes the base class's way.
lumen::Vec2 GameStage3::slotInItemSpace(const ItemSprite* item, const lumen::Vec2& slot) const {
    lumen::Node* room2 = getChildByTag(kRoom2Tag);
    lumen::Node* holder = room2 ? room2->getChildByTag(item->room) : nullptr;
    if (!holder) return RoomStage::slotInItemSpace(item, slot);
    return holder->convertToNodeSpace(convertToWorldSpace(slot));
}

// --- the egg's warmth ------------------------------------------------------------------------

void GameStage3::update(float dt) {
    if (!egg || !egg->isEggTouched) return;
    // The clock advances only while the egg is touched. The hold is the difference from
    // eggHoldStart, so a new hold can start without setting the clock to zero.
    egg->eggHoldClock += dt;
    egg->eggHoldTime = egg->eggHoldClock - egg->eggHoldStart;
    if (egg->isEggCracked) return;

    const double held = egg->eggHoldTime;
    if (held >= kHatchTime) {
        // The hatching flag keeps the animation from being started again on each further frame of
        // the hold.
        if (!egg->isEggHatching) egg->playAnimation(DogAnimType::None, EggAnimType::Hatch);
        return;
    }
    // Only the highest threshold reached counts in a frame.
    for (int k = static_cast<int>(eggShakeFlags.size()) - 1; k >= 0; --k) {
        // Flag k stands for 2 x (k + 1) seconds, so flag 0 is due at 2 s and flag 1 at 4 s. The
        // loop ends at the first match even if that shake has been played, so a lower one that was
        // missed is not made up for.
        if (held >= kShakeStep * (k + 1)) {
            shakeEgg(k);
            return;
        }
    }
}

void GameStage3::shakeEgg(int k) {
    // Each flag allows one shake. If an earlier shake is still running, the flag stays unset and
    // update tries again on the next frame of the hold.
    if (egg->isEggShaking || eggShakeFlags[static_cast<size_t>(k)]) return;
    eggShakeFlags[static_cast<size_t>(k)] = true;
    egg->isEggShaking = true;
    egg->playAnimation(DogAnimType::None, EggAnimType::Shake);
}

// --- chick and rooster -----------------------------------------------------------------------

void GameStage3::playChickAnim() {
    egg->setVisible(false);
    chick->setPosition(chick->startPosition);
    chick->setVisible(true);
    chick->playAnimation(DogAnimType::Once, EggAnimType::Shake);
    // The id is kept because the sound is stopped later, by the sequence below, on leaving the
    // room or on exit.
    chickSoundId = CommonFunction::myEffectPlayWithFile("SE_chick.mp3", true);
    // On the chick, so that resetting it cancels whatever is still pending.
    chick->runAction(lumen::Sequence::create(lumen::DelayTime::create(kChirpTime),
                                             lumen::CallFunc::create([this] { stopChickSound(); }),
                                             lumen::DelayTime::create(kRoosterDelay),
                                             lumen::CallFunc::create([this] { callRooster(); })));
}

// Leaves chickSoundId as it is, so a value other than -1 tells that a chirp was started, not that
// it can still be heard.
void GameStage3::stopChickSound() { SoundManager::getInstance()->stopSound(chickSoundId); }

void GameStage3::callRooster() {
    // The rooster comes only if room 2 is still the current room when the wait is over.
    if (currentRoom == 2) rooster->playAnimation(DogAnimType::Once, EggAnimType::Shake);
}

// --- rooms and the advertisement -------------------------------------------------------------

void GameStage3::roomShiftStarting(bool toLeft) {
    // Moving left leads to room 1. Once the rooster has arrived, nothing is reset, so the player
    // can come and go without repeating the hatch.
    if (!toLeft || rooster->isRoosterArrived) return;
    // Stopped by hand, because resetting the chick cancels the sequence that would have ended the
    // sound.
    if (chickSoundId != -1) stopChickSound();
    egg->resetRoom();
    chick->resetRoom();
    rooster->resetRoom();
}

void GameStage3::roomShiftDone(bool toLeft) {
    RoomStage::roomShiftDone(toLeft);
    // With two rooms, a shift that does not go left ends in room 2.
    const bool inRoom2 = !toLeft;
    StageManager::getInstance()->setisNativeAdDisplay(inRoom2);
    showNativeRectWithCount(inRoom2, -1);
}

void GameStage3::itemPopUpShown(bool show) {
    if (show) {
        // Hides the advertisement but leaves the flag alone, so closing the pop-up brings it back
        // only if it was on display before.
        showNativeRectWithCount(false, -1);
    } else if (StageManager::getInstance()->getisNativeAdDisplay()) {
        showNativeRectWithCount(true, -1);
    }
}

void GameStage3::onExitStarted() {
    // The flag outlives the play scene: left set, the next play would bring the advertisement
    // back over room 1 when a pop-up closes.
    StageManager* run = StageManager::getInstance();
    if (run->getisNativeAdDisplay()) {
        showNativeRectWithCount(false, -1);
        run->setisNativeAdDisplay(false);
    }
    RoomStage::onExitStarted();
}

void GameStage3::onExit() {
    // The stage may leave before the chick's sequence reaches the step that ends the chirp.
    if (chickSoundId != -1) stopChickSound();
    RoomStage::onExit();
}

// --- blocks (no stage creates them) ----------------------------------------------------------

void GameStage3::arrangeFinalBlock(int n) {
    ObjectSprite* blockPanel = nullptr;
    for (lumen::Layer* room : rooms) {
        for (lumen::Node* child : room->getChildren()) {
            auto* object = dynamic_cast<ObjectSprite*>(child);
            if (object && object->type == GObjectType::BlockPanel) blockPanel = object;
        }
    }
    // If several nodes match, the last one found is used. A number outside 1 to 4 keeps the
    // picture but still makes the panel visible, and only 4 marks it as placed.
    if (!blockPanel) return;
    switch (n) {
        case 1:
            blockPanel->setSpriteFrame("ob_block_5.png");
            break;
        case 2:
            blockPanel->setSpriteFrame("ob_block_6.png");
            break;
        case 3:
            blockPanel->setSpriteFrame("ob_block_7.png");
            break;
        case 4:
            blockPanel->setSpriteFrame("ob_block_4_on.png");
            blockPanel->isBlockPlaced = true;
            break;
        default:
            break;
    }
    blockPanel->setVisible(true);
}
