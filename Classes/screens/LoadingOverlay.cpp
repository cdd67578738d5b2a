/*
 * Keeps no state of its own: build puts the nodes on the caller's screen and hands back the gauge
 * segments, the Next button and the icon, which the caller stores and passes to playLoadingAnim.
 * build leaves the nodes visible, so a setShown call with false has to follow, as in SelectLayer.
 * Showing and animating are separate calls, and the animation ends in loadingFinished, which makes
 * Next usable. The pointers handed back do not own the nodes.
 */
#include "screens/LoadingOverlay.h"

#include "Animation.h"
#include "ColorLayer.h"
#include "Director.h"
#include "InstantActions.h"
#include "IntervalActions.h"
#include "Label.h"
#include "Layer.h"
#include "Menu.h"
#include "MenuItem.h"
#include "Node.h"
#include "Sprite.h"
#include "Types.h"
#include "Utils/RandomHelper.h"
#include "core/AnimateCreator.h"
#include "core/GameConstants.h"
#include "core/GameViewHelper.h"
#include "core/MenuItemSpriteFrame.h"
#include "play/TouchBarrier.h"
#include "screens/ScreenWidgets.h"

using lumen::Vec2;

void LoadingOverlay::build(lumen::Node* screen, int firstTag, float nextLift,
                           const lumen::MenuCallback& onNext,
                           std::vector<lumen::Sprite*>& gaugeSegments,
                           MenuItemSpriteFrame*& nextButton, lumen::Sprite*& loadingIcon) {
    const lumen::Size win = lumen::Director::getInstance()->getWinSize();
    if (auto* veil =
            lumen::ColorLayer::create(lumen::Color4B(0, 0, 0, 180), win.width, win.height)) {
        veil->setPosition(0.f, 0.f);
        screen->addChild(veil, firstTag, firstTag);
    }

    lumen::Label* caption = lumen::Label::createWithTTF("ステージ読み込み中", FONT_FILES[2], 15.f);
    const lumen::Size text = caption ? caption->getContentSize() : lumen::Size();
    // A 140 x 18 caption gives a 170 x 28 box; in a 480-point-high window its bottom is at 441.6 -
    // 28 = 413.6 and the caption is centred at 427.6.
    const lumen::Size boxSize(text.width + 30.f, text.height + 10.f);
    // Layers are placed by their bottom-left corner: anchor (0.5, 1) at (0.5W, 0.92H).
    const float boxBottom = 0.92f * win.height - boxSize.height;
    if (auto* box = lumen::ColorLayer::create(lumen::Color4B(0, 0, 0, 255), boxSize.width,
                                              boxSize.height)) {
        box->setPosition(0.5f * win.width - boxSize.width / 2.f, boxBottom);
        screen->addChild(box, firstTag + 1, firstTag + 1);
    }
    if (caption) {
        caption->setPosition(0.5f * win.width, boxBottom + boxSize.height / 2.f);
        screen->addChild(caption, firstTag + 2, firstTag + 2);
    }

    // Drops pointers from an earlier build, which would otherwise be lit along with the new ones.
    gaugeSegments.clear();
    lumen::Sprite* first = lumen::Sprite::createWithSpriteFrameName("loading_gauge_off.png");
    const lumen::Size segment = first ? first->getBoundingBox().size : lumen::Size();
    const float gaugeBottom = boxBottom - 10.f - segment.height;
    if (lumen::Layer* gauge = lumen::Layer::create()) {
        // The 40 is eight gaps of 5 points, one after each segment, so it has to follow
        // kSegmentCount. Segments 20 wide give a 200-point gauge with pieces at 0, 25 and so on to
        // 175.
        const float width = kSegmentCount * segment.width + 40.f;
        gauge->setContentSize(lumen::Size(width, segment.height));
        gauge->setPosition(0.5f * win.width - width / 2.f, gaugeBottom);
        for (int k = 0; k < kSegmentCount; ++k) {
            lumen::Sprite* piece =
                k == 0 ? first : lumen::Sprite::createWithSpriteFrameName("loading_gauge_off.png");
            // A missing piece leaves a hole in the row and is not stored, so gaugeSegments can be
            // shorter than eight.
            if (!piece) continue;
            piece->setAnchorPoint(Vec2(0.f, 0.5f));
            piece->setPosition(k * (segment.width + 5.f), segment.height / 2.f);
            gauge->addChild(piece);
            gaugeSegments.push_back(piece);
        }
        screen->addChild(gauge, firstTag + 3, firstTag + 3);
    }

    loadingIcon = lumen::Sprite::createWithSpriteFrameName("loading_icon_1.png");
    if (loadingIcon) {
        loadingIcon->setAnchorPoint(Vec2(0.5f, 1.f));
        loadingIcon->setPosition(0.5f * win.width, gaugeBottom - 15.f);
        if (lumen::Animate* animate =
                AnimateCreator::createAnimate("loading_icon_%d.png", 1, 2, 0.2f)) {
            loadingIcon->runAction(lumen::RepeatForever::create(animate));
        }
        screen->addChild(loadingIcon, firstTag + 4, firstTag + 4);
    }

    nextButton = ScreenWidgets::greyButton("loading_btn_next.png", onNext);
    if (nextButton) {
        nextButton->setAnchorPoint(Vec2(0.5f, 0.f));
        nextButton->setPosition(0.5f * win.width, GameViewHelper::getAdHeight() + nextLift);
        // Starts disabled and grey; loadingFinished undoes both.
        nextButton->setEnabled(false);
        nextButton->setColor(ScreenWidgets::kGrey);
        if (lumen::Menu* menu = lumen::Menu::create(nextButton)) {
            menu->setPosition(0.f, 0.f);
            screen->addChild(menu, firstTag + 5, firstTag + 5);
        }
    }
}

void LoadingOverlay::setShown(lumen::Node* screen, int firstTag, bool show) {
    // The veil has to stay the node at firstTag, as the cast gives null for another type. With
    // firstTag 50 the range is 50 to 55.
    TouchBarrier::set(dynamic_cast<lumen::ColorLayer*>(screen->getChildByTag(firstTag)), show);
    ScreenWidgets::setTagRangeVisible(screen, firstTag, firstTag + kNodeCount - 1, show);
}

float LoadingOverlay::drawStep() {
    static const float kSteps[4] = {0.5f, 0.65f, 0.75f, 0.85f};
    // The bounds have to follow the table's size: 0 to 3 for four entries.
    return kSteps[RandomHelper::getRandInt(0, 3)];
}

void LoadingOverlay::playLoadingAnim(lumen::Node* screen,
                                     const std::vector<lumen::Sprite*>& gaugeSegments,
                                     MenuItemSpriteFrame* nextButton, lumen::Sprite* loadingIcon) {
    // Drawn once per run, so the gauge fills evenly: at 0.65 s the segments light at 0, 0.65 and
    // so on to 4.55 s. The four steps give runs of 3.5 to 5.95 s. A newly built overlay is
    // expected, as nothing here switches segments back off or disables Next again.
    const float step = drawStep();
    for (size_t k = 0; k < gaugeSegments.size(); ++k) {
        lumen::Sprite* segment = gaugeSegments[k];
        screen->runAction(lumen::Sequence::create(
            lumen::DelayTime::create(static_cast<float>(k) * step),
            lumen::CallFunc::create([segment] { lightGaugeSegment(segment); })));
    }
    // Timed from kSegmentCount and not from the vector, so Next becomes usable at the same moment
    // even if segments are missing.
    screen->runAction(lumen::Sequence::create(lumen::DelayTime::create((kSegmentCount - 1) * step),
                                              lumen::CallFunc::create([nextButton, loadingIcon] {
                                                  loadingFinished(nextButton, loadingIcon);
                                              })));
}

void LoadingOverlay::lightGaugeSegment(lumen::Sprite* segment) {
    if (segment) segment->setSpriteFrame("loading_gauge_on.png");
}

void LoadingOverlay::loadingFinished(MenuItemSpriteFrame* nextButton, lumen::Sprite* loadingIcon) {
    if (nextButton) {
        nextButton->setEnabled(true);
        nextButton->setColor(lumen::Color3B::WHITE);
    }
    if (loadingIcon) loadingIcon->setVisible(false);
}
