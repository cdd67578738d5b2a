// The result screen's hint pop-ups: the explanation, the hint list and the video prompt.
#include "ColorLayer.h"
#include "Event.h"
#include "Label.h"
#include "Menu.h"
#include "Node.h"
#include "RefCounted.h"
#include "Sprite.h"
#include "Types.h"
#include "core/CommonFunction.h"
#include "core/GameConstants.h"
#include "core/MenuItemSpriteFrame.h"
#include "core/PrivateUserDefault.h"
#include "core/StageManager.h"
#include "platform/NativeInterface.h"
#include "play/HintRules.h"
#include "screens/ClearLayer.h"
#include "screens/ScreenWidgets.h"

using lumen::Vec2;

namespace {

// Builds three pop-ups straight onto the result screen, hides them and switches them by tag range.
// The first hint touch opens the explanation, which leads to the hint list; later touches go to
// the list at once. A row in the list opens the video prompt above it, and a completed video is
// credited to selectedHint, after which the rows are refreshed and the prompt closes, leaving the
// list open. The build methods have to run before the show methods, which find the veils by tag.
const lumen::Color4B kVeil(255, 255, 255, 180);

lumen::Label* blackLabel(const std::string& text, float size, lumen::TextHAlignment align) {
    lumen::Label* label =
        lumen::Label::createWithTTF(text, FONT_FILES[2], size, lumen::Size::ZERO, align);
    if (label) label->setTextColor(lumen::Color4B(0, 0, 0, 255));
    return label;
}

// A missing board yields a default Rect, so callers can go on placing the other nodes without a
// null test.
lumen::Rect boxOf(const lumen::Node* node) { return node ? node->getBoundingBox() : lumen::Rect(); }

}  // namespace

void ClearLayer::buildFirstHintPopUp() {
    if (auto* veil = lumen::ColorLayer::create(kVeil, winSize.width, winSize.height)) {
        veil->setPosition(0.f, 0.f);
        addChild(veil, 23, 23);
    }
    lumen::Sprite* board = lumen::Sprite::createWithSpriteFrameName("pop_bg_1.png");
    if (board) {
        board->setPosition(winCenter);
        addChild(board, 24, 24);
    }
    // Read after the board is placed. The board is a child of this layer, so its box is in the
    // same coordinates as the nodes added next.
    const lumen::Rect box = boxOf(board);
    if (lumen::Sprite* heading = lumen::Sprite::createWithSpriteFrameName("text_first.png")) {
        heading->setAnchorPoint(Vec2(0.5f, 1.f));
        heading->setPosition(box.getMidX(), box.getMaxY() - 15.f);
        addChild(heading, 25, 25);
    }
    if (lumen::Label* text = blackLabel("ヒントは各ステージに3つあり、\nより詳しい内容になっていく"
                                        "ので\n困ったときに使ってみましょう。",
                                        13.f, lumen::TextHAlignment::CENTER)) {
        text->setPosition(box.getMidX(), box.getMidY());
        addChild(text, 26, 26);
    }
    if (MenuItemSpriteFrame* close = ScreenWidgets::greyButton(
            "pop_btn_close.png",
            [this](lumen::RefCounted* sender) { closeFirstHintPopUp(sender); })) {
        close->setAnchorPoint(Vec2(0.5f, 0.f));
        close->setPosition(box.getMidX(), box.getMinY() + 20.f);
        if (lumen::Menu* menu = lumen::Menu::create(close)) {
            // The menu sits at the origin so that the button's position, worked out on the layer,
            // holds unchanged inside it.
            menu->setPosition(0.f, 0.f);
            addChild(menu, 27, 27);
        }
    }
    // Tags 23 to 27 used above have to fall inside this range; a node outside it would stay on
    // screen from the start.
    ScreenWidgets::setTagRangeVisible(this, kFirstHintFirstTag, kFirstHintLastTag, false);
}

void ClearLayer::buildHintListPopUp() {
    if (auto* veil = lumen::ColorLayer::create(kVeil, winSize.width, winSize.height)) {
        veil->setPosition(0.f, 0.f);
        addChild(veil, 28, 28);
    }
    lumen::Sprite* board = lumen::Sprite::createWithSpriteFrameName("pop_bg_2.png");
    if (board) {
        board->setPosition(winCenter);
        addChild(board, 29, 29);
    }
    const lumen::Rect box = boxOf(board);
    lumen::Sprite* heading = lumen::Sprite::createWithSpriteFrameName("text_hint.png");
    if (heading) {
        heading->setAnchorPoint(Vec2(0.5f, 1.f));
        heading->setPosition(box.getMidX(), box.getMaxY() - 15.f);
        addChild(heading, 30, 30);
    }

    // The heading is already placed, since its box is passed along here. Row tags start at 31, and
    // showSecondHintPopUp hides 31 to 39 by number, so the two have to change together.
    const HintRules::Rows rows = HintRules::addRows(
        this, box, boxOf(heading), 31,
        [this](lumen::RefCounted* sender) { hintStepTouched(sender); }, false);
    hintIcons = rows.icons;
    hintButtons = rows.buttons;
    hintLabels = rows.labels;

    hintContentLabel = blackLabel("", 11.f, lumen::TextHAlignment::CENTER);
    if (hintContentLabel) {
        hintContentLabel->setPosition(winCenter);
        addChild(hintContentLabel, kHintContentTag, kHintContentTag);
    }
    if (MenuItemSpriteFrame* close = ScreenWidgets::greyButton(
            "pop_btn_close.png",
            [this](lumen::RefCounted* sender) { closeSecondHintPopUp(sender); })) {
        close->setAnchorPoint(Vec2(0.5f, 0.f));
        close->setPosition(box.getMidX(), box.getMinY() + 20.f);
        if (lumen::Menu* menu = lumen::Menu::create(close)) {
            menu->setPosition(0.f, 0.f);
            addChild(menu, 41, 41);
        }
    }
    ScreenWidgets::setTagRangeVisible(this, kHintListFirstTag, kHintListLastTag, false);
}

void ClearLayer::buildVideoPopUp() {
    if (auto* veil = lumen::ColorLayer::create(kVeil, winSize.width, winSize.height)) {
        veil->setPosition(0.f, 0.f);
        addChild(veil, 42, 42);
    }
    lumen::Sprite* board = lumen::Sprite::createWithSpriteFrameName("pop_bg_1.png");
    if (board) {
        board->setPosition(winCenter);
        addChild(board, 43, 43);
    }
    const lumen::Rect box = boxOf(board);
    if (lumen::Label* text = blackLabel("動画を視聴してヒントを\n解放しますか?\n(動画は10~"
                                        "30秒程度です)\n\n※動画は最後まで視聴してください。",
                                        13.f, lumen::TextHAlignment::CENTER)) {
        text->setAnchorPoint(Vec2(0.5f, 1.f));
        text->setPosition(box.getMidX(), box.getMaxY() - 10.f);
        addChild(text, 45, 45);
    }
    MenuItemSpriteFrame* no = ScreenWidgets::greyButton(
        "pop_btn_no.png", [this](lumen::RefCounted* sender) { closeThirdHintPopUp(sender); });
    MenuItemSpriteFrame* yes = ScreenWidgets::greyButton(
        "pop_btn_yes.png", [this](lumen::RefCounted* sender) { yesTouchedThirdHintPopUp(sender); });
    // If either answer is missing, no menu is added. Alignment spreads the two buttons around the
    // menu's origin, so here the menu takes the board position instead of the buttons.
    if (no && yes) {
        no->setAnchorPoint(Vec2(0.5f, 0.f));
        yes->setAnchorPoint(Vec2(0.5f, 0.f));
        if (lumen::Menu* menu = lumen::Menu::create(no, yes)) {
            menu->alignItemsHorizontallyWithPadding(20.f);
            menu->setPosition(box.getMidX(), box.getMinY() + 20.f);
            addChild(menu, 46, 46);
        }
    }
    // This pop-up has no node at tag 44; the range call skips the gap.
    ScreenWidgets::setTagRangeVisible(this, kVideoFirstTag, kVideoLastTag, false);
}

void ClearLayer::hintTouched(lumen::RefCounted*) {
    onSceneEnter(SceneCode::Play);
    CommonFunction::myEffectPlayWithFile("SE_btn.mp3");
    // The stored value is 0 until the first touch. It is written before the explanation is shown,
    // so leaving without closing the explanation still counts as having seen it.
    if (PrivateUserDefault::getValue("Quendrel_FirstHintTime", 0) != 0) {
        showSecondHintPopUp(true);
    } else {
        PrivateUserDefault::setValue("Quendrel_FirstHintTime", 1);
        showFirstHintPopUp(true);
    }
}

void ClearLayer::showFirstHintPopUp(bool show) {
    // The veil has to be the ColorLayer at the first tag of the range. Its touch barrier is
    // switched together with the pop-up's visibility.
    setSwallowForLayer(dynamic_cast<lumen::ColorLayer*>(getChildByTag(kFirstHintFirstTag)), show);
    ScreenWidgets::setTagRangeVisible(this, kFirstHintFirstTag, kFirstHintLastTag, show);
}

void ClearLayer::showSecondHintPopUp(bool show) {
    setSwallowForLayer(dynamic_cast<lumen::ColorLayer*>(getChildByTag(kHintListFirstTag)), show);
    // Refreshed before the range is shown, so the rows appear in their present state.
    updateHintState();
    ScreenWidgets::setTagRangeVisible(this, kHintListFirstTag, kHintListLastTag, show);
    // Has to come after the whole range is shown, which would bring the rows back. Without hints,
    // tags 28 to 30 and the close menu at 41 stay visible.
    if (show && !HintRules::stageHasHints(StageManager::currentStage())) {
        ScreenWidgets::setTagRangeVisible(this, 31, 39, false);
    }
}

void ClearLayer::showThirdHintPopUp(bool show) {
    setSwallowForLayer(dynamic_cast<lumen::ColorLayer*>(getChildByTag(kVideoFirstTag)), show);
    ScreenWidgets::setTagRangeVisible(this, kVideoFirstTag, kVideoLastTag, show);
}

// The explanation leads on to the list, so the scene code stays at Play until
// closeSecondHintPopUp.
void ClearLayer::closeFirstHintPopUp(lumen::RefCounted*) {
    CommonFunction::myEffectPlayWithFile("SE_btn.mp3");
    showFirstHintPopUp(false);
    showSecondHintPopUp(true);
}

void ClearLayer::closeSecondHintPopUp(lumen::RefCounted*) {
    onSceneEnter(SceneCode::ResultAtRest);
    CommonFunction::myEffectPlayWithFile("SE_btn.mp3");
    showSecondHintPopUp(false);
}

void ClearLayer::hintStepTouched(lumen::RefCounted* sender) {
    CommonFunction::myEffectPlayWithFile("SE_choice.mp3");
    auto* node = dynamic_cast<lumen::Node*>(sender);
    // The row's tag marks the chosen hint until the video ends. A sender that is not a node gives
    // 0, the value closeThirdHintPopUp also resets to.
    selectedHint = node ? node->getTag() : 0;
    showThirdHintPopUp(true);
}

void ClearLayer::closeThirdHintPopUp(lumen::RefCounted*) {
    CommonFunction::myEffectPlayWithFile("SE_choice.mp3");
    selectedHint = 0;
    showThirdHintPopUp(false);
}

// selectedHint is left alone here because rewardVideoComplete reads it later; the prompt too stays
// open until then, or until No is touched.
void ClearLayer::yesTouchedThirdHintPopUp(lumen::RefCounted*) {
    CommonFunction::myEffectPlayWithFile("SE_choice.mp3");
    HintRules::startVideo();
}

bool ClearLayer::showVideoAd() { return HintRules::showVideoAd(); }

void ClearLayer::rewardVideoComplete(lumen::CustomEvent*) {
    // The credit comes first, so the refresh after it can pick up what changed.
    HintRules::videoCompleted(selectedHint);
    updateHintState();
    showThirdHintPopUp(false);
}

void ClearLayer::updateHintState() {
    HintRules::updateHintState(StageManager::currentStage(), hintIcons, hintButtons, hintLabels,
                               hintContentLabel);
}

void ClearLayer::setHintContent(lumen::Label* label, const std::string& text) {
    HintRules::setHintContent(label, text, StageManager::currentStage());
}
