/*
 * Builds the result screen and answers its buttons. Creation stores the result and the window size
 * first, because the layout reads them, then places the pieces from the top down and ends with the
 * bottom menu, the pop-ups and the hidden loading overlay. Entering registers listeners for the
 * storage permission and the finished video, and leaving removes them. Replay, stage select and
 * the true exit change the scene directly, while Next raises the current stage at once and leaves
 * the scene change to the overlay's callback. The current stage is shared through StageManager, so
 * a check on it can answer differently after Next.
 */
#include "screens/ClearLayer.h"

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
#include "Scene.h"
#include "Sprite.h"
#include "Types.h"
#include "core/CommonFunction.h"
#include "core/GameConstants.h"
#include "core/GameViewHelper.h"
#include "core/InitFailure.h"
#include "core/MenuItemSpriteFrame.h"
#include "core/PrivateUserDefault.h"
#include "core/SoundManager.h"
#include "core/StageManager.h"
#include "platform/NativeInterface.h"
#include "play/GameScene.h"
#include "play/StageUnlockRule.h"
#include "play/TouchBarrier.h"
#include "screens/LoadingOverlay.h"
#include "screens/ScreenWidgets.h"
#include "screens/SelectLayer.h"

using lumen::Vec2;

namespace {

// Reads the stored states, so a fresh clear counts only if it was stored before this layer is
// built, as trueExit does by applying the unlock rule first.
int clearedStageCount() {
    int n = 0;
    for (int stage = 1; stage <= kLastStage; ++stage) {
        n += PrivateUserDefault::getIsClearStage(stage) == StageState::Cleared ? 1 : 0;
    }
    return n;
}

// A missing sprite gives a default rectangle, so the pieces hung from it are still placed.
lumen::Rect boxOf(const lumen::Node* node) { return node ? node->getBoundingBox() : lumen::Rect(); }

}  // namespace

// Null only when the scene itself cannot be made; if the layer fails, the scene comes back without
// it.
lumen::Scene* ClearLayer::sceneWithResult(bool cleared, std::string text) {
    lumen::Scene* scene = lumen::Scene::create();
    if (!scene) return nullptr;
    if (ClearLayer* layer = createWithResult(cleared, std::move(text)))
        scene->addChild(layer, 1, 1);
    return scene;
}

ClearLayer* ClearLayer::createWithResult(bool cleared, std::string text) {
    auto* layer = new ClearLayer();
    return lumen::finishCreate(layer, layer->initWithResult(cleared, std::move(text)));
}

bool ClearLayer::initWithResult(bool cleared, std::string text) {
    if (!lumen::Node::init()) return false;
    // The result must be stored before isEndingScreen and the builders below, which choose art,
    // texts and buttons by it.
    isClear = cleared;
    exContent = std::move(text);
    winSize = lumen::Director::getInstance()->getWinSize();
    setContentSize(winSize);
    winCenter = Vec2(winSize.width * 0.5f, winSize.height * 0.5f);
    StageManager::getInstance()->setIsGetKey(false);
    introTextIndex = 0;
    addOpeningMark();
    if (isEndingScreen()) initGameEnd();
    initPortraitLayout();
    return true;
}

// Answers for the current stage at the moment of the call: after Next on a cleared stage 9 it
// would turn true, although this screen showed an ordinary clear.
bool ClearLayer::isEndingScreen() const {
    return StageManager::currentStage() == kLastStage && isClear;
}

void ClearLayer::addOpeningMark() {
    lumen::Sprite* mark = lumen::Sprite::create("main_mark.png");
    if (!mark) {
        InitFailure::report(__PRETTY_FUNCTION__, "mark");
        return;
    }
    mark->setPosition(0.5f * winSize.width, 0.785f * winSize.height);
    addChild(mark, kMarkZ);
    // After 0.1 s the mark grows to 150 times its size in 0.65 s, so the opening lasts 0.75 s in
    // all.
    mark->runAction(lumen::Sequence::create(lumen::DelayTime::create(0.1f),
                                            lumen::ScaleTo::create(0.65f, 150.f)));
}

// The limits follow StageUnlockRule, so that Next never leads to a stage the count has not opened.
// With 3 stages cleared, stages up to 6 are open, so a clear of stage 5 offers Next and a clear of
// stage 6 does not. Stage 10 never offers it.
bool ClearLayer::isNextStageOffered(int n, int c) {
    if (n <= 1) return c <= 2;
    if (n <= 3) return c <= 5;
    if (n <= 8) return c <= 8;
    return c <= 9;
}

void ClearLayer::initPortraitLayout() {
    const float w = winSize.width;
    const float h = winSize.height;
    const Vec2 ratio = GameViewHelper::scaleRatio();
    // The smaller ratio scales both axes alike, so the art keeps its proportions; the background
    // alone is stretched by both ratios.
    const float s = std::min(ratio.x, ratio.y);
    const float c = lumen::Director::getInstance()->getContentScaleFactor();
    const int stage = StageManager::currentStage();
    const float topMargin = isClear ? 10.f : 20.f;
    const float doorDrop = (isClear || stage == kLastStage) ? 5.f : 0.f;

    lumen::Sprite* back =
        lumen::Sprite::createWithSpriteFrameName(isClear ? "clear_back.png" : "gameover_back.png");
    if (back) {
        back->setPosition(winCenter);
        back->setScale(ratio.x, ratio.y);
        // The same constant serves as drawing order and tag, here and for the pieces below, so
        // changing a tag also moves the piece in front of or behind others.
        addChild(back, kBackgroundTag, kBackgroundTag);
    }

    lumen::Sprite* frame = lumen::Sprite::createWithSpriteFrameName("common_stage_frame.png");
    if (frame) {
        frame->setScale(s);
        frame->setAnchorPoint(Vec2(0.5f, 1.f));
        frame->setPosition(0.5f * w, h - topMargin);
        addChild(frame, kStageFrameTag, kStageFrameTag);
    }
    // Taken after scale, anchor and position are set, since the box depends on them; the stage
    // number and the banner are placed from it.
    const lumen::Rect frameBox = boxOf(frame);
    char title[32];
    // Two digits with a leading zero: stage 3 reads "STAGE 03".
    std::snprintf(title, sizeof title, "STAGE %02d", stage);
    if (lumen::Label* number = lumen::Label::createWithTTF(title, FONT_FILES[3], 14.f)) {
        number->setScale(s);
        number->setPosition(frameBox.getMidX(), frameBox.getMidY());
        addChild(number, kStageNumberTag, kStageNumberTag);
    }

    lumen::Sprite* banner = lumen::Sprite::createWithSpriteFrameName(
        isClear ? "result_clear.png" : "result_gameover.png");
    if (banner) {
        banner->setScale(s);
        banner->setAnchorPoint(Vec2(0.5f, 1.f));
        // The gap under the frame is 10 after a clear and 2 × 20 = 40 after a game over.
        banner->setPosition(0.5f * w, frameBox.getMinY() - (isClear ? 10.f : 2.f * topMargin));
        addChild(banner, kBannerTag, kBannerTag);
    }
    // After a game over the label is still created, with an empty text, so its tag exists in both
    // cases.
    if (lumen::Label* text =
            lumen::Label::createWithTTF(isClear ? exContent : std::string(), FONT_FILES[2], 13.f,
                                        lumen::Size::ZERO, lumen::TextHAlignment::CENTER)) {
        text->setTextColor(lumen::Color4B(41, 41, 41, 255));
        text->setScale(s);
        text->setAnchorPoint(Vec2(0.5f, 1.f));
        text->setPosition(0.5f * w, boxOf(banner).getMinY() - 10.f);
        addChild(text, kExplanationTag, kExplanationTag);
    }

    if (back) {
        const char* doorFrame =
            (isClear || stage == kLastStage) ? "clear_door.png" : "gameover_door.png";
        MenuItemSpriteFrame* door = ScreenWidgets::greyButton(
            doorFrame, [this](lumen::RefCounted* sender) { twitterTouched(sender); });
        if (door) {
            door->setTag(kDoorItemTag);
            // The door hangs under the stretched background, so its scale is divided by the
            // background's. With ratios 2 and 1.5, s is 1.5 and the door gets 0.75 and 1, which
            // the background turns back into 1.5 on both axes.
            door->setScale(s / ratio.x, s / ratio.y);
            door->setAnchorPoint(Vec2(0.5f, 0.f));
            // Dividing by the content scale factor comes before the drop: with a factor of 2 after
            // a clear, 342.5 − 5 gives 337.5.
            door->setPosition(0.72f * w, 685.f / c - doorDrop);
            if (lumen::Menu* menu = lumen::Menu::create(door)) {
                // With the menu at the origin, the door's position and box can be read in the
                // background's coordinates, as the badge below does.
                menu->setPosition(0.f, 0.f);
                back->addChild(menu, kDoorMenuTag, kDoorMenuTag);
            }
            if (lumen::Sprite* badge =
                    lumen::Sprite::createWithSpriteFrameName("result_btn_share.png")) {
                const lumen::Rect doorBox = door->getBoundingBox();
                badge->setScale(s / ratio.x, s / ratio.y);
                badge->setAnchorPoint(Vec2(1.f, 0.5f));
                // Anchored at its right edge, the badge ends 15 units left of the door, level with
                // its middle.
                badge->setPosition(doorBox.getMinX() - 15.f, doorBox.getMidY());
                back->addChild(badge, kShareBadgeTag, kShareBadgeTag);
                ScreenWidgets::pulse(badge);
            }
        }
    }

    buildBottomMenu();
    buildFirstHintPopUp();
    buildHintListPopUp();
    buildVideoPopUp();
    // The segments, button and icon handed over here are the same members that playLoadingAnim
    // passes on later, so the overlay has to be built before Next can be touched.
    LoadingOverlay::build(
        this, kLoadingFirstTag, 20.f, [this](lumen::RefCounted* sender) { goToNextStage(sender); },
        gaugeSegments, nextButton, loadingIcon);
    // Hides the overlay just built; with false, showLoading returns before it reports the loading
    // scene or starts the animation.
    showLoading(false);
}

void ClearLayer::buildBottomMenu() {
    const float s = std::min(GameViewHelper::scaleRatio().x, GameViewHelper::scaleRatio().y);
    // The scale is captured by value. The bottom-centre anchor lets buttons of different heights
    // stand on one line.
    auto button = [s](const char* frame, const lumen::MenuCallback& callback) {
        MenuItemSpriteFrame* item = ScreenWidgets::greyButton(frame, callback);
        if (item) {
            item->setAnchorPoint(Vec2(0.5f, 0.f));
            item->setScale(s);
        }
        return item;
    };
    std::vector<lumen::MenuItem*> items;
    items.push_back(button("result_btn_select.png",
                           [this](lumen::RefCounted* sender) { stageTouched(sender); }));
    items.push_back(button("result_btn_replay.png",
                           [this](lumen::RefCounted* sender) { retryTouched(sender); }));
    if (isClear) {
        // Where Next is not offered, the row has just stage select and replay. For example, a
        // clear of stage 3 as the first cleared stage gives a count of 1, which allows Next up to
        // stage 2.
        if (isNextStageOffered(clearedStageCount(), StageManager::currentStage())) {
            items.push_back(button("result_btn_next.png",
                                   [this](lumen::RefCounted* sender) { nextTouched(sender); }));
        }
    } else {
        items.push_back(button("result_btn_hint.png",
                               [this](lumen::RefCounted* sender) { hintTouched(sender); }));
    }
    lumen::Menu* menu = lumen::Menu::createWithItems(items);
    if (!menu) {
        InitFailure::report(__PRETTY_FUNCTION__, "menu");
        return;
    }
    // Aligning comes after the items are in, since their widths and number decide the row.
    menu->alignItemsHorizontallyWithPadding(20.f);
    menu->setPosition(0.5f * winSize.width, 10.f);
    addChild(menu, kBottomMenuTag, kBottomMenuTag);
}

// --- entering and leaving -----------------------------------------------------------------------

void ClearLayer::onEnter() {
    lumen::Node::onEnter();
    const int stage = StageManager::currentStage();
    // The stage as entered: Next may raise the current stage before the delay ends.
    const bool ending = isEndingScreen();
    // The ending is kept out of the ordinary result reports, both here and in the delayed one.
    if (!ending) onSceneEnter(SceneCode::ResultEntered);
    enableMicBlow(false);
    // The action runs on this layer, whose members the callback uses; the flag is copied into it.
    runAction(lumen::Sequence::create(
        lumen::DelayTime::create(0.65f),
        lumen::CallFunc::create([this, ending] { deferredSceneEnter(ending); })));
    lumen::EventHub* hub = lumen::Director::getInstance()->getEventHub();
    if (auto* storage = lumen::CustomEventListener::create(
            "PermissionsResultExternalStorage",
            [this](lumen::CustomEvent* event) { onEnterStorageResult(event); })) {
        // Registered on every entry under this node and removed in onExit. Without that removal,
        // entering again would add a second listener and answer one event twice.
        hub->addListenerWithSceneGraphPriority(storage, this);
    }
    SoundManager::getInstance()->setSoundVolume(1.f);
    // Counterpart of the fade-outs in retryTouched and goToNextStage for the same stage.
    if (stage == kSilentStage) CommonFunction::musicFadeIn(this);
    if (auto* video = lumen::CustomEventListener::create(
            "Video_Completed", [this](lumen::CustomEvent* event) { rewardVideoComplete(event); })) {
        hub->addListenerWithSceneGraphPriority(video, this);
    }
}

void ClearLayer::deferredSceneEnter(bool ending) {
    // Uses the flag taken on entry rather than isEndingScreen, which may have changed during the
    // delay.
    if (!ending) onSceneEnter(SceneCode::ResultAtRest);
}

void ClearLayer::onEnterStorageResult(lumen::CustomEvent* event) {
    // The event's data must point to a bool, the permission's outcome. An event without data is
    // ignored and shares nothing.
    if (event && event->getUserData())
        tweetWithPermission(*static_cast<bool*>(event->getUserData()));
}

void ClearLayer::onEntryFinished() {
    lumen::Node::onEntryFinished();
    SoundManager::getInstance()->playBackgroundMusic("BGM_main.mp3", true);
    // Cleared stage 10 shows no advertisement here and does not raise the play count.
    if (!isEndingScreen()) showInterstitialAd();
}

void ClearLayer::onExit() {
    // Removes both listeners that onEnter added; the next entry registers them anew.
    lumen::Director::getInstance()->getEventHub()->removeListenersForNode(this);
    lumen::Node::onExit();
}

void ClearLayer::showInterstitialAd() {
    // The raised count is stored before it is used: a stored 4 becomes 5, and both calls below
    // receive 5.
    const int count = PrivateUserDefault::getPlayCount() + 1;
    PrivateUserDefault::setPlayCount(count);
    reportFlurryWithGameCount(count);
    showInterstitialAdWithCount(count);
}

// --- bottom buttons -----------------------------------------------------------------------------

void ClearLayer::retryTouched(lumen::RefCounted*) {
    CommonFunction::myEffectPlayWithFile("SE_btn.mp3");
    reportFlurryWithEvent("E_RETRY_BUTTON");
    if (StageManager::currentStage() == kSilentStage) {
        CommonFunction::myEffectPlayWithFile("SE_btn.mp3");
        CommonFunction::musicFadeOut(this);
    }
    // If the game scene cannot be made, the result screen stays and its buttons can be touched
    // again. Unlike goToNextStage, a replay leaves the used-hint flags as they are.
    if (GameScene* game = GameScene::sceneWithGameMode(GameMode::Normal)) {
        lumen::Director::getInstance()->replaceScene(lumen::FadeTransition::create(0.8f, game));
    }
}

void ClearLayer::stageTouched(lumen::RefCounted*) {
    CommonFunction::myEffectPlayWithFile("SE_btn.mp3");
    showInterstitialAdEveryTime();
    // The select layer is handed to the transition directly, without a wrapping scene.
    if (SelectLayer* select = SelectLayer::create()) {
        lumen::Director::getInstance()->replaceScene(lumen::FadeTransition::create(0.8f, select));
    }
}

void ClearLayer::nextTouched(lumen::RefCounted*) {
    CommonFunction::myEffectPlayWithFile("SE_choice.mp3");
    StageManager* run = StageManager::getInstance();
    // From here on currentStage() names the coming stage, 5 after a clear of 4, while this screen
    // is still up. There is no upper check here: isNextStageOffered keeps the button from stage
    // 10.
    run->setCurrStage(run->getCurrStage() + 1);
    showLoading(true);
}

void ClearLayer::showLoading(bool show) {
    LoadingOverlay::setShown(this, kLoadingFirstTag, show);
    if (!show) return;
    // Reported only when the overlay is shown, and before its animation starts.
    onSceneEnter(SceneCode::Loading);
    playLoadingAnim();
}

void ClearLayer::playLoadingAnim() {
    LoadingOverlay::playLoadingAnim(this, gaugeSegments, nextButton, loadingIcon);
}

void ClearLayer::goToNextStage(lumen::RefCounted*) {
    CommonFunction::myEffectPlayWithFile("SE_btn.mp3");
    StageManager* run = StageManager::getInstance();
    // The flags belong to the stage just left; clearing them lets the next stage begin with no
    // hint used.
    run->setisUsedHint1(false);
    run->setisUsedHint2(false);
    run->setisUsedHint3(false);
    // nextTouched has already raised the stage, so this tests the stage about to start, not the
    // one just cleared.
    if (StageManager::currentStage() == kSilentStage) {
        CommonFunction::myEffectPlayWithFile("SE_btn.mp3");
        CommonFunction::musicFadeOut(this);
    }
    if (GameScene* game = GameScene::sceneWithGameMode(GameMode::Normal)) {
        lumen::Director::getInstance()->replaceScene(lumen::FadeTransition::create(0.8f, game));
    }
}

void ClearLayer::setSwallowForLayer(lumen::ColorLayer* layer, bool on) {
    TouchBarrier::set(layer, on);
}

// --- the door -----------------------------------------------------------------------------------

void ClearLayer::twitterTouched(lumen::RefCounted*) {
    // Only a game over on the last stage turns the door into the exit; otherwise it shares the
    // result.
    if (!isClear && StageManager::currentStage() == kLastStage) {
        trueExit();
        return;
    }
    CommonFunction::myEffectPlayWithFile("SE_btn.mp3");
    reportFlurryWithEvent("E_TWITTER");
    // Passing false shares the text alone; a picture can come only through the permission event.
    tweetWithPermission(false);
}

void ClearLayer::trueExit() {
    CommonFunction::myEffectPlayWithFile("SE_room_shift.mp3");
    // The clear must be stored before the new screen is built, because its layout counts the
    // stored clears.
    StageUnlockRule::apply(StageManager::currentStage(), true);
    // With stage 10 still current and cleared set to true, the new layer is the ending screen. It
    // replaces this one without a fade.
    if (lumen::Scene* result = sceneWithResult(true, kTrueExitText)) {
        lumen::Director::getInstance()->replaceScene(result);
    }
}

void ClearLayer::tweetWithPermission(bool granted) {
    // Even when permission is granted, an empty file path leads to the text-only share.
    tweet(granted ? getFilePath() : std::string());
}

void ClearLayer::tweet(const std::string& path) {
    char text[512];
    // snprintf cuts the message to fit the 512 bytes, terminator included, so a longer text would
    // lose its end rather than overrun the buffer.
    std::snprintf(text, sizeof text, "【Stage%d】\n%s\n%s%s", StageManager::currentStage(),
                  isClear ? "今回もとんでもない理不尽だった。" : "こんな脱出ゲーム、2回目…",
                  "#モロウベイン", "\n");
    if (path.empty()) {
        launchTwitterWithMessage(text);
    } else {
        launchTwitterWithImage(text, path.c_str());
    }
}
