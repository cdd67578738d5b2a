/*
 * Runs one play of a stage: it builds the HUD and four hidden pop-ups, adds the GameLayer that
 * holds the stage, and leads to the result, stage select or title screen. Pop-up pieces are direct
 * children of the scene, shown and hidden by ranges of tags, so a piece's tag decides which pop-up
 * it belongs to. Opening the menu or a hint pop-up schedules a short delayed pause of the
 * director, and the ways out have to cancel that pause and resume. A stage reports its end through
 * GameLayer to gameEnd, which plays the closing animation and then calls gameClear to change
 * scenes. Hint state and the video belong to HintRules, sharing to ShareChain.
 */
#include "play/GameScene.h"

#include <algorithm>
#include <cstdio>

#include "ColorLayer.h"
#include "Director.h"
#include "Event.h"
#include "EventHub.h"
#include "EventListener.h"
#include "FadeTransition.h"
#include "InstantActions.h"
#include "IntervalActions.h"
#include "Label.h"
#include "Menu.h"
#include "MenuItem.h"
#include "Node.h"
#include "RefCounted.h"
#include "RenderTexture.h"
#include "Scene.h"
#include "Sprite.h"
#include "Trace.h"
#include "Types.h"
#include "core/CommonFunction.h"
#include "core/GameConstants.h"
#include "core/GameViewHelper.h"
#include "core/InitFailure.h"
#include "core/MenuItemSpriteFrame.h"
#include "core/ModalLayer.h"
#include "core/PrivateUserDefault.h"
#include "core/SoundManager.h"
#include "core/StageManager.h"
#include "platform/NativeInterface.h"
#include "play/GameLayer.h"
#include "play/HelpLayer.h"
#include "play/HintRules.h"
#include "play/InputLayer.h"
#include "play/PauseLayer.h"
#include "play/ShareChain.h"
#include "play/StageUnlockRule.h"
#include "play/TouchBarrier.h"
#include "screens/ClearLayer.h"
#include "screens/SelectLayer.h"
#include "screens/TitleLayer.h"

using lumen::Color3B;
using lumen::Color4B;
using lumen::Director;
using lumen::Vec2;

namespace {

const Color4B kBlackText(0, 0, 0, 255);
const Color4B kVeil(255, 255, 255, 180);
constexpr int kNativeAdStage = 3;

lumen::Vec2 winSize() {
    const lumen::Size size = Director::getInstance()->getWinSize();
    return {size.width, size.height};
}

// A button with the same frame for both images and the grey pressed tint.
MenuItemSpriteFrame* greyButton(const std::string& frame, const lumen::MenuCallback& callback) {
    MenuItemSpriteFrame* button = MenuItemSpriteFrame::create(frame, frame, callback);
    if (button) button->setSelectedColor(lumen::Color3B::GRAY);
    return button;
}

// Returns null when the sprite can't be made; callers pass the result through boxOf, so the layout
// still goes on. The tag is also the drawing order.
lumen::Sprite* addSprite(lumen::Node* parent, const std::string& frame, const Vec2& position,
                         int tag) {
    lumen::Sprite* sprite = lumen::Sprite::createWithSpriteFrameName(frame);
    if (!sprite) return nullptr;
    sprite->setPosition(position);
    parent->addChild(sprite, tag, tag);
    return sprite;
}

lumen::Label* japaneseLabel(const std::string& text, float size, lumen::TextHAlignment align) {
    lumen::Label* label = lumen::Label::createWithTTF(text, FONT_FILES[2], size, lumen::Size::ZERO,
                                                      align, lumen::TextVAlignment::TOP);
    if (label) label->setTextColor(kBlackText);
    return label;
}

// A missing node counts as an empty box at the origin, which spares the layout code its null
// checks.
lumen::Rect boxOf(const lumen::Node* node) { return node ? node->getBoundingBox() : lumen::Rect(); }

// A pop-up's heading, hanging 15 points below the top of its board.
lumen::Sprite* addHeading(lumen::Node* parent, const std::string& frame, const lumen::Rect& board,
                          int tag) {
    lumen::Sprite* heading = lumen::Sprite::createWithSpriteFrameName(frame);
    if (!heading) return nullptr;
    // Anchored at its top centre, so the position names the top edge: with the board's top at 400
    // the heading starts at 385 and grows downwards.
    heading->setAnchorPoint(Vec2(0.5f, 1.f));
    heading->setPosition(board.getMidX(), board.getMaxY() - 15.f);
    parent->addChild(heading, tag, tag);
    return heading;
}

// The white veil under a pop-up, over the whole window.
void addVeil(lumen::Node* parent, int tag) {
    const Vec2 win = winSize();
    if (auto* veil = lumen::ColorLayer::create(kVeil, win.x, win.y)) {
        veil->setPosition(0.f, 0.f);
        parent->addChild(veil, tag, tag);
    }
}

// A pop-up's close button standing 20 points above the bottom of its board, alone in a menu.
void addCloseMenu(lumen::Node* parent, const lumen::Rect& board, int tag,
                  const lumen::MenuCallback& callback) {
    MenuItemSpriteFrame* close = greyButton("pop_btn_close.png", callback);
    if (!close) {
        InitFailure::report(__PRETTY_FUNCTION__, "close");
        return;
    }
    // Anchored at its bottom centre, so the 20 points are measured to the button's lower edge.
    close->setAnchorPoint(Vec2(0.5f, 0.f));
    close->setPosition(board.getMidX(), board.getMinY() + 20.f);
    if (lumen::Menu* menu = lumen::Menu::create(close)) {
        // With the menu at the origin, the button's position can be given in the parent's
        // coordinates.
        menu->setPosition(0.f, 0.f);
        parent->addChild(menu, tag, tag);
    }
}

}  // namespace

// --- construction and life cycle ----------------------------------------------------------------

GameScene* GameScene::sceneWithGameMode(GameMode mode) { return createWithGameMode(mode); }

GameScene* GameScene::createWithGameMode(GameMode mode) {
    auto* scene = new GameScene();
    return lumen::finishCreate(scene, scene->initWithGameMode(mode));
}

// Resets the state, builds the whole screen and starts the play in one go. The pop-ups are made
// here once and hidden; later calls only change their visibility.
bool GameScene::initWithGameMode(GameMode mode) {
    if (!lumen::Scene::init()) return false;
    gameMode = mode;
    score = 0;
    isGameStart = false;
    isGameOverTMP = false;
    isGameOver = false;
    selectedHint = 0;
    isItemPopUpOpen = false;
    isShowComment = false;

    buildHud();
    buildMenuPopUp();
    buildFirstHintPopUp();
    buildHintListPopUp();
    buildVideoPopUp();

    // Has to be added before gameStart below, which finds the layer by its tag and starts it.
    if (GameLayer* host = GameLayer::create()) addChild(host, kGameLayerTag, kGameLayerTag);

    // Shown on the first play only: a missing value counts as true, and false is stored right
    // away, even if the help layer couldn't be created.
    if (PrivateUserDefault::getValue("is_show_help", true)) {
        if (HelpLayer* help = HelpLayer::create(nullptr)) {
            help->setPosition(0.f, 0.f);
            addChild(help, 100);
        }
        PrivateUserDefault::setValue("is_show_help", false);
    }

    gameStart();
    return true;
}

void GameScene::buildHud() {
    const Vec2 win = winSize();
    const Vec2 ratio = GameViewHelper::scaleRatio();
    // One factor for both axes keeps the pictures in proportion, and the smaller one keeps them
    // from growing past the tighter axis: ratios of 1.2 and 1.1 give 1.1.
    const float s = (ratio.x == 1.f && ratio.y == 1.f) ? 1.f : std::min(ratio.x, ratio.y);

    if (lumen::Sprite* back = lumen::Sprite::createWithSpriteFrameName("common_back.png")) {
        // The background, unlike the HUD pieces, is scaled separately on each axis.
        const Vec2 bg = GameViewHelper::getBGScaleRate();
        back->setScale(bg.x, bg.y);
        back->setPosition(win.x / 2.f, win.y / 2.f);
        addChild(back, kBackgroundTag, kBackgroundTag);
    }

    lumen::Sprite* frame = lumen::Sprite::createWithSpriteFrameName("common_stage_frame.png");
    if (frame) {
        frame->setScale(s);
        // Anchored at the top left corner, which therefore sits 10 points from the left edge and 5
        // below the top.
        frame->setAnchorPoint(Vec2(0.f, 1.f));
        frame->setPosition(10.f, win.y - 5.f);
        addChild(frame, kStageFrameTag, kStageFrameTag);
    }

    char title[32];
    // Pads to two digits: stage 3 reads "STAGE 03" and stage 10 "STAGE 10".
    std::snprintf(title, sizeof title, "STAGE %02d", StageManager::currentStage());
    if (lumen::Label* label = lumen::Label::createWithTTF(title, FONT_FILES[3], 12.f)) {
        label->setScale(s);
        const lumen::Rect box = boxOf(frame);
        label->setPosition(box.getMidX(), box.getMidY());
        addChild(label, kStageTitleTag, kStageTitleTag);
    }

    MenuItemSpriteFrame* hint = greyButton(
        "common_btn_hint.png", [this](lumen::RefCounted* sender) { hintTouched(sender); });
    MenuItemSpriteFrame* menu = greyButton(
        "common_btn_menu.png", [this](lumen::RefCounted* sender) { menuTouched(sender); });
    if (!hint || !menu) {
        InitFailure::report(__PRETTY_FUNCTION__, "hint, menu");
        return;
    }
    hint->setScale(s);
    menu->setScale(s);
    topMenu = lumen::Menu::create(hint, menu);
    if (!topMenu) {
        InitFailure::report(__PRETTY_FUNCTION__, "topMenu");
        return;
    }
    topMenu->alignItemsHorizontallyWithPadding(15.f * s);
    // Measured after setScale, so the size already includes s.
    const lumen::Rect hintBox = hint->getBoundingBox();
    // Places the middle of the row so that its right edge ends 10 points from the window's edge,
    // given two buttons of equal width. With s = 1, a window 320 wide and buttons 60 wide, x is
    // 320 - 10 - 7.5 - 60 = 242.5; the right button then runs from 250 to 310.
    topMenu->setPosition(win.x - 10.f - 7.5f * s - hintBox.size.width,
                         win.y - 5.f - hintBox.size.height / 2.f);
    addChild(topMenu, kTopMenuTag, kTopMenuTag);
}

// Each piece needs a tag between kMenuPopUpFirstTag and kMenuPopUpLastTag, because showPopUp
// reaches the pieces by walking that range. A piece with a tag outside it would stay on screen
// during play.
void GameScene::buildMenuPopUp() {
    const Vec2 win = winSize();
    addVeil(this, kMenuPopUpFirstTag);
    lumen::Sprite* board = addSprite(this, "pop_bg_2.png", Vec2(win.x / 2.f, win.y / 2.f), 17);
    const lumen::Rect boardBox = boxOf(board);
    const lumen::Sprite* title = addHeading(this, "text_menu.png", boardBox, 18);

    // Takes the handler as a member pointer so that the four buttons share one setup. The bottom
    // anchor makes a row's y the lower edge of its buttons.
    auto bottomButton = [this](const std::string& frame,
                               void (GameScene::*handler)(lumen::RefCounted*)) {
        MenuItemSpriteFrame* button = greyButton(
            frame, [this, handler](lumen::RefCounted* sender) { (this->*handler)(sender); });
        if (button) button->setAnchorPoint(Vec2(0.5f, 0.f));
        return button;
    };
    MenuItemSpriteFrame* replay = bottomButton("menu_btn_replay.png", &GameScene::resetGame);
    MenuItemSpriteFrame* select =
        bottomButton("result_btn_select.png", &GameScene::goToStageSelect);
    MenuItemSpriteFrame* help = bottomButton("popup_btn_help.png", &GameScene::helpTouched);
    MenuItemSpriteFrame* share = bottomButton("popup_btn_share.png", &GameScene::twitterTouched);

    const float th = boxOf(title).size.height;
    const float rh = boxOf(replay).size.height;
    const float hh = boxOf(help).size.height;
    // Leaves 15 points between heading and buttons, as the heading itself hangs 15 below the
    // board's top. With the top at 400, a heading 40 high and buttons 50 high, the row stands at
    // 280 and reaches 330, while the heading ends at 345.
    const float firstRowY = boardBox.getMaxY() - th - rh - 30.f;
    // A row appears only if both of its buttons exist; one missing image takes its neighbour away
    // too.
    if (replay && select) {
        if (lumen::Menu* row = lumen::Menu::create(replay, select)) {
            row->alignItemsHorizontallyWithPadding(20.f);
            row->setPosition(win.x / 2.f, firstRowY);
            addChild(row, 19, 19);
        }
    }
    if (help && share) {
        if (lumen::Menu* row = lumen::Menu::create(help, share)) {
            row->alignItemsHorizontallyWithPadding(20.f);
            // The second row's upper edge lies 25 points below the first row's lower edge: from
            // 280, with buttons 50 high, it stands at 205 and reaches 255.
            row->setPosition(win.x / 2.f, firstRowY - hh - 25.f);
            addChild(row, 20, 20);
        }
    }
    addCloseMenu(this, boardBox, kMenuPopUpLastTag,
                 [this](lumen::RefCounted* sender) { closePopUp(sender); });
    setTagRangeVisible(kMenuPopUpFirstTag, kMenuPopUpLastTag, false);
}

void GameScene::buildFirstHintPopUp() {
    const Vec2 win = winSize();
    addVeil(this, kFirstHintFirstTag);
    const lumen::Rect board =
        boxOf(addSprite(this, "pop_bg_1.png", Vec2(win.x / 2.f, win.y / 2.f), 23));
    addHeading(this, "text_first.png", board, 24);
    if (lumen::Label* text = japaneseLabel("ヒントは各ステージに3つあり、\nより詳しい内容になってい"
                                           "くので\n困ったときに使ってみましょう。",
                                           13.f, lumen::TextHAlignment::CENTER)) {
        text->setPosition(board.getMidX(), board.getMidY());
        addChild(text, 25, 25);
    }
    addCloseMenu(this, board, kFirstHintLastTag,
                 [this](lumen::RefCounted* sender) { closeFirstHintPopUp(sender); });
    setTagRangeVisible(kFirstHintFirstTag, kFirstHintLastTag, false);
}

void GameScene::buildHintListPopUp() {
    const Vec2 win = winSize();
    addVeil(this, kHintListFirstTag);
    const lumen::Rect board =
        boxOf(addSprite(this, "pop_bg_2.png", Vec2(win.x / 2.f, win.y / 2.f), 28));
    const lumen::Sprite* heading = addHeading(this, "text_hint.png", board, 29);

    // The rows take tags from 30 on. showSecondHintPopUp relies on this when it hides 30 to 38,
    // and hintStepTouched reads the tapped row from its sender's tag.
    const HintRules::Rows rows = HintRules::addRows(
        this, board, boxOf(heading), 30,
        [this](lumen::RefCounted* sender) { hintStepTouched(sender); }, true);
    // Kept so that updateHintState can refresh the rows without building them again.
    hintIcons = rows.icons;
    hintButtons = rows.buttons;
    hintLabels = rows.labels;

    // Created empty; updateHintState passes it to HintRules for its text.
    hintContentLabel = japaneseLabel("", 11.f, lumen::TextHAlignment::CENTER);
    if (hintContentLabel) {
        hintContentLabel->setPosition(win.x / 2.f, win.y / 2.f);
        addChild(hintContentLabel, kHintContentTag, kHintContentTag);
    }
    addCloseMenu(this, board, kHintListLastTag,
                 [this](lumen::RefCounted* sender) { closeSecondHintPopUp(sender); });
    setTagRangeVisible(kHintListFirstTag, kHintListLastTag, false);
}

// Lies over the hint list and asks before a video. It has no close button: No goes back to the
// list, Yes starts the video.
void GameScene::buildVideoPopUp() {
    const Vec2 win = winSize();
    addVeil(this, kVideoFirstTag);
    const lumen::Rect board =
        boxOf(addSprite(this, "pop_bg_1.png", Vec2(win.x / 2.f, win.y / 2.f), 42));
    if (lumen::Label* text = japaneseLabel("動画を視聴してヒントを\n解放しますか?\n(動画は10~"
                                           "30秒程度です)\n\n※動画は最後まで視聴してください。",
                                           13.f, lumen::TextHAlignment::CENTER)) {
        text->setAnchorPoint(Vec2(0.5f, 1.f));
        text->setPosition(board.getMidX(), board.getMaxY() - 10.f);
        addChild(text, 44, 44);
    }
    MenuItemSpriteFrame* no = greyButton(
        "pop_btn_no.png", [this](lumen::RefCounted* sender) { closeThirdHintPopUp(sender); });
    MenuItemSpriteFrame* yes = greyButton(
        "pop_btn_yes.png", [this](lumen::RefCounted* sender) { yesTouchedThirdHintPopUp(sender); });
    if (no && yes) {
        no->setAnchorPoint(Vec2(0.5f, 0.f));
        yes->setAnchorPoint(Vec2(0.5f, 0.f));
        if (lumen::Menu* menu = lumen::Menu::create(no, yes)) {
            menu->alignItemsHorizontallyWithPadding(20.f);
            menu->setPosition(board.getMidX(), board.getMinY() + 20.f);
            addChild(menu, 45, 45);
        }
    }
    setTagRangeVisible(kVideoFirstTag, kVideoLastTag, false);
}

void GameScene::onEnter() {
    lumen::Scene::onEnter();
    onSceneEnter(SceneCode::Play);
    SoundManager::getInstance()->resumeBackgroundMusic();
    // Without this listener the answer that dispatchVideoCompleted posts would find no one here.
    // The callback holds a bare this, so the listener is registered on the scene's own node.
    lumen::CustomEventListener* listener = lumen::CustomEventListener::create(
        "Video_Completed", [this](lumen::CustomEvent* event) { rewardVideoComplete(event); });
    if (listener)
        Director::getInstance()->getEventHub()->addListenerWithSceneGraphPriority(listener, this);
}

// The clean-up runs here and again in onExit. Repeating it changes nothing when no pause is
// pending, and the second run catches a pause scheduled in between.
void GameScene::onExitStarted() {
    leaveScene();
    lumen::Scene::onExitStarted();
}

void GameScene::onExit() {
    leaveScene();
    lumen::Scene::onExit();
}

void GameScene::leaveScene() {
    // A pause still pending would freeze the next screen; the menu pop-up goes with the scene.
    cancelPendingPause();
    StageManager::getInstance()->setisHasMainPopUp(false);
}

// The base class update is held back before the start and once the stage has ended.
void GameScene::update(float dt) {
    if (getIsGameOver() || !getIsGameStart()) return;
    lumen::Scene::update(dt);
}

void GameScene::clockUpdate(float) {
    if (getIsGameOver()) return;
}

GameLayer* GameScene::getGameLayer() const {
    return dynamic_cast<GameLayer*>(getChildByTag(kGameLayerTag));
}

// Removes whatever gameTapStart put up, which may be nothing, then starts the scene's and the
// stage's updates. Until isGameStart is set at the end, addScore ignores points.
void GameScene::gameStart() {
    for (int tag : {kStartSignTag, kStartHelpTag, kStartDimmerTag}) {
        if (lumen::Node* node = getChildByTag(tag)) node->removeFromParentAndCleanup(true);
    }
    scheduleUpdate();
    // The key has to match the one gameClear passes to unschedule.
    schedule([this](float dt) { clockUpdate(dt); }, 1.f / 60.f, "clockUpdate");
    if (GameLayer* host = getGameLayer()) host->gameStart();
    isGameStart = true;
}

// --- shared pop-up helpers ----------------------------------------------------------------------

void GameScene::setTagRangeVisible(int firstTag, int lastTag, bool visible) {
    for (int tag = firstTag; tag <= lastTag; ++tag) {
        if (lumen::Node* node = getChildByTag(tag)) node->setVisible(visible);
    }
}

lumen::ColorLayer* GameScene::colorLayerByTag(int tag) const {
    return dynamic_cast<lumen::ColorLayer*>(getChildByTag(tag));
}

// Pauses 0.1 s later through an action of this scene, since pausing at once would cut off the
// button sound the callers have just started. Any earlier pending pause is dropped first, so at
// most one is waiting, and its tag lets cancelPendingPause find it.
void GameScene::schedulePendingPause() {
    stopActionByTag(kPendingPauseTag);
    lumen::Sequence* pause = lumen::Sequence::create(
        lumen::DelayTime::create(0.1f), lumen::CallFunc::create([] { pauseBehindPopUp(); }));
    pause->setTag(kPendingPauseTag);
    runAction(pause);
}

void GameScene::pauseBehindPopUp() {
    SoundManager::getInstance()->pauseAllSound();
    Director::getInstance()->pause();
}

void GameScene::cancelPendingPause() { stopActionByTag(kPendingPauseTag); }

// True only during the 0.1 s of waiting; once the pause has happened, the action is gone and this
// is false again.
bool GameScene::isPausePending() const { return getActionByTag(kPendingPauseTag) != nullptr; }

// Applies to stage 3 alone, and only while StageManager has the native ad marked as displayed.
void GameScene::showNativeAdAgainIfNeeded() {
    if (StageManager::getInstance()->getisNativeAdDisplay() &&
        StageManager::currentStage() == kNativeAdStage) {
        showNativeRectWithCount(true, -1);
    }
}

void GameScene::setSwallowForLayer(lumen::ColorLayer* layer, bool swallow) {
    TouchBarrier::set(layer, swallow);
}

// --- end of a stage -----------------------------------------------------------------------------

void GameScene::gameEnd(bool cleared, std::string text) {
    // The first result counts: later calls, even with the opposite result, change nothing.
    if (getIsGameOver()) return;
    isGameOver = true;
    isClear = cleared;
    exContent = text;
    lumen::Trace::emit("end",
                       std::string("cleared=") + (cleared ? "1" : "0") + " text=\"" + text + "\"");

    // The end sequence must run even when a pop-up was about to pause, or had paused, the game.
    cancelPendingPause();
    if (Director::getInstance()->isPaused()) Director::getInstance()->resume();

    const Vec2 win = winSize();
    const Vec2 signSpot(0.5f * win.x, 0.785f * win.y);
    // Timing of the closing animation. Cleared (e = 0): the sign grows for 1.0 s, the stamp lands
    // at 1.65 s and gameClear runs at 1.75 s. Failed (e = 1.2): the sign waits 0.7 s and falls
    // until 1.7 s, the stamp lands at 2.85 s and gameClear runs at 2.95 s. Change d or e and the
    // stamp and the scene change move together, but the 0.7 s wait is separate.
    const float d = 1.0f;
    float e = 0.f;

    if (ModalLayer* blocker = ModalLayer::create()) {
        blocker->setPosition(0.f, 0.f);
        // Order 1000 puts it above the signs, the stamp and the curtain, which use 100.
        addChild(blocker, 1000);
    }

    if (cleared) {
        if (lumen::Sprite* sign = lumen::Sprite::createWithSpriteFrameName("animation_ok.png")) {
            sign->setPosition(signSpot);
            sign->setScale(0.f);
            addChild(sign, 100);
            sign->runAction(lumen::ScaleTo::create(d, 1.f));
        }
    } else {
        if (lumen::Sprite* sign = lumen::Sprite::createWithSpriteFrameName("animation_ng.png")) {
            // Starts above the window and falls into place: in a window 480 high, from 720 down to
            // 376.8.
            sign->setPosition(0.5f * win.x, 1.5f * win.y);
            addChild(sign, 100);
            sign->runAction(lumen::Sequence::create(lumen::DelayTime::create(0.7f),
                                                    lumen::MoveTo::create(d, signSpot)));
        }
        e = 1.2f;
    }

    if (lumen::Sprite* stamp = lumen::Sprite::create("main_mark.png")) {
        // Starts hugely enlarged and shrinks to 0.75, as if pressed onto the screen.
        stamp->setScale(150.f);
        stamp->setPosition(signSpot);
        addChild(stamp, 100);
        stamp->runAction(lumen::Sequence::create(
            lumen::DelayTime::create(d + e), lumen::ScaleTo::create(0.65f, 0.75f),
            lumen::CallFunc::create([this, win] {
                // Covers the window about 0.1 s before gameClear, so the change of scene happens
                // behind a plain colour.
                if (auto* curtain =
                        lumen::ColorLayer::create(Color4B(41, 41, 41, 255), win.x, win.y)) {
                    curtain->setPosition(0.f, 0.f);
                    addChild(curtain, 100);
                }
            })));
    }

    SoundManager::getInstance()->stopBackgroundMusic();
    CommonFunction::myEffectPlayWithFile(cleared ? "SE_door_1.mp3" : "SE_gameover.mp3");

    // An action of this scene, so the callback and its bare this can't outlive the scene.
    runAction(lumen::Sequence::create(lumen::DelayTime::create(d + 0.75f + e),
                                      lumen::CallFunc::create([this] { gameClear(); })));
}

void GameScene::gameClear() {
    SoundManager::getInstance()->stopAllSound();
    unschedule("clockUpdate");
    unscheduleUpdate();
    isGameOver = true;
    // The unlock rule is applied before the result scene is built, so that scene starts from the
    // updated progress.
    applyUnlockRule(StageManager::currentStage(), isClear);
    if (lumen::Scene* result = ClearLayer::sceneWithResult(getisClear(), getexContent())) {
        Director::getInstance()->replaceScene(result);
    }
}

void GameScene::applyUnlockRule(int current, bool cleared) {
    StageUnlockRule::apply(current, cleared);
}

// --- menu pop-up and sharing --------------------------------------------------------------------

void GameScene::menuTouched(lumen::RefCounted*) {
    // The end sequence must not be paused by a pop-up, so the button is dead once the stage has
    // ended. hintTouched has the same guard.
    if (isGameOverTMP || isGameOver) return;
    CommonFunction::myEffectPlayWithFile("SE_btn.mp3");
    onSceneEnter(SceneCode::Play);
    showPopUp(true);
}

// Opening schedules the pause; closing cancels it first, because a pop-up closed within 0.1 s
// would otherwise leave the game paused with nothing on screen to resume it.
void GameScene::showPopUp(bool visible) {
    setSwallowForLayer(colorLayerByTag(kMenuPopUpFirstTag), visible);
    StageManager::getInstance()->setisHasMainPopUp(visible);
    if (visible) {
        schedulePendingPause();
    } else {
        cancelPendingPause();
        SoundManager::getInstance()->resumeAllSound();
        Director::getInstance()->resume();
    }
    setTagRangeVisible(kMenuPopUpFirstTag, kMenuPopUpLastTag, visible);
}

void GameScene::closePopUp(lumen::RefCounted*) {
    CommonFunction::myEffectPlayWithFile("SE_btn.mp3");
    showNativeAdAgainIfNeeded();
    showPopUp(false);
}

void GameScene::resetGame(lumen::RefCounted*) {
    // The director must be running again before the scene is replaced, or the fade would stand
    // still.
    cancelPendingPause();
    Director::getInstance()->resume();
    StageManager::getInstance()->setisHasMainPopUp(false);
    if (StageManager::currentStage() != kSilentStage)
        CommonFunction::myEffectPlayWithFile("SE_choice.mp3");
    if (GameScene* next = GameScene::sceneWithGameMode(GameMode::Normal)) {
        Director::getInstance()->replaceScene(lumen::FadeTransition::create(0.2f, next));
    }
}

void GameScene::goToStageSelect(lumen::RefCounted*) {
    // Turns the Java side's microphone listening off before the play is left.
    enableMicBlow(false);
    cancelPendingPause();
    Director::getInstance()->resume();
    StageManager::getInstance()->setisHasMainPopUp(false);
    SoundManager::getInstance()->setSoundVolume(1.f);
    // The silent stage fades the music back in on leaving; the other stages just play the click.
    if (StageManager::currentStage() == kSilentStage) {
        CommonFunction::musicFadeIn(this);
    } else {
        CommonFunction::myEffectPlayWithFile("SE_choice.mp3");
    }
    if (lumen::Scene* select = SelectLayer::create()) {
        Director::getInstance()->replaceScene(lumen::FadeTransition::create(0.8f, select));
    }
}

void GameScene::helpTouched(lumen::RefCounted*) {
    // Left pending, the menu's pause would fire during the help's closing and freeze the help
    // on screen; the help pauses the director anyway, so the pause happens now, before the
    // click, which then plays out as it does once the menu has paused.
    if (isPausePending()) {
        cancelPendingPause();
        pauseBehindPopUp();
    }
    CommonFunction::myEffectPlayWithFile("SE_choice.mp3");
    if (HelpLayer* help = HelpLayer::create(nullptr)) {
        help->setPosition(0.f, 0.f);
        addChild(help, 100);
    }
}

void GameScene::twitterTouched(lumen::RefCounted*) {
    CommonFunction::myEffectPlayWithFile("SE_choice.mp3");
    reportFlurryWithEvent("T_TWITTER");
    tweetWithPermission(false);
}

// Without permission the tweet goes out at once with an empty path. With it, the screen is
// captured first and afterCaptured carries on when the result arrives.
void GameScene::tweetWithPermission(bool permitted) {
    if (!permitted) {
        tweet("");
        return;
    }
    ShareChain::capture(
        this, [this](bool succeeded, const std::string& path) { afterCaptured(succeeded, path); });
}

void GameScene::afterCaptured(bool succeeded, const std::string& path) {
    // Comes before the tweet and whatever the outcome, so a failed capture doesn't leave the
    // indicator showing.
    hideIndicator();
    // A failed capture sends the same empty path as a tweet without permission.
    tweet(succeeded ? path : std::string());
}

void GameScene::tweet(const std::string& path) { ShareChain::tweet(path); }

// --- hints --------------------------------------------------------------------------------------

void GameScene::hintTouched(lumen::RefCounted*) {
    if (isGameOverTMP || isGameOver) return;
    CommonFunction::myEffectPlayWithFile("SE_btn.mp3");
    onSceneEnter(SceneCode::Play);
    // The stored value is 0 until the first tap, which shows the introduction and stores 1; each
    // later tap goes straight to the hint list.
    if (PrivateUserDefault::getValue("Quendrel_FirstHintTime", 0) == 0) {
        PrivateUserDefault::setValue("Quendrel_FirstHintTime", 1);
        showFirstHintPopUp(true);
    } else {
        showSecondHintPopUp(true);
    }
}

// Hiding resumes the director but not the sounds, unlike the menu and the hint list.
// closeFirstHintPopUp opens the list right afterwards, and closing that brings the sounds back.
void GameScene::showFirstHintPopUp(bool show) {
    setSwallowForLayer(colorLayerByTag(kFirstHintFirstTag), show);
    if (show) {
        schedulePendingPause();
    } else {
        cancelPendingPause();
        Director::getInstance()->resume();
    }
    setTagRangeVisible(kFirstHintFirstTag, kFirstHintLastTag, show);
}

void GameScene::closeFirstHintPopUp(lumen::RefCounted*) {
    CommonFunction::myEffectPlayWithFile("SE_btn.mp3");
    // Hiding has to come first: it cancels the pending pause, so in the other order the list's own
    // pause would be lost and the game would run on behind it.
    showFirstHintPopUp(false);
    showSecondHintPopUp(true);
}

void GameScene::showSecondHintPopUp(bool show) {
    if (show) {
        schedulePendingPause();
    } else {
        cancelPendingPause();
        SoundManager::getInstance()->resumeAllSound();
        Director::getInstance()->resume();
    }
    const int stage = StageManager::currentStage();
    setSwallowForLayer(colorLayerByTag(kHintListFirstTag), show);
    // Refreshed on each opening and closing, so the rows follow the stored hint state.
    updateHintState();
    setTagRangeVisible(kHintListFirstTag, kHintListLastTag, show);
    // Has to follow the call that shows the whole range, or the rows would reappear on a stage
    // without hints.
    if (show && !HintRules::stageHasHints(stage)) setTagRangeVisible(30, 38, false);
}

void GameScene::closeSecondHintPopUp(lumen::RefCounted*) {
    CommonFunction::myEffectPlayWithFile("SE_btn.mp3");
    showNativeAdAgainIfNeeded();
    showSecondHintPopUp(false);
}

void GameScene::hintStepTouched(lumen::RefCounted* sender) {
    CommonFunction::myEffectPlayWithFile("SE_choice.mp3");
    auto* node = dynamic_cast<lumen::Node*>(sender);
    // Remembers the tapped row until the video is over; 0 stands for no row.
    selectedHint = node ? node->getTag() : 0;
    showThirdHintPopUp(true);
}

// Leaves pausing alone: the hint list beneath has already asked for the pause, and closing this
// pop-up returns to that list.
void GameScene::showThirdHintPopUp(bool show) {
    setSwallowForLayer(colorLayerByTag(kVideoFirstTag), show);
    setTagRangeVisible(kVideoFirstTag, kVideoLastTag, show);
}

void GameScene::closeThirdHintPopUp(lumen::RefCounted*) {
    CommonFunction::myEffectPlayWithFile("SE_choice.mp3");
    selectedHint = 0;
    showThirdHintPopUp(false);
}

// The pop-up stays open and selectedHint stays set, because rewardVideoComplete needs the row and
// closes the pop-up itself.
void GameScene::yesTouchedThirdHintPopUp(lumen::RefCounted*) {
    CommonFunction::myEffectPlayWithFile("SE_choice.mp3");
    HintRules::startVideo();
}

bool GameScene::showVideoAd() { return HintRules::showVideoAd(); }

void GameScene::rewardVideoComplete(lumen::CustomEvent*) {
    HintRules::videoCompleted(selectedHint);
    updateHintState();
    showThirdHintPopUp(false);
}

void GameScene::updateHintState() {
    HintRules::updateHintState(StageManager::currentStage(), hintIcons, hintButtons, hintLabels,
                               hintContentLabel);
}

void GameScene::setHintContent(lumen::Label* label, const std::string& text) {
    HintRules::setHintContent(label, text, StageManager::currentStage());
}

// --- score bookkeeping --------------------------------------------------------------------------

void GameScene::addScore(long long points) {
    if (!getIsGameStart()) return;
    score += points;
    if (lumen::Label* label = getScoreLabel()) {
        char text[32];
        std::snprintf(text, sizeof text, "%lld%s", score, "");
        label->setString(text);
    }
}

// Only raises the score: at 500 a value of 300 or 500 changes nothing, while 700 becomes the new
// score. Unlike addScore it doesn't wait for the start.
void GameScene::updateScore(long long value) {
    if (getScore() >= value) return;
    score = value;
    if (lumen::Label* label = getScoreLabel()) {
        char text[32];
        std::snprintf(text, sizeof text, "%lld%s", score, "");
        label->setString(text);
    }
}

lumen::Label* GameScene::getScoreLabel() const {
    return dynamic_cast<lumen::Label*>(getChildByTag(kScoreLabelTag));
}

lumen::Node* GameScene::getPauseMenu() const { return getChildByTag(kPauseMenuTag); }

// Null when either the game layer or its input layer is absent.
InputLayer* GameScene::getInputLayer() const {
    GameLayer* host = getGameLayer();
    return host ? host->getInputLayer() : nullptr;
}

// Puts up the dimmer, the help picture and the blinking sign. Their three tags are the ones
// gameStart removes, so a further piece needs its tag added there as well.
void GameScene::gameTapStart() {
    const Vec2 win = winSize();
    const Vec2 centre(win.x / 2.f, win.y / 2.f);
    const float s = GameViewHelper::isAspectRatioWidePortrait() ? 0.9f : 1.f;
    if (auto* dimmer = lumen::ColorLayer::create(Color4B(0, 0, 0, 128), win.x, win.y)) {
        addChild(dimmer, kStartDimmerTag, kStartDimmerTag);
    }
    lumen::Sprite* help = lumen::Sprite::createWithSpriteFrameName("help_help.png");
    if (help) {
        help->setPosition(centre);
        help->setScale(s);
        addChild(help, kStartHelpTag, kStartHelpTag);
    }
    if (lumen::Sprite* sign = lumen::Sprite::createWithSpriteFrameName("main_taptostart.png")) {
        sign->setAnchorPoint(Vec2(0.5f, 0.f));
        // Stands on the upper edge of the help picture; without the picture the box is empty and
        // the sign drops to y = 0.
        sign->setPosition(centre.x, boxOf(help).getMaxY());
        sign->setScale(s);
        addChild(sign, kStartSignTag, kStartSignTag);
        // One blink takes 3 s: 0.5 in, 1 shown, 0.5 out, 1 hidden.
        sign->runAction(lumen::RepeatForever::create(
            lumen::Sequence::create(lumen::FadeIn::create(0.5f), lumen::DelayTime::create(1.f),
                                    lumen::FadeOut::create(0.5f), lumen::DelayTime::create(1.f))));
    }
}

void GameScene::nodeRemoveFromParent(lumen::Node* node) {
    if (node) node->removeFromParentAndCleanup(true);
}

// The switch has no default, so compilers that check enum switches can point here when a mode is
// added. A value outside the enum gives 0.
long long GameScene::getBestPoint(GameMode mode, int stage) {
    switch (mode) {
        case GameMode::Normal:
            return PrivateUserDefault::getNormalBestScore(stage);
        case GameMode::Premium:
            return PrivateUserDefault::getPremiumBestScore(stage);
    }
    return 0;
}

// Passes the value on without comparing it with the present best; a caller that wants only
// improvements has to check getBestPoint first.
void GameScene::setBestPoint(GameMode mode, int stage, long long value) {
    switch (mode) {
        case GameMode::Normal:
            PrivateUserDefault::setNormalBestScore(stage, value);
            break;
        case GameMode::Premium:
            PrivateUserDefault::setPremiumBestScore(stage, value);
            break;
    }
}

void GameScene::takeScreenCapture() {
    const lumen::Size size = Director::getInstance()->getWinSize();
    lumen::Scene* running = Director::getInstance()->getRunningScene();
    lumen::RenderTexture* texture =
        lumen::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    // Draws the running scene, which need not be this one, and gives up quietly when there is none
    // or no texture could be made.
    if (!texture || !running) return;
    texture->begin();
    texture->drawNode(*running);
    texture->end();
    texture->saveToFile("screenshot.png");
}

// --- pause overlay ------------------------------------------------------------------------------

void GameScene::pauseGame(bool isLoading) {
    onSceneEnter(SceneCode::Loading);
    // Keeps repeated calls from stacking overlays; they still pause again.
    if (!getChildByTag(kPauseLayerTag)) {
        if (PauseLayer* overlay = PauseLayer::create(this, isLoading)) {
            addChild(overlay, kPauseLayerTag, kPauseLayerTag);
        }
    }
    Director::getInstance()->pause();
    SoundManager::getInstance()->pauseBackgroundMusic();
}

void GameScene::pauseTouched(lumen::RefCounted*) { pauseGame(false); }

// Undoes the two pauses of pauseGame; the overlay itself isn't touched here.
void GameScene::restartTouched() {
    CommonFunction::myEffectPlayWithFile("SE_btn.mp3");
    Director::getInstance()->resume();
    SoundManager::getInstance()->resumeBackgroundMusic();
}

void GameScene::titleTouched() {
    CommonFunction::myEffectPlayWithFile("SE_btn.mp3");
    // Also drops a pending pause and a running end sequence, whose gameClear would otherwise
    // replace the title screen.
    stopAllActions();
    unscheduleUpdate();
    // Makes a late gameEnd from the stage return at once while the fade is running.
    isGameOver = true;
    Director::getInstance()->resume();
    if (lumen::Scene* title = TitleLayer::scene()) {
        Director::getInstance()->replaceScene(lumen::FadeTransition::create(0.8f, title));
    }
}

void GameScene::moreAppsTouched() {
    CommonFunction::myEffectPlayWithFile("SE_btn.mp3");
    launchWebView("appinfo");
    reportFlurryWithEvent("P_HOUSEAD_APPS");
}
