/*
 * Builds the title screen, plays the first-launch intro over it and leads on to stage select. init
 * reads the stored progress first, starts the intro if the first-launch flag is unset, then lays
 * out the portrait screen beneath it. While isIntroPlaying is true the door ignores touches;
 * introEnded clears it at the end of the timed sequence. Tags double as z-orders, and several
 * methods find their nodes again by tag, so a changed tag also changes the drawing order. onEnter
 * registers the permission listeners and starts the music; onExit removes those listeners, so the
 * two work as a pair.
 */
#include "screens/TitleLayer.h"

#include <cstdio>

#include "Director.h"
#include "EaseActions.h"
#include "EventHub.h"
#include "EventListener.h"
#include "FadeTransition.h"
#include "InstantActions.h"
#include "IntervalActions.h"
#include "SettingsBatch.h"
#include "core/CommonFunction.h"
#include "core/GameConstants.h"
#include "core/GameViewHelper.h"
#include "core/InitFailure.h"
#include "core/MenuItemSpriteFrame.h"
#include "core/PrivateUserDefault.h"
#include "core/SoundManager.h"
#include "core/StageManager.h"
#include "platform/NativeInterface.h"
#include "play/HelpLayer.h"
#include "play/ShareChain.h"
#include "play/StoredProgressRepair.h"
#include "play/TouchBarrier.h"
#include "screens/ScreenWidgets.h"
#include "screens/SelectLayer.h"

using lumen::Vec2;

namespace {

// The intro's sequence writes out its waits as plain numbers that count on these two values: 0.5 +
// 0.6 + 0.5 gives the 1.6 s that a picture takes. Change one here and the delays in initGameIntro
// and kIntroDuration have to follow.
constexpr float kShowFade = 0.5f;
constexpr float kShowHold = 0.6f;

// Fades in, holds and fades out: 1.6 s.
lumen::FiniteTimeAction* showPicture() {
    return lumen::Sequence::create(lumen::FadeIn::create(kShowFade),
                                   lumen::DelayTime::create(kShowHold),
                                   lumen::FadeOut::create(kShowFade));
}

// Lets the intro keep its timing when a picture could not be made: the null node is passed over
// and the delays run on as before.
void runOn(lumen::Node* node, lumen::Action* action) {
    if (node) node->runAction(action);
}

}  // namespace

TitleLayer* TitleLayer::create() {
    auto* layer = new TitleLayer();
    return lumen::finishCreate(layer, layer->init());
}

// The class is itself a scene, so it can be run directly without a wrapping scene.
lumen::Scene* TitleLayer::scene() { return create(); }

bool TitleLayer::init() {
    if (!lumen::Scene::init()) return false;
    winSize = lumen::Director::getInstance()->getWinSize();
    isPortrait = GameViewHelper::isOrientationPortrait();

    // Comes before the first read of stored progress, so that the first-launch test, the stage
    // states and the panel count below all see what it leaves behind.
    StoredProgressRepair::apply();
    if (PrivateUserDefault::getValue("Quendrel_FirstTime", 0) != 0) {
        isIntroPlaying = false;
        requestMicPermission();
    } else {
        // The flag is stored before the intro starts, so an app closed halfway through the intro
        // does not play it again at the next launch.
        storeFirstLaunch();
        isIntroPlaying = true;
        initGameIntro();
    }

    // Runs during the intro as well: the layout's local z-orders stay below the intro's 32 to 39,
    // so the finished title is already in place when the curtain fades.
    if (isPortrait) {
        initPortraitLayout();
    } else {
        initLandscapeLayout();
    }
    return true;
}

// One write: a kill between the flag and the stages would leave every stage locked. A flag lost
// from a damaged file must not take cleared stages back to playable.
void TitleLayer::storeFirstLaunch() {
    // Has to stay a named local: it lives to the closing brace and so spans the flag and the whole
    // loop, whereas an unnamed temporary would be gone before the first setValue.
    const lumen::SettingsBatch oneWrite;
    PrivateUserDefault::setValue("Quendrel_FirstTime", 1);
    for (int stage = 1; stage <= kFirstLaunchStages; ++stage) {
        // Relies on the order of the StageState values: just the states below Unlocked are raised,
        // and a stage at Unlocked or above keeps what it has.
        if (PrivateUserDefault::getIsClearStage(stage) < StageState::Unlocked) {
            PrivateUserDefault::setIsClearStage(stage, StageState::Unlocked);
        }
    }
}

void TitleLayer::initPortraitLayout() {
    const float w = winSize.width;
    const float h = winSize.height;
    const Vec2 ratio = GameViewHelper::scaleRatio();
    const float s = ScreenWidgets::elementScale();
    const float c = lumen::Director::getInstance()->getContentScaleFactor();

    lumen::Sprite* back = lumen::Sprite::createWithSpriteFrameName("title_back.png");
    if (!back) {
        // Leaving here skips the buttons and the pop-up too, since the door and the
        // previous-version button are children of this picture. init still returns true.
        InitFailure::report(__PRETTY_FUNCTION__, "back");
        return;
    }
    back->setPosition(0.5f * w, 0.5f * h);
    // Stretches the background separately in x and y. Its children inherit this stretch, which is
    // why the buttons and the sign below divide their own scale by the same ratio.
    back->setScale(ratio.x, ratio.y);
    addChild(back, kBackgroundTag, kBackgroundTag);
    // Converts 355 pixels into points: with a content scale factor of 2 the door stands at 177.5.
    const float doorY = 355.f / c;

    if (lumen::Sprite* logo = lumen::Sprite::createWithSpriteFrameName("title_title.png")) {
        logo->setScale(s);
        logo->setPosition(0.5f * w, 0.775f * h);
        addChild(logo, kLogoTag, kLogoTag);
    }

    int panelsFound = 0;
    for (int panel = 1; panel <= kPanelCount; ++panel) {
        panelsFound += PrivateUserDefault::getIsExistsPanel(panel) ? 1 : 0;
    }
    // With the last panel not held, the count can come from the others alone, so with ten panels
    // "more than 8" means that all nine are held. The test runs once per layout, so a change in
    // the panels shows when the screen is next created.
    if (!PrivateUserDefault::getIsExistsPanel(kPanelCount) && panelsFound > 8) {
        MenuItemSpriteFrame* button =
            MenuItemSpriteFrame::create("title_panel_10.png", "title_panel_10.png",
                                        [this](lumen::RefCounted*) { showItemPopUp(true); });
        if (button) {
            const lumen::Size box = button->getBoundingBox().size;
            // Keeps the button's right edge 30 from the screen edge and its bottom 40 above the ad
            // strip. For a width of 640 and a box 100 wide, the centre lies at 640 - 30 - 50 =
            // 560.
            button->setPosition(w - 30.f - box.width / 2.f,
                                GameViewHelper::getAdHeight() + 40.f + box.height / 2.f);
            panel10Menu = lumen::Menu::create(button);
            if (panel10Menu) {
                panel10Menu->setPosition(0.f, 0.f);
                addChild(panel10Menu, kPanel10MenuTag, kPanel10MenuTag);
            }
        }
    }

    MenuItemSpriteFrame* door = ScreenWidgets::greyButton(
        "title_door.png", [this](lumen::RefCounted* sender) { startTouched(sender); });
    MenuItemSpriteFrame* prevVer = ScreenWidgets::greyButton(
        "title_tolmask_1.png", [this](lumen::RefCounted* sender) { prevVerTouched(sender); });
    if (!door || !prevVer) {
        InitFailure::report(__PRETTY_FUNCTION__, "door, prevVer");
        return;
    }
    // Cancels the background's stretch so that the door keeps its proportions: with s = 1.2 and
    // ratio.x = 1.5 the scale is 0.8, and 0.8 * 1.5 gives 1.2 on screen.
    door->setScale(s / ratio.x, s / ratio.y);
    door->setAnchorPoint(Vec2(0.5f, 0.f));
    door->setPosition(0.62f * w, doorY);
    door->setTag(kButtonItemTag);
    prevVer->setScale(s / ratio.x, s / ratio.y);
    prevVer->setAnchorPoint(Vec2(0.f, 0.f));
    prevVer->setPosition(15.f, GameViewHelper::getAdHeight() + 15.f);
    prevVer->setTag(kButtonItemTag);
    if (lumen::Menu* menu = lumen::Menu::create(door)) {
        menu->setPosition(0.f, 0.f);
        back->addChild(menu, kDoorMenuTag, kDoorMenuTag);
    }
    if (lumen::Menu* menu = lumen::Menu::create(prevVer)) {
        menu->setPosition(0.f, 0.f);
        back->addChild(menu, kPrevVerMenuTag, kPrevVerMenuTag);
    }

    if (lumen::Sprite* sign = lumen::Sprite::createWithSpriteFrameName("title_btn_start.png")) {
        // Read after the door has its scale, anchor and position, since the box depends on all
        // three. The door's menu sits at the background's origin, so the box can be used directly
        // for a sign placed on the background.
        const lumen::Rect doorBox = door->getBoundingBox();
        sign->setScale(s / ratio.x, s / ratio.y);
        sign->setAnchorPoint(Vec2(1.f, 0.f));
        sign->setPosition(doorBox.getMinX() - 20.f, doorBox.getMidY());
        back->addChild(sign, kStartSignTag, kStartSignTag);
        ScreenWidgets::pulse(sign);
    }

    buildPanelPopUp();
    makeResetButton();
}

// Builds the pop-up hidden, in advance; showItemPopUp later only shows and scales it. The global
// z-order is set on each part separately, including both images of the close button, so a part
// added here needs it as well.
void TitleLayer::buildPanelPopUp() {
    const lumen::Size visible = lumen::Director::getInstance()->getVisibleSize();
    const Vec2 origin = lumen::Director::getInstance()->getVisibleOrigin();
    const Vec2 centre(origin.x + visible.width / 2.f, origin.y + visible.height / 2.f);
    constexpr float kOnTop = 100.f;

    if (auto* dim = lumen::ColorLayer::create(lumen::Color4B(255, 255, 255, 180), visible.width,
                                              visible.height)) {
        // Positioned by its centre at the visible area's centre.
        dim->setPosition(centre.x - visible.width / 2.f, centre.y - visible.height / 2.f);
        dim->setGlobalZOrder(kOnTop);
        dim->setVisible(false);
        addChild(dim, kPopUpDimTag, kPopUpDimTag);
    }
    lumen::Sprite* board = lumen::Sprite::createWithSpriteFrameName("pop_bg_3.png");
    if (!board) {
        InitFailure::report(__PRETTY_FUNCTION__, "board");
        return;
    }
    board->setPosition(centre);
    // Starts at zero so that the opening animation can grow it to 1. The parts are therefore
    // placed by the content size, which the scale does not affect.
    board->setScale(0.f);
    board->setGlobalZOrder(kOnTop);
    board->setVisible(false);
    addChild(board, kPopUpBackTag, kPopUpBackTag);
    const lumen::Size size = board->getContentSize();

    if (lumen::Sprite* caption = lumen::Sprite::createWithSpriteFrameName("text_item.png")) {
        caption->setAnchorPoint(Vec2(0.5f, 1.f));
        caption->setPosition(0.5f * size.width, 0.93f * size.height);
        caption->setGlobalZOrder(kOnTop);
        caption->setVisible(false);
        board->addChild(caption, kPopUpCaptionTag, kPopUpCaptionTag);
    }
    if (lumen::Sprite* panel = lumen::Sprite::createWithSpriteFrameName("item_panel_10.png")) {
        panel->setPosition(0.5f * size.width, 0.5f * size.height);
        panel->setGlobalZOrder(kOnTop);
        panel->setVisible(false);
        board->addChild(panel, kPopUpPanelTag, kPopUpPanelTag);
    }
    MenuItemSpriteFrame* close = ScreenWidgets::greyButton(
        "pop_btn_close.png", [this](lumen::RefCounted*) { showItemPopUp(false); });
    if (!close) {
        InitFailure::report(__PRETTY_FUNCTION__, "close");
        return;
    }
    close->setAnchorPoint(Vec2(0.5f, 0.f));
    close->setPosition(0.5f * size.width, 0.07f * size.height);
    for (lumen::Node* image : {close->getNormalImage(), close->getSelectedImage()}) {
        if (image) image->setGlobalZOrder(kOnTop);
    }
    if (lumen::Menu* menu = lumen::Menu::create(close)) {
        menu->setPosition(0.f, 0.f);
        menu->setGlobalZOrder(kOnTop);
        menu->setVisible(false);
        board->addChild(menu, kPopUpCloseMenuTag, kPopUpCloseMenuTag);
    }
}

// Opens and closes the panel pop-up. The dim layer's touch barrier is switched first, at once in
// both directions, while the nodes' visibility follows the animation.
void TitleLayer::showItemPopUp(bool show) {
    setSwallowForLayer(dynamic_cast<lumen::ColorLayer*>(getChildByTag(kPopUpDimTag)), show);
    if (show) {
        CommonFunction::myEffectPlayWithFile("SE_item_get.mp3");
        if (panel10Menu) panel10Menu->setVisible(false);
        // Stored on opening, not on closing, so the panel is kept even if the app ends with the
        // pop-up on screen. It also keeps the button from being made again in the next layout.
        PrivateUserDefault::setIsExistsPanel(kPanelCount, true);
    } else {
        CommonFunction::myEffectPlayWithFile("SE_btn.mp3");
    }
    lumen::Node* board = getChildByTag(kPopUpBackTag);
    if (!board) return;
    // Captures by value because copies of it run inside actions after this method has returned.
    // The two calls cover tags 26 to 27 on the layer and 28 to 30 on the board, so these tags must
    // stay consecutive for the pop-up to appear and vanish whole.
    auto setNodesVisible = [this, board](bool visible) {
        ScreenWidgets::setTagRangeVisible(this, kPopUpDimTag, kPopUpBackTag, visible);
        ScreenWidgets::setTagRangeVisible(board, kPopUpCaptionTag, kPopUpCloseMenuTag, visible);
    };
    if (show) {
        // The nodes become visible before the scaling starts, or the bounce would play unseen.
        board->runAction(lumen::Sequence::create(
            lumen::CallFunc::create([setNodesVisible] { setNodesVisible(true); }),
            lumen::EaseBounceOut::create(lumen::ScaleTo::create(0.7f, 1.f))));
    } else {
        // Here the order is reversed: the board shrinks for 0.16 s first and is hidden afterwards,
        // otherwise it would disappear without the animation.
        board->runAction(lumen::Sequence::create(
            lumen::ScaleTo::create(0.16f, 0.f),
            lumen::CallFunc::create([setNodesVisible] { setNodesVisible(false); })));
    }
}

void TitleLayer::initGameIntro() {
    const float w = winSize.width;
    const float h = winSize.height;
    const Vec2 centre(0.5f * w, 0.5f * h);

    if (auto* curtain = lumen::ColorLayer::create(lumen::Color4B(44, 44, 44, 255), w, h)) {
        curtain->setPosition(0.f, 0.f);
        addChild(curtain, kIntroCurtainTag, kIntroCurtainTag);
    }
    // Makes one intro picture, using the tag as its z-order too, so a later tag covers an earlier
    // one. Returns null when the frame is missing, which the users of the result check for.
    auto picture = [this](const char* frame, const Vec2& anchor, const Vec2& position, int tag,
                          bool opaque) {
        lumen::Sprite* sprite = lumen::Sprite::createWithSpriteFrameName(frame);
        if (!sprite) return sprite;
        sprite->setAnchorPoint(anchor);
        sprite->setPosition(position);
        sprite->setOpacity(opaque ? 255 : 0);
        addChild(sprite, tag, tag);
        return sprite;
    };
    const Vec2 middle(0.5f, 0.5f);
    lumen::Sprite* back1 = picture("movie_bg_1.png", middle, centre, 33, true);
    lumen::Sprite* back2 = picture("movie_bg_2.png", middle, centre, 34, false);
    lumen::Sprite* text1 = picture("movie_text_1.png", middle, centre, 35, false);
    lumen::Sprite* text2 =
        picture("movie_text_2.png", Vec2(0.5f, 0.f), Vec2(0.5f * w, 0.5f * h + 30.f), 36, false);
    lumen::Sprite* text3 =
        picture("movie_text_3.png", Vec2(0.5f, 1.f), Vec2(0.5f * w, 0.5f * h - 30.f), 37, false);
    lumen::Sprite* text4 = picture("movie_text_4.png", middle, centre, 38, false);
    // The boy's feet rest on the lower edge of the second background, with his right side on the
    // screen's centre line; without that background he stands at 0.
    const float back2Bottom = back2 ? back2->getBoundingBox().getMinY() : 0.f;
    lumen::Sprite* boy =
        picture("movie_boy_1.png", Vec2(1.f, 0.f), Vec2(0.5f * w, back2Bottom), 39, false);
    lumen::Node* curtain = getChildByTag(kIntroCurtainTag);

    auto step = [](const std::function<void()>& work) { return lumen::CallFunc::create(work); };
    auto delay = [](float seconds) { return lumen::DelayTime::create(seconds); };
    // Runs on the layer, with each step starting an action on a picture and the delays alone
    // setting the pace. They add up to 1.6 + 0.8 + 1.6 + 0.6 + 1.6 + 1.6 + 1.6 = 9.4 s, the value
    // of kIntroDuration. The second text starts at 1.6 s and the third at 2.4 s, so they overlap
    // for 0.8 s.
    runAction(lumen::Sequence::create({
        step([text1] { runOn(text1, showPicture()); }),
        delay(1.6f),
        step([text2] { runOn(text2, showPicture()); }),
        delay(0.8f),
        step([text3] { runOn(text3, showPicture()); }),
        delay(1.6f),
        step([back2] {
            // Lasts 0.5 + 1.2 + 0.5 = 2.2 s, from 4.0 to 6.2. The boy enters 0.6 s later and takes
            // 1.6 s, so both are gone at the same moment.
            runOn(back2, lumen::Sequence::create(lumen::FadeIn::create(kShowFade),
                                                 lumen::DelayTime::create(1.2f),
                                                 lumen::FadeOut::create(kShowFade)));
        }),
        delay(0.6f),
        step([boy] { runOn(boy, showPicture()); }),
        delay(1.6f),
        step([back1, text4] {
            // At 6.2 s the first background goes, leaving the last text on the plain curtain.
            if (back1) back1->setVisible(false);
            runOn(text4, showPicture());
        }),
        delay(1.6f),
        step([curtain, back1] {
            // The curtain clears the title from 7.8 to 8.3 s, yet the door stays inactive until
            // introEnded runs at 9.4 s.
            runOn(curtain, lumen::FadeOut::create(kShowFade));
            runOn(back1, lumen::FadeOut::create(kShowFade));
        }),
        delay(1.6f),
        step([this] { introEnded(); }),
    }));
}

void TitleLayer::introEnded() {
    isIntroPlaying = false;
    requestMicPermission();
}

void TitleLayer::onEnter() {
    lumen::Scene::onEnter();
    onSceneEnter(SceneCode::Title);
    // startTouched only pauses the music, so coming back from stage select continues it, while any
    // other entry starts the track from the beginning.
    if (StageManager::getInstance()->getisFromSelectLayer()) {
        SoundManager::getInstance()->resumeBackgroundMusic();
    } else {
        SoundManager::getInstance()->playBackgroundMusic("BGM_main.mp3", true);
    }

    // Both listeners are in place before the microphone request further down, so its answer finds
    // a receiver.
    lumen::EventHub* hub = lumen::Director::getInstance()->getEventHub();
    if (auto* storage = lumen::CustomEventListener::create(
            "PermissionsResultExternalStorage",
            [this](lumen::CustomEvent* event) { onEnterStorageResult(event); })) {
        hub->addListenerWithSceneGraphPriority(storage, this);
    }
    if (auto* mic = lumen::CustomEventListener::create(
            "PermissionsResultMic",
            [this](lumen::CustomEvent* event) { onEnterMicResult(event); })) {
        hub->addListenerWithSceneGraphPriority(mic, this);
    }

    if (!permissionCheckMic()) {
        requestPermissionMic();
    } else {
        StageManager::getInstance()->setisMicPermissionOn(true);
    }
}

void TitleLayer::onEnterStorageResult(lumen::CustomEvent* event) {
    // The event's user data must point to a bool. An event without data is ignored, and nothing is
    // tweeted.
    if (event && event->getUserData())
        tweetWithPermission(*static_cast<bool*>(event->getUserData()));
}

void TitleLayer::onEnterMicResult(lumen::CustomEvent* event) {
    // Without data the stored microphone state stays as it was.
    if (event && event->getUserData()) {
        StageManager::getInstance()->setisMicPermissionOn(
            *static_cast<bool*>(event->getUserData()));
    }
}

void TitleLayer::onEntryFinished() {
    lumen::Scene::onEntryFinished();
    setNewBadge();
}

void TitleLayer::onExit() {
    // Takes off both listeners together, as they were registered on this node. Without it,
    // entering again would add a second pair and each result would be handled twice.
    lumen::Director::getInstance()->getEventHub()->removeListenersForNode(this);
    lumen::Scene::onExit();
}

void TitleLayer::setNewBadge() {
    const time_t lastView = PrivateUserDefault::getLastViewDateMoreApps();
    const time_t now = lumen::SystemSeam::time();
    // Due when the last view is older than the release date or at least ten days back: 10 * 86400
    // = 864000 s is due, 863999 s is not yet.
    const bool due = lastView < CommonFunction::getEntryReleaseDate() || now - lastView > 863999;
    lumen::Node* moreApps = getChildByTag(isPortrait ? 9 : 8);
    lumen::Node* badge = moreApps ? moreApps->getChildByTag(18) : nullptr;
    if (badge) badge->setVisible(due);
}

void TitleLayer::startTouched(lumen::RefCounted*) {
    // The door already exists beneath the intro, so a touch there has to be turned away until the
    // intro is over.
    if (isIntroPlaying) return;
    SoundManager::getInstance()->pauseBackgroundMusic();
    CommonFunction::myEffectPlayWithFile("SE_start.mp3");
    reportFlurryWithEvent("T_GAME_START");
    gameStart(GameMode::Normal);
}

// The mode has no effect here: each call leads to stage select. If that screen cannot be created,
// the title stays.
void TitleLayer::gameStart(GameMode) {
    if (SelectLayer* select = SelectLayer::create()) {
        lumen::Director::getInstance()->replaceScene(lumen::FadeTransition::create(0.8f, select));
    }
}

void TitleLayer::prevVerTouched(lumen::RefCounted*) {
    CommonFunction::myEffectPlayWithFile("SE_btn.mp3");
    launchWebView("appinfo");
}

// A refusal does not stop the tweet; it only skips the screen capture. With permission, the tweet
// waits until the capture calls afterCaptured.
void TitleLayer::tweetWithPermission(bool granted) {
    if (!granted) {
        tweet("");
        return;
    }
    ShareChain::capture(
        this, [this](bool succeeded, const std::string& path) { afterCaptured(succeeded, path); });
}

void TitleLayer::afterCaptured(bool succeeded, const std::string& path) {
    hideIndicator();
    // A failed capture still goes on to the tweet, just without the path it reported.
    tweet(succeeded ? path : std::string());
}

void TitleLayer::tweet(const std::string& path) { ShareChain::tweet(path); }

void TitleLayer::setSwallowForLayer(lumen::ColorLayer* layer, bool on) {
    TouchBarrier::set(layer, on);
}

// --- unreached by any control
// ---------------------------------------------------------------------

lumen::Label* TitleLayer::getBestLabel() const {
    return dynamic_cast<lumen::Label*>(getChildByTag(kBestLabelTag));
}

void TitleLayer::setTitleMenusEnabled(bool enabled) {
    for (int tag : {8, 9, 12, 13, 14}) {
        // Looks among the layer's direct children only, and passes over a tag that is absent or
        // belongs to something other than a menu.
        if (auto* menu = dynamic_cast<lumen::Menu*>(getChildByTag(tag))) menu->setEnabled(enabled);
    }
}

void TitleLayer::helpTouched(lumen::RefCounted*) {
    CommonFunction::myEffectPlayWithFile("SE_btn.mp3");
    reportFlurryWithEvent("T_HELP");
    // The callback reports the title as the current screen again. It captures nothing, so it does
    // not depend on this layer still existing.
    if (HelpLayer* help = HelpLayer::create([] { onSceneEnter(SceneCode::Title); })) {
        help->setPosition(0.f, 0.f);
        addChild(help, kHelpTag, kHelpTag);
    }
}

void TitleLayer::soundTouched(lumen::RefCounted* sender) {
    if (auto* toggle = dynamic_cast<lumen::ToggleMenuItem*>(sender)) {
        ScreenWidgets::applySoundSwitch(toggle->getSelectedIndex());
    }
}

void TitleLayer::twitterTouched(lumen::RefCounted*) {
    CommonFunction::myEffectPlayWithFile("SE_btn.mp3");
    reportFlurryWithEvent("T_TWITTER");
    tweetWithPermission(false);
}

// Unlike storeFirstLaunch, this overwrites cleared stages too: the first kFirstLaunchStages become
// Unlocked and the rest Locked. The first-launch flag is left alone, so the intro does not return.
void TitleLayer::resetTouched(lumen::RefCounted*) {
    PrivateUserDefault::setClearStageCount(0);
    for (int stage = 1; stage <= kStageCount; ++stage) {
        PrivateUserDefault::setIsClearStage(
            stage, stage <= kFirstLaunchStages ? StageState::Unlocked : StageState::Locked);
    }
    for (int panel = 1; panel <= kPanelCount; ++panel)
        PrivateUserDefault::setIsExistsPanel(panel, false);
    gameStart(GameMode::Normal);
}

lumen::MenuItem* TitleLayer::makeResetButton() {
    lumen::Label* text = lumen::Label::createWithTTF("Reset", FONT_FILES[3], 24.f);
    if (!text) return nullptr;
    return lumen::SpriteMenuItem::create(
        text, nullptr, [this](lumen::RefCounted* sender) { resetTouched(sender); });
}

void TitleLayer::onKeyPressed(int, lumen::Event*) {}

void TitleLayer::onKeyReleased(int, lumen::Event*) {}
