// The raccoon dog of stage 7: its first three taps shorten the fuse like any other; by the
// third it shows whether it hides the panel, and the fourth hands the panel over.
#include "core/CommonFunction.h"
#include "core/PrivateUserDefault.h"
#include "objects/ObjectRules.h"
#include "play/GameScene.h"

using objectrules::stageAs;

void ObjectSprite::raccoonDogBegan(const TouchContext& context) {
    GameStage7* stage = stageAs<GameStage7>(context);
    if (!stage || context.scene->getIsGameOver() || !stage->fuseBurning || stage->exploded) return;
    tapCount += 1;
    switch (tapCount) {
        case 1:
        case 2:
            stage->fireFuse();
            CommonFunction::myEffectPlayWithFile("SE_block.mp3");
            showNumberedFrame(tapCount == 1 ? 5 : 2);
            break;
        case 3:
            stage->fireFuse();
            CommonFunction::myEffectPlayWithFile("SE_block.mp3");
            holdsItem = !PrivateUserDefault::getIsExistsPanel(7);
            showNumberedFrame(holdsItem ? 4 : 3);
            break;
        case 4:
            if (holdsItem) stage->showItemPopUp(true, stage->panel);
            break;
        default:
            break;
    }
}
