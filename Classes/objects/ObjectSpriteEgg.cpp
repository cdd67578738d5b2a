// Stage 3's egg and rooster: a held finger warms the egg (the stage's update counts the hold),
// short taps crack it, and the rooster hands over the key once it has walked in.
#include <array>

#include "core/CommonFunction.h"
#include "objects/ItemSprite.h"
#include "objects/ObjectRules.h"
#include "platform/NativeInterface.h"
#include "play/GameScene.h"

using objectrules::stageAs;

namespace {

// A shorter touch is a tap.
constexpr double kTapLimit = 2.0;
constexpr int kLastTap = 100;

// The first tap count of each egg frame, frame 1 first.
constexpr std::array<int, 10> kFrameFirstTap = {1, 2, 4, 7, 12, 19, 29, 45, 65, kLastTap};

int eggFrameForTaps(int taps) {
    int frame = 1;
    for (size_t i = 0; i < kFrameFirstTap.size(); ++i) {
        if (taps >= kFrameFirstTap[i]) frame = static_cast<int>(i) + 1;
    }
    return frame;
}

}  // namespace

void ObjectSprite::eggBegan(const TouchContext&) {
    eggHoldStart = 0.0;
    eggHoldClock = 0.0;
    isEggTouched = true;
}

void ObjectSprite::eggEnded(const TouchContext& context) {
    eggHoldTime = eggHoldClock - eggHoldStart;
    setRotation(0.f);
    isEggShaking = false;
    // The warmth is lost: the next hold shakes again from 2 s.
    if (auto* stage = stageAs<GameStage3>(context)) stage->eggShakeFlags.fill(false);
    if (eggHoldTime < kTapLimit && !isEggHatching) eggTapped(context);
    isEggTouched = false;
}

void ObjectSprite::eggTapped(const TouchContext& context) {
    tapCount += 1;
    const int frame = eggFrameForTaps(tapCount);
    if (frame >= 2) isEggCracked = true;
    if (frame != eggShownFrame) CommonFunction::myEffectPlayWithFile("SE_block.mp3");
    eggShownFrame = frame;
    showNumberedFrame(frame);
    if (tapCount < kLastTap) {
        eggCrackFrame = frame;
        return;
    }
    showNativeRectWithCount(false, -1);
    if (context.scene) context.scene->gameEnd(false, "");
}

void ObjectSprite::roosterBegan(const TouchContext& context) {
    if (!isRoosterArrived) return;
    showFrame(frameNames[2]);
    auto* key = dynamic_cast<ItemSprite*>(getChildByTag(kAttachTag));
    // A shown key is handed over already and stays here only until its flight to the box ends.
    if (!key || key->isVisible()) return;
    key->setVisible(true);
    if (auto* stage = stageAs<GameStage3>(context)) stage->showItemPopUp(true, key);
}
