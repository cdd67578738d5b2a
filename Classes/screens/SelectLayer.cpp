/*
 * Runs the stage-select screen: a header, a grid of stage buttons and a hidden loading overlay,
 * built in init. A touch on a stage button stores its tag as the current stage and shows the
 * overlay; once the gauge is full, Next leads to gotoGameScene, which reads that stage and
 * replaces the scene. The help button opens a help layer or a key pop-up, depending on how many
 * stages are cleared. The overlay's build fills gaugeSegments, nextButton and loadingIcon, so it
 * has to come before playLoadingAnim.
 */
#include "screens/SelectLayer.h"

#include "ColorLayer.h"
#include "Director.h"
#include "FadeTransition.h"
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
#include "core/ModalLayer.h"
#include "core/PrivateUserDefault.h"
#include "core/SoundManager.h"
#include "core/StageManager.h"
#include "platform/NativeInterface.h"
#include "play/GameScene.h"
#include "play/HelpLayer.h"
#include "play/TouchBarrier.h"
#include "screens/LoadingOverlay.h"
#include "screens/ScreenWidgets.h"
#include "screens/TitleLayer.h"

using lumen::Vec2;

SelectLayer* SelectLayer::create() {
    auto* layer = new SelectLayer();
    return lumen::finishCreate(layer, layer->init());
}

SelectLayer::~SelectLayer() = default;

bool SelectLayer::init() {
    if (!lumen::Scene::init()) return false;
    winSize = lumen::Director::getInstance()->getWinSize();
    initMainSelect();
    StageManager* run = StageManager::getInstance();
    // Building this screen clears the three hint flags, so the next stage starts with none marked
    // as used.
    run->setisUsedHint1(false);
    run->setisUsedHint2(false);
    run->setisUsedHint3(false);
    return true;
}

void SelectLayer::onEnter() {
    lumen::Scene::onEnter();
    onSceneEnter(SceneCode::StageSelect);
    // Counterpart of the pause in titleTouched: entering this screen again lets the music go on.
    SoundManager::getInstance()->resumeBackgroundMusic();
}

void SelectLayer::initMainSelect() {
    buildHeader();
    buildGrid();
    LoadingOverlay::build(
        this, kLoadingFirstTag, 10.f, [this](lumen::RefCounted* sender) { gotoGameScene(sender); },
        gaugeSegments, nextButton, loadingIcon);
    // Needed because build leaves the overlay visible. It also reports StageSelect, which onEnter
    // does again when the scene appears.
    showLoading(false);
}

void SelectLayer::buildHeader() {
    const float w = winSize.width;
    const float h = winSize.height;
    const Vec2 ratio = GameViewHelper::scaleRatio();
    const float s = ScreenWidgets::elementScale();
    const float c = lumen::Director::getInstance()->getContentScaleFactor();

    lumen::Sprite* back = lumen::Sprite::createWithSpriteFrameName("select_back.png");
    if (back) {
        back->setPosition(0.5f * w, 0.5f * h);
        back->setScale(ratio.x, ratio.y);
        addChild(back, kBackgroundTag, kBackgroundTag);
    }
    // 280 is in pixels, hence the division: a content scale of 2 gives 140 points.
    const float doorY = 280.f / c;

    lumen::Sprite* frame = lumen::Sprite::createWithSpriteFrameName("common_stage_frame.png");
    if (frame) {
        frame->setScale(s);
        frame->setAnchorPoint(Vec2(0.f, 1.f));
        frame->setPosition(10.f, h - 10.f);
        addChild(frame, kStageFrameTag, kStageFrameTag);
        if (lumen::Label* caption =
                lumen::Label::createWithTTF("STAGE SELECT", FONT_FILES[3], 11.f)) {
            const lumen::Rect box = frame->getBoundingBox();
            caption->setScale(s);
            caption->setPosition(box.getMidX(), box.getMidY());
            addChild(caption, kCaptionTag, kCaptionTag);
        }
    }

    MenuItemSpriteFrame* soundOn =
        MenuItemSpriteFrame::create("select_btn_sound_on.png", "", lumen::MenuCallback());
    MenuItemSpriteFrame* soundOff =
        MenuItemSpriteFrame::create("select_btn_sound_off.png", "", lumen::MenuCallback());
    lumen::ToggleMenuItem* sound = nullptr;
    if (soundOn && soundOff) {
        // The toggle's own callback does the work, so its two faces carry empty ones. Their order
        // matters: index 0 is sound on, as applySoundSwitch expects.
        sound = lumen::ToggleMenuItem::create(
            [this](lumen::RefCounted* sender) { soundTouched(sender); }, {soundOn, soundOff});
    }
    // helpTouched tests the same limit, and the two have to agree: with 8 stages cleared the
    // button opens the help layer, with 9 the key pop-up.
    const bool clearedMany = PrivateUserDefault::getClearStageCount() > 8;
    MenuItemSpriteFrame* help =
        ScreenWidgets::greyButton(clearedMany ? "select_btn_help_2.png" : "select_btn_help_1.png",
                                  [this](lumen::RefCounted* sender) { helpTouched(sender); });
    if (sound && help) {
        SoundManager* manager = SoundManager::getInstance();
        // Index 0 needs effects and music both enabled; with either off the toggle starts at 1.
        sound->setSelectedIndex(manager->isSoundEnable() && manager->isBackgroundMusicEnable() ? 0
                                                                                               : 1);
        sound->setScale(s);
        sound->setTag(kSoundItemTag);
        help->setScale(s);
        help->setTag(kHelpItemTag);
        if (lumen::Menu* header = lumen::Menu::create(help, sound)) {
            header->alignItemsHorizontallyWithPadding(15.f);
            const lumen::Size box = help->getBoundingBox().size;
            // The aligned row is centred on the menu, so this puts its right edge 10 points from
            // the window's, taking both buttons to be as wide as help. With w = 320 and a width of
            // 40, x is 262.5 and the 95-point row runs from 215 to 310.
            header->setPosition(w - 10.f - 15.f / 2.f - box.width, h - 5.f - box.height / 2.f);
            addChild(header, kHeaderMenuTag, kHeaderMenuTag);
        }
    }

    // The door and its caption are children of the background, so without it they have no parent.
    // The header above and the grid built later do not depend on it.
    if (!back) {
        InitFailure::report(__PRETTY_FUNCTION__, "back");
        return;
    }
    MenuItemSpriteFrame* door = ScreenWidgets::greyButton(
        "select_door.png", [this](lumen::RefCounted* sender) { titleTouched(sender); });
    if (!door) {
        InitFailure::report(__PRETTY_FUNCTION__, "door");
        return;
    }
    // Cancels the uneven stretch inherited from the background. With ratios 1.2 and 1.1, s is 1.1
    // and the door gets 0.917 across and 1.0 up, which the parent's stretch turns into 1.1 both
    // ways.
    door->setScale(s / ratio.x, s / ratio.y);
    door->setAnchorPoint(Vec2(0.5f, 0.f));
    door->setPosition(0.82f * w, doorY);
    door->setTag(kDoorItemTag);
    if (lumen::Menu* menu = lumen::Menu::create(door)) {
        menu->setPosition(0.f, 0.f);
        back->addChild(menu, kDoorMenuTag, kDoorMenuTag);
    }
    if (lumen::Sprite* caption = lumen::Sprite::createWithSpriteFrameName("select_title.png")) {
        // Taken after the door is scaled and placed. The door's menu sits at the background's
        // origin, so the box also holds for a child of the background.
        const lumen::Rect doorBox = door->getBoundingBox();
        caption->setScale(s / ratio.x, s / ratio.y);
        caption->setAnchorPoint(Vec2(1.f, 0.5f));
        caption->setPosition(doorBox.getMinX() - 10.f, doorBox.getMidY());
        back->addChild(caption, kDoorCaptionTag, kDoorCaptionTag);
        // Has to follow setScale, as pulse takes the scale it finds as the resting size.
        ScreenWidgets::pulse(caption);
    }
}

void SelectLayer::buildGrid() {
    const float s = ScreenWidgets::elementScale();
    for (int i = 1; i <= kGridSize; ++i) {
        char frame[32];
        // Slots past kStageCount borrow the first stage's picture so that they have a size; hidden
        // and disabled, they still hold their place in the rows of four.
        std::snprintf(frame, sizeof frame, "select_stage_%d.png", i <= kStageCount ? i : 1);
        MenuItemSpriteFrame* item = MenuItemSpriteFrame::create(
            frame, frame, [this](lumen::RefCounted* sender) { stageItemTouched(sender); });
        if (!item) continue;
        item->setSelectedColor(ScreenWidgets::kGrey);
        item->setScale(s);
        // The tag is the stage number, counted from 1; stageItemTouched stores it unchanged.
        item->setTag(i);
        // A touch rectangle 20 points taller than the picture, which keeps to its bottom.
        const lumen::Size picture = item->getContentSize();
        item->setContentSize(lumen::Size(picture.width, picture.height + 20.f));
        if (i > kStageCount) {
            item->setVisible(false);
            item->setEnabled(false);
        } else {
            const int state = PrivateUserDefault::getIsClearStage(i);
            // Cleared stages stay playable; a state other than these two leaves the button grey
            // and disabled.
            if (state == StageState::Unlocked || state == StageState::Cleared) {
                item->setColor(lumen::Color3B::WHITE);
            } else {
                item->setEnabled(false);
                item->setColor(ScreenWidgets::kGrey);
            }
            if (state == StageState::Cleared) {
                if (lumen::Sprite* badge =
                        lumen::Sprite::createWithSpriteFrameName("select_icon_clear.png")) {
                    badge->setAnchorPoint(Vec2(0.f, 0.f));
                    // Measured from the bottom-left corner, so the touch height added above the
                    // picture does not move the badge.
                    badge->setPosition(3.f, 3.f);
                    item->addChild(badge);
                }
            }
        }
        stageItems.push_back(item);
    }

    lumen::Menu* grid = lumen::Menu::createWithItems(
        std::vector<lumen::MenuItem*>(stageItems.begin(), stageItems.end()));
    if (!grid) {
        InitFailure::report(__PRETTY_FUNCTION__, "grid");
        return;
    }
    grid->alignItemsInColumns({4, 4, 4});
    // At scale 1 in a 480-point-high window the centre set below is 0.6 x 480 = 288; at 1.2 it is
    // 0.62 x 480 = 297.6.
    grid->setScale(s);
    // The menu scales about its position, so the grid's centre is placed directly where a menu
    // scaled about the window's centre would put it.
    grid->setPosition(0.5f * winSize.width, (0.5f + 0.1f * s) * winSize.height);
    addChild(grid, kGridMenuTag, kGridMenuTag);
}

void SelectLayer::titleTouched(lumen::RefCounted*) {
    SoundManager::getInstance()->pauseBackgroundMusic();
    CommonFunction::myEffectPlayWithFile("SE_btn.mp3");
    if (lumen::Scene* title = TitleLayer::scene()) {
        lumen::Director::getInstance()->replaceScene(lumen::FadeTransition::create(0.8f, title));
    }
}

void SelectLayer::helpTouched(lumen::RefCounted* sender) {
    CommonFunction::myEffectPlayWithFile("SE_btn.mp3");
    if (PrivateUserDefault::getClearStageCount() > 8) {
        if (auto* button = dynamic_cast<lumen::SpriteMenuItem*>(sender)) {
            button->setNormalImage(
                lumen::Sprite::createWithSpriteFrameName("select_btn_help_3.png"));
            button->setSelectedImage(
                lumen::Sprite::createWithSpriteFrameName("select_btn_help_3.png"));
            // Nothing in this class enables the button again, so a second pop-up cannot overwrite
            // keyPopup while the first is open.
            button->setEnabled(false);
        }
        showKeyPopup();
        return;
    }
    if (HelpLayer* help = HelpLayer::create(nullptr)) {
        help->setPosition(0.f, 0.f);
        addChild(help, kHelpZ);
    }
}

void SelectLayer::showKeyPopup() {
    ModalLayer* popup = ModalLayer::create();
    if (!popup) {
        InitFailure::report(__PRETTY_FUNCTION__, "popup");
        return;
    }
    const Vec2 centre(0.5f * winSize.width, 0.5f * winSize.height);
    if (auto* dim = lumen::ColorLayer::create(lumen::Color4B(255, 255, 255, 180), winSize.width,
                                              winSize.height)) {
        popup->addChild(dim);
    }
    if (lumen::Sprite* board = lumen::Sprite::createWithSpriteFrameName("pop_bg_3.png")) {
        board->setPosition(centre);
        popup->addChild(board);
        // The board's children are placed in its own space: at a height of 300 the caption's top
        // is at 279 and the close button's bottom at 21.
        const lumen::Size size = board->getContentSize();
        if (lumen::Sprite* caption = lumen::Sprite::createWithSpriteFrameName("text_item.png")) {
            caption->setAnchorPoint(Vec2(0.5f, 1.f));
            caption->setPosition(0.5f * size.width, 0.93f * size.height);
            board->addChild(caption);
        }
        if (lumen::Sprite* key = lumen::Sprite::createWithSpriteFrameName("item_key_1.png")) {
            key->setPosition(0.5f * size.width, 0.5f * size.height);
            board->addChild(key);
        }
        if (MenuItemSpriteFrame* close = ScreenWidgets::greyButton(
                "pop_btn_close.png",
                [this](lumen::RefCounted* sender) { closeItemTouched(sender); })) {
            close->setAnchorPoint(Vec2(0.5f, 0.f));
            close->setPosition(0.5f * size.width, 0.07f * size.height);
            if (lumen::Menu* menu = lumen::Menu::create(close)) {
                menu->setPosition(0.f, 0.f);
                board->addChild(menu);
            }
        }
    }
    addChild(popup, kHelpZ);
    // Kept for closeItemTouched, which removes the pop-up and clears this pointer so that it is
    // not used afterwards.
    keyPopup = popup;
}

void SelectLayer::closeItemTouched(lumen::RefCounted*) {
    if (keyPopup) {
        keyPopup->removeFromParent();
        keyPopup = nullptr;
    }
    if (lumen::Sprite* key = lumen::Sprite::createWithSpriteFrameName("item_key_1.png")) {
        key->setPosition(0.5f * winSize.width, 0.5f * winSize.height);
        addChild(key, kHelpZ);
        const lumen::Size box = key->getBoundingBox().size;
        // Aiming the centre at half the picture's size brings it flush into the bottom-left
        // corner: a 40 x 24 key ends at (20, 12).
        key->runAction(lumen::MoveTo::create(kKeyFlight, Vec2(box.width / 2.f, box.height / 2.f)));
    }
    // Set at once, without waiting for the flight to end, and also when the key picture is
    // missing.
    StageManager::getInstance()->setIsGetKey(true);
}

void SelectLayer::soundTouched(lumen::RefCounted* sender) {
    if (auto* toggle = dynamic_cast<lumen::ToggleMenuItem*>(sender)) {
        ScreenWidgets::applySoundSwitch(toggle->getSelectedIndex());
    }
}

void SelectLayer::stageItemTouched(lumen::RefCounted* sender) {
    CommonFunction::myEffectPlayWithFile("SE_choice.mp3");
    if (auto* item = dynamic_cast<lumen::Node*>(sender)) {
        // Stored before the overlay is shown, since gotoGameScene, reached through Next, reads the
        // stage back from StageManager.
        StageManager::getInstance()->setCurrStage(item->getTag());
    }
    showLoading(true);
}

void SelectLayer::showLoading(bool show) {
    LoadingOverlay::setShown(this, kLoadingFirstTag, show);
    // Showing also starts the gauge, so a call with true queues a new run of timers.
    if (show) {
        onSceneEnter(SceneCode::Loading);
        playLoadingAnim();
    } else {
        onSceneEnter(SceneCode::StageSelect);
    }
}

void SelectLayer::playLoadingAnim() {
    LoadingOverlay::playLoadingAnim(this, gaugeSegments, nextButton, loadingIcon);
}

void SelectLayer::gotoGameScene(lumen::RefCounted*) {
    CommonFunction::myEffectPlayWithFile("SE_btn.mp3");
    // This is the stage stored by stageItemTouched. For kSilentStage the music fade starts before
    // the scene change; for other stages this method leaves the music alone.
    if (StageManager::currentStage() == kSilentStage) CommonFunction::musicFadeOut(this);
    if (GameScene* game = GameScene::sceneWithGameMode(GameMode::Normal)) {
        lumen::Director::getInstance()->replaceScene(lumen::FadeTransition::create(0.8f, game));
    }
}

void SelectLayer::setSwallowForLayer(lumen::ColorLayer* layer, bool on) {
    TouchBarrier::set(layer, on);
}
