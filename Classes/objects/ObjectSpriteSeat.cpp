// The seats of stage 6: the stage makes one active by the monkeys' pose; it opens on a tap and
// either holds the panel (shown at the second tap) or an advertisement.
#include "core/CommonFunction.h"
#include "objects/ObjectRules.h"

using objectrules::stageAs;

void ObjectSprite::seatBegan(const TouchContext& context) {
    GameStage6* stage = stageAs<GameStage6>(context);
    if (!stage || !isSeatActive) return;
    tapCount += 1;
    if (!holdsItem) {
        if (!isOpened) {
            showFrame("ob_seat_2.png");
            stage->showInterstitialAd();
        }
    } else if (tapCount == 1) {
        showFrame("ob_seat_3.png");
    } else if (tapCount == 2) {
        showFrame("ob_seat_2.png");
        if (stage->panel) stage->showItemPopUp(true, stage->panel);
        holdsItem = false;
    }
    if (!isOpened) {
        isOpened = true;
        CommonFunction::myEffectPlayWithFile("SE_box.mp3");
    }
}
