// Objects that hide things: the book's cover, the boxes, the plant, the cabinet's covers, the
// radio, the TV stand and the TV.
#include "InstantActions.h"
#include "IntervalActions.h"
#include "Sprite.h"
#include "Types.h"
#include "core/AnimateCreator.h"
#include "core/CommonFunction.h"
#include "core/PrivateUserDefault.h"
#include "objects/ItemSprite.h"
#include "objects/ObjectRules.h"
#include "play/GameScene.h"

using objectrules::stageAs;

namespace {

// Decides when a hidden thing comes to light and makes sure it is handed out once. The book and
// the cabinet set isUncovered on the item behind the cover, while the plant and the TV stand open
// the stage's pop-up with its panel. Flags and tap counts on the object remember what has already
// happened, so repeated touches fall through. Handlers tied to one stage first ask stageAs for it
// and do nothing elsewhere.
constexpr float kPushThreshold = 0.55f;  // of the cover's width

void setUncovered(ItemSprite* item, bool uncovered) {
    if (item) item->isUncovered = uncovered;
}

}  // namespace

// --- book ----------------------------------------------------------------------------------

void ObjectSprite::pushBookCover(ItemSprite* panel) {
    CommonFunction::myEffectPlayWithFile("SE_box.mp3");
    playAnimation(DogAnimType::Once, EggAnimType::Shake);
    setUncovered(panel, true);
    // From here on bookMoved and bookEnded return early, so the cover is not dragged again and the
    // panel stays uncovered.
    isCoverPushed = true;
}

void ObjectSprite::bookMoved(const TouchContext& context) {
    touchCurrentPoint = context.own;
    lumen::Sprite* cover = partSprites[0];
    const float push = context.own.x - touchStartPoint.x;
    // Pushes of up to 5 points, and pushes to the left, leave the cover alone, so a plain touch
    // does not shift it.
    if (!cover || push <= 5.f || isCoverPushed) return;
    ItemSprite* panel = attachedPanel();
    // Past this limit the cover goes for good, even with the finger still down: a cover 200 points
    // wide gives way beyond 110.
    if (push > kPushThreshold * cover->getBoundingBox().size.width) {
        pushBookCover(panel);
        return;
    }
    // Placed from the cover's home plus the whole push, not step by step, so the cover follows the
    // finger both ways until it gives way.
    cover->setPositionX(coverHome.x + push);
    setUncovered(panel, cover->getPositionX() >= cover->getContentSize().width);
}

void ObjectSprite::bookEnded(const TouchContext& context) {
    touchCurrentPoint = context.own;
    lumen::Sprite* cover = partSprites[0];
    const float push = context.own.x - touchStartPoint.x;
    if (!cover || push <= 0.f || isCoverPushed) return;
    ItemSprite* panel = attachedPanel();
    if (push > kPushThreshold * cover->getBoundingBox().size.width) {
        pushBookCover(panel);
        return;
    }
    // A push too short to count slides the cover home in 0.2 s. The panel is marked covered at
    // once, without waiting for the slide to end.
    cover->runAction(lumen::MoveTo::create(0.2f, coverHome));
    setUncovered(panel, false);
}

// --- boxes ---------------------------------------------------------------------------------

void ObjectSprite::box2Began(const TouchContext& context) {
    if (isOpened) return;
    isOpened = true;
    CommonFunction::myEffectPlayWithFile("SE_box.mp3");
    showFrame(frameNames[1]);
    // No comment follows the advertisement, so the comment flag stays down here.
    if (GameStage5* stage = stageAs<GameStage5>(context)) stage->showInterstitialAd();
}

void ObjectSprite::box3Began(const TouchContext& context) {
    if (isOpened) return;
    isOpened = true;
    CommonFunction::myEffectPlayWithFile("SE_box.mp3");
    // The flag and the sound come first, so they apply in every stage, but the picture changes
    // only in stage 1 and only while the item has not been collected.
    if (context.stage != 1 || (attachedItem && attachedItem->isInItemBox)) return;
    showFrame(frameNames[1]);
    if (attachedItem) attachedItem->setVisible(true);
}

// --- plant ---------------------------------------------------------------------------------

void ObjectSprite::plant2Began(const TouchContext& context) {
    GameStage8* stage = stageAs<GameStage8>(context);
    if (!stage) return;
    tapCount += 1;
    if (tapCount == 1) {
        // Decided on the first tap and kept for the second. A panel already owned shows the third
        // frame, and later taps then do nothing.
        holdsItem = !PrivateUserDefault::getIsExistsPanel(8);
        showFrame(holdsItem ? frameNames[1] : frameNames[2]);
    } else if (tapCount == 2 && holdsItem) {
        showFrame("ob_plant_4.png");
        if (stage->panel) stage->showItemPopUp(true, stage->panel);
    }
}

// --- cabinet -------------------------------------------------------------------------------

bool ObjectSprite::cabinetCoverRule(const lumen::Vec2& ownPoint) {
    auto* stage = dynamic_cast<GameStage8*>(getGameStage());
    // Lined up with the covers by index: the first cover hides no item, the second the screwdriver
    // and the third the cucumber. Outside stage 8 all three are null, which setUncovered accepts.
    ItemSprite* revealed[3] = {nullptr, stage ? stage->screwdriverItem : nullptr,
                               stage ? stage->cucumberItem : nullptr};
    for (int i = 0; i < 3; ++i) {
        lumen::Sprite* cover = partSprites[i];
        if (!cover || !cover->getBoundingBox().containsPoint(ownPoint)) continue;
        if (cover->isVisible()) {
            cover->setVisible(false);
            setUncovered(revealed[i], true);
        }
        // The first cover under the point ends the search even if it was taken off earlier, so one
        // touch never removes two overlapping covers.
        break;
    }
    // Tells the caller whether the point lies on the first cover's area, whether or not that cover
    // is still showing.
    return partSprites[0] && partSprites[0]->getBoundingBox().containsPoint(ownPoint);
}

// --- radio, TV stand, TV -------------------------------------------------------------------

void ObjectSprite::radioBegan(const TouchContext& context) {
    if (GameStage8* stage = stageAs<GameStage8>(context))
        stage->showComment("電池が入ってないようだ");
}

void ObjectSprite::tvStandBegan(const TouchContext& context) {
    GameStage9* stage = stageAs<GameStage9>(context);
    if (!stage || !isOpened || !holdsItem) return;
    // Cleared before the pop-up opens, so a second touch cannot hand out the panel again.
    holdsItem = false;
    showFrame(frameNames[1]);
    if (stage->panel) stage->showItemPopUp(true, stage->panel);
}

void ObjectSprite::tvBegan(const TouchContext& context) {
    if (!stageAs<GameStage9>(context) || !isTvReady) return;
    // Locks out touches while the animation runs; the callback at its end restores the first
    // picture and unlocks the TV.
    isTvReady = false;
    runAction(
        lumen::Sequence::create(AnimateCreator::createAnimate(frameFormat.c_str(), 1, 6, 0.6f),
                                lumen::CallFunc::create([this] {
                                    showFrame("ob_tv_1.png");
                                    isTvReady = true;
                                })));
}
