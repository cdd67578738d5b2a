/*
 * Builds one of two overlays from the same class: the pause menu with its two buttons, or a
 * loading screen with a meter and a start button. The loading meter follows a timed animation:
 * startMeterAnim moves an undrawn driver layer from height 0 to 100 in random stages, meterUpdate
 * copies that height to the meter, and prepareDone fills it and enables the start button. Taps go
 * to the PauseDelegate or, for the start button, also to the onPlay callback, depending on which
 * create was used.
 */
#include "play/PauseLayer.h"

#include <algorithm>

#include "ColorLayer.h"
#include "Director.h"
#include "InstantActions.h"
#include "IntervalActions.h"
#include "Layer.h"
#include "Menu.h"
#include "MenuItem.h"
#include "Node.h"
#include "RefCounted.h"
#include "Sprite.h"
#include "SpriteFrameCache.h"
#include "Types.h"
#include "Utils/RandomHelper.h"
#include "core/GameViewHelper.h"
#include "core/MenuItemSpriteFrame.h"
#include "core/MeterSprite.h"
#include "core/SoundManager.h"
#include "platform/NativeInterface.h"
#include "play/PauseDelegate.h"

using lumen::Director;
using lumen::Vec2;

namespace {

const char* const kLoadingSheet = "main_gameimage_loading.plist";

// Loads the sheet only if it is not in the cache yet, first from the loading folder, then by its
// bare name.
void ensureLoadingFrames() {
    lumen::SpriteFrameCache* cache = lumen::SpriteFrameCache::getInstance();
    const std::vector<std::string>& sheets = cache->getLoadedSheets();
    const bool loaded = std::any_of(sheets.begin(), sheets.end(), [](const std::string& sheet) {
        const std::string name(kLoadingSheet);
        // Compares the end of the name, so a sheet loaded as
        // "loading/main_gameimage_loading.plist" counts too. The length test comes first because
        // the unsigned subtraction would wrap for a shorter name.
        return sheet.size() >= name.size() &&
               sheet.compare(sheet.size() - name.size(), name.size(), name) == 0;
    });
    if (!loaded && !cache->addSpriteFramesWithFile(std::string("loading/") + kLoadingSheet)) {
        cache->addSpriteFramesWithFile(kLoadingSheet);
    }
}

}  // namespace

// Done in the constructor because init already creates sprites by frame name.
PauseLayer::PauseLayer() { ensureLoadingFrames(); }

PauseLayer::~PauseLayer() = default;

PauseLayer* PauseLayer::create(PauseDelegate* delegate, bool isLoading) {
    auto* layer = new PauseLayer();
    return lumen::finishCreate(layer, layer->init(delegate, isLoading));
}

PauseLayer* PauseLayer::create(const std::function<void()>& onPlay, bool isLoading) {
    auto* layer = new PauseLayer();
    return lumen::finishCreate(layer, layer->init(onPlay, isLoading));
}

bool PauseLayer::init(const std::function<void()>& playCallback, bool isLoading) {
    // The cast picks the delegate overload, which does the building. This route has no delegate,
    // and onPlay can be stored afterwards because it is read only on a tap.
    if (!init(static_cast<PauseDelegate*>(nullptr), isLoading)) return false;
    onPlay = playCallback;
    return true;
}

bool PauseLayer::init(PauseDelegate* pauseDelegate, bool isLoading) {
    if (!ModalLayer::init()) return false;
    delegate = pauseDelegate;
    const lumen::Size win = Director::getInstance()->getWinSize();
    const Vec2 centre = GameViewHelper::visibleCentre();

    // Loading hides more of what lies behind: 208 of 255 is about 82 percent opaque, against about
    // half for the pause menu.
    if (auto* dimmer = lumen::ColorLayer::create(lumen::Color4B(0, 0, 0, isLoading ? 208 : 128),
                                                 win.width, win.height)) {
        addChild(dimmer, kDimmerTag, kDimmerTag);
    }

    if (!isLoading) {
        MenuItemSpriteFrame* back = MenuItemSpriteFrame::create(
            "main_btn_backgame.png", "main_btn_backgame.png",
            [this](lumen::RefCounted* sender) { restartTouched(sender); });
        MenuItemSpriteFrame* title = MenuItemSpriteFrame::create(
            "main_btn_backtitle.png", "main_btn_backtitle.png",
            [this](lumen::RefCounted* sender) { titleTouched(sender); });
        // The menu is built only with both buttons; if one could not be created, the overlay stays
        // without them.
        if (back && title) {
            back->setSelectedColor(lumen::Color3B::GRAY);
            back->setTag(4);
            title->setSelectedColor(lumen::Color3B::GRAY);
            title->setTag(5);
            if (lumen::Menu* menu = lumen::Menu::create(back, title)) {
                menu->alignItemsHorizontallyWithPadding(15.f);
                menu->setPosition(centre.x, win.height * 0.3f);
                addChild(menu, kPauseMenuTag, kPauseMenuTag);
            }
        }
        // The pause menu ends here; everything below belongs to the loading screen.
        return true;
    }

    const float csf = Director::getInstance()->getContentScaleFactor();
    // Sizes given in pixels become points: at a scale factor of 2 the frame is 250 by 150.
    const lumen::Size frameSize(500.f / csf, 300.f / csf);
    const Vec2 frameCentre(centre.x, win.height * 0.3f);
    // Alpha 0 makes the frame invisible. A colour layer is placed by its lower left corner, so
    // half the size is taken off the centre.
    if (auto* frame = lumen::ColorLayer::create(lumen::Color4B(0, 255, 0, 0), frameSize.width,
                                                frameSize.height)) {
        frame->setPosition(frameCentre.x - frameSize.width / 2.f,
                           frameCentre.y - frameSize.height / 2.f);
        addChild(frame, kFrameTag, kFrameTag);
    }
    MeterSprite* meter = MeterSprite::create("loading_gage_empty.png", "loading_gage_full.png");
    lumen::Rect meterBox;
    if (meter) {
        meter->setPercentage(0.f);
        meter->setPosition(frameCentre);
        addChild(meter, kMeterTag, kMeterTag);
        meterBox = meter->getBoundingBox();
    }

    // A sprite can have only one parent, so each state of the start button needs a sprite of its
    // own.
    auto greySprite = [](bool tinted) {
        lumen::Sprite* sprite =
            lumen::Sprite::createWithSpriteFrameName("loading_btn_gamestart.png");
        if (sprite && tinted) sprite->setColor(lumen::Color3B::GRAY);
        return sprite;
    };
    lumen::Sprite* normal = greySprite(false);
    lumen::Sprite* selected = greySprite(true);
    lumen::Sprite* disabled = greySprite(true);
    lumen::SpriteMenuItem* start = nullptr;
    if (normal && selected && disabled) {
        start = lumen::SpriteMenuItem::create(
            normal, selected, disabled, [this](lumen::RefCounted* sender) { playTouched(sender); });
    }
    lumen::Rect itemBox;
    if (start) {
        // Stays disabled until prepareDone finds it again by its tags.
        start->setEnabled(false);
        start->setTag(kStartButtonTag);
        itemBox = start->getBoundingBox();
        if (lumen::Menu* menu = lumen::Menu::create(start)) {
            // Taking off half the button's width lines up its right edge with the meter's.
            menu->setPosition(meterBox.getMaxX() - itemBox.size.width / 2.f,
                              frameCentre.y - itemBox.size.height * 1.3f);
            addChild(menu, kStartMenuTag, kStartMenuTag);
        }
    }
    if (lumen::Sprite* caption = lumen::Sprite::createWithSpriteFrameName("loading_text.png")) {
        caption->setPosition(meterBox.getMinX() + (meterBox.getMaxX() - itemBox.size.width) / 2.f,
                             frameCentre.y - itemBox.size.height * 1.3f);
        addChild(caption, kCaptionTag, kCaptionTag);
    }

    // An interval of 0 means every frame. The key must match the one prepareDone passes to
    // unschedule.
    schedule([this](float dt) { meterUpdate(dt); }, 0.f, "meterUpdate");
    startMeterAnim();
    return true;
}

lumen::Menu* PauseLayer::getMenu() const {
    // Null on the loading screen, whose start menu has a different tag.
    return dynamic_cast<lumen::Menu*>(getChildByTag(kPauseMenuTag));
}

void PauseLayer::startMeterAnim() {
    // Draws nothing; the layer exists so that ordinary move actions can serve as the meter's
    // clock, its y being the percentage.
    lumen::Layer* driver = lumen::Layer::create();
    if (!driver) return;
    driver->setPosition(0.f, 0.f);
    addChild(driver, kMeterDriverTag, kMeterDriverTag);

    // Tenths of a second, so the whole run lasts about 4 to 5 seconds.
    const float total = RandomHelper::getRandInt(40, 50) * 0.1f;
    const int a = RandomHelper::getRandInt(5, 20);
    const int b = RandomHelper::getRandInt(20, 40);
    const int c = RandomHelper::getRandInt(5, 20);
    const int d = RandomHelper::getRandInt(5, 20);
    const int e = RandomHelper::getRandInt(5, 20);
    const int f = RandomHelper::getRandInt(20, 40);
    const float weightSum = static_cast<float>(a + b + c + d + e + f);
    const int p = RandomHelper::getRandInt(40, 60);
    const int q = RandomHelper::getRandInt(40, 60);
    const int r = RandomHelper::getRandInt(20, 30);
    const float riseSum = static_cast<float>(p + q + r);
    // Shares the total out by weight, so the six parts add up to it. With a total of 4.5 and a
    // weight sum of 100, weight 30 gets 1.35 seconds. The product is a float, so nothing is lost
    // to integer division.
    auto part = [total, weightSum](int weight) { return weight * total / weightSum; };

    // Three times a wait and then a rise, so the meter moves in uneven steps. With p 50, q 50 and
    // r 25 it stops at 40, then 80, then 100. prepareDone is last in the sequence and so runs once
    // the top is reached.
    driver->runAction(lumen::Sequence::create(
        lumen::DelayTime::create(part(d)),
        lumen::MoveTo::create(part(a), Vec2(0.f, 100.f * p / riseSum)),
        lumen::DelayTime::create(part(e)),
        lumen::MoveTo::create(part(b), Vec2(0.f, 100.f * (p + q) / riseSum)),
        lumen::DelayTime::create(part(f)), lumen::MoveTo::create(part(c), Vec2(0.7f, 100.f)),
        lumen::CallFunc::create([this] { prepareDone(); })));
}

void PauseLayer::meterUpdate(float) {
    // Both nodes are looked up by tag on each tick; if either is missing, the tick does nothing.
    auto* meter = dynamic_cast<MeterSprite*>(getChildByTag(kMeterTag));
    const lumen::Node* driver = getChildByTag(kMeterDriverTag);
    if (meter && driver) meter->setPercentage(driver->getPositionY());
}

void PauseLayer::prepareDone() {
    // Stopped first, so no later tick overwrites the full meter set below.
    unschedule("meterUpdate");
    if (auto* meter = dynamic_cast<MeterSprite*>(getChildByTag(kMeterTag)))
        meter->setPercentage(100.f);
    // The button is a child of the menu, not of this layer, so two lookups are needed.
    if (lumen::Node* menu = getChildByTag(kStartMenuTag)) {
        if (auto* start = dynamic_cast<lumen::MenuItem*>(menu->getChildByTag(kStartButtonTag))) {
            start->setEnabled(true);
        }
    }
    if (lumen::Node* caption = getChildByTag(kCaptionTag)) caption->setVisible(false);
}

void PauseLayer::restartTouched(lumen::RefCounted*) {
    SoundManager::getInstance()->stopAllSound();
    onSceneEnter(SceneCode::Play);
    // The delegate hears of the tap before the overlay is closed, and nothing in this method
    // touches the layer after menuCloseCallBack.
    if (delegate) delegate->restartTouched();
    menuCloseCallBack(this);
}

void PauseLayer::titleTouched(lumen::RefCounted* sender) {
    SoundManager::getInstance()->stopAllSound();
    // Disabled at once, so a second tap cannot report the title or ask for the advertisement
    // again.
    if (auto* item = dynamic_cast<lumen::MenuItem*>(sender)) item->setEnabled(false);
    onSceneEnter(SceneCode::Title);
    if (delegate) delegate->titleTouched();
    showInterstitialAdEveryTime();
    menuCloseCallBack(this);
}

void PauseLayer::moreAppsTouched(lumen::RefCounted*) {
    if (delegate) delegate->moreAppsTouched();
}

void PauseLayer::playTouched(lumen::RefCounted*) {
    // Either receiver may be unset, so each is checked. The overlay is not closed here; that is
    // left to whoever gets the call.
    if (delegate) delegate->playTouched();
    if (onPlay) onPlay();
}
