/*
 * Builds the help sheet, stops the director while the sheet is read and starts it again on
 * closing. The layout comes first: veil, panel, close button and picture, then a sideways carousel
 * with arrows and dots if there are at least two pages. Arrow and dot taps all end in moveHelpTo,
 * which slides the pages and the dot marker together and keeps currentPage in range. Closing takes
 * two steps: closeHelp resumes the director and starts a short delay, then helpClosed calls the
 * callback and removes the layer.
 */
#include "play/HelpLayer.h"

#include <algorithm>
#include <string>

#include "ColorLayer.h"
#include "Director.h"
#include "InstantActions.h"
#include "IntervalActions.h"
#include "Menu.h"
#include "MenuItem.h"
#include "Node.h"
#include "RefCounted.h"
#include "Sprite.h"
#include "Types.h"
#include "core/CommonFunction.h"
#include "core/GameViewHelper.h"
#include "core/MenuItemSpriteFrame.h"
#include "core/StageManager.h"
#include "platform/NativeInterface.h"

using lumen::Director;
using lumen::Vec2;

namespace {

constexpr int kVeilTag = 0;
// Shared by the pages, the arrow menu, the dot menu and the marker, both as tag and as drawing
// order, so a lookup by this tag yields one of possibly several children.
constexpr int kPageTag = 2;

// The carousel's pages; this build has none, so the help is one picture.
const std::vector<std::string>& helpPageFrames() {
    // Static, so the reference handed out stays valid after the function returns.
    static const std::vector<std::string> frames;
    return frames;
}

}  // namespace

HelpLayer* HelpLayer::create(const std::function<void()>& onClose) {
    auto* layer = new HelpLayer();
    return lumen::finishCreate(layer, layer->init(onClose));
}

HelpLayer::~HelpLayer() = default;

bool HelpLayer::init(const std::function<void()>& closeCallback) {
    // The overload without arguments does all the building; the callback is stored only after that
    // has succeeded.
    if (!init()) return false;
    onClose = closeCallback;
    return true;
}

bool HelpLayer::init() {
    if (!ModalLayer::init()) return false;
    const lumen::Size win = Director::getInstance()->getWinSize();
    setContentSize(win);
    const Vec2 centre = GameViewHelper::visibleCentre();
    const Vec2 bgScale = GameViewHelper::getBGScaleRate();
    currentPage = 0;
    moveDuration = 0.5f;
    isShowArrow = true;
    isShowPoint = true;
    // One factor for panel, button and picture, so they keep their sizes relative to each other on
    // wide portrait screens.
    const float s = GameViewHelper::isAspectRatioWidePortrait() ? 0.9f : 1.f;

    if (auto* veil =
            lumen::ColorLayer::create(lumen::Color4B(255, 255, 255, 150), win.width, win.height)) {
        addChild(veil, kVeilTag, kVeilTag);
    }
    lumen::Sprite* panel = lumen::Sprite::createWithSpriteFrameName("pop_bg_2.png");
    if (panel) {
        panel->setPosition(centre.x, win.height * 0.6f);
        panel->setScale(s);
        addChild(panel, 2);
    }
    // Measured after position and scale are set, so the box is in this layer's coordinates.
    // Without a panel it is a default rectangle, and the button and picture are still placed, only
    // from that.
    const lumen::Rect panelBox = panel ? panel->getBoundingBox() : lumen::Rect();

    MenuItemSpriteFrame* close =
        MenuItemSpriteFrame::create("pop_btn_close.png", "pop_btn_close.png",
                                    [this](lumen::RefCounted* sender) { closeHelp(sender); });
    if (close) {
        close->setSelectedColor(lumen::Color3B::GRAY);
        close->setScale(s);
        if (lumen::Menu* menu = lumen::Menu::create(close)) {
            // The button's centre sits one button height above the panel's lower edge.
            menu->setPosition(centre.x, panelBox.getMinY() + close->getBoundingBox().size.height);
            addChild(menu, kCloseMenuTag, kCloseMenuTag);
        }
    }

    if (lumen::Sprite* picture = lumen::Sprite::createWithSpriteFrameName("help_img.png")) {
        picture->setScale(s);
        // Anchored at its top middle, so the picture hangs down from 15 units below the panel's
        // upper edge whatever its height.
        picture->setAnchorPoint(Vec2(0.5f, 1.f));
        picture->setPosition(centre.x, panelBox.getMaxY() - 15.f);
        addChild(picture, 2);
    }

    const std::vector<std::string>& frames = helpPageFrames();
    // Counts the names, while helpPages holds only the sprites that could be created; the two may
    // differ, so both are tested before the carousel controls are built.
    pageCount = static_cast<int>(frames.size());
    const float visibleWidth = Director::getInstance()->getVisibleSize().width;
    for (int i = 0; i < pageCount; ++i) {
        lumen::Sprite* page = lumen::Sprite::createWithSpriteFrameName(frames[i]);
        if (!page) continue;
        // Pages stand side by side, one visible width apart. With a width of 320 and a centre at
        // 160, they lie at x 160, 480 and 800. A page that could not be created leaves its slot
        // empty, and the later ones keep their places.
        page->setPosition(centre.x + visibleWidth * i, centre.y);
        // The smaller of the two rates is used for both axes, so the page is not distorted.
        page->setScale(std::min(bgScale.x, bgScale.y));
        addChild(page, kPageTag, kPageTag);
        helpPages.push_back(page);
    }
    // With fewer than two pages there is nowhere to move, and front() below needs at least one
    // sprite.
    if (pageCount < 2 || helpPages.empty()) return true;

    const lumen::Rect first = helpPages.front()->getBoundingBox();
    const Vec2 leftPoint(first.getMinX(), first.getMidY());
    const Vec2 rightPoint(first.getMaxX(), first.getMidY());
    const Vec2 bottomPoint(first.getMidX(), first.getMinY());
    if (isShowArrow) {
        MenuItemSpriteFrame* left =
            MenuItemSpriteFrame::create("help_btn_left.png", "help_btn_left.png",
                                        [this](lumen::RefCounted* sender) { moveLeft(sender); });
        MenuItemSpriteFrame* right =
            MenuItemSpriteFrame::create("help_btn_right.png", "help_btn_right.png",
                                        [this](lumen::RefCounted* sender) { moveRight(sender); });
        if (left && right) {
            left->setSelectedColor(lumen::Color3B::GRAY);
            left->setTag(kPageTag);
            right->setTag(kPageTag);
            if (lumen::Menu* arrows = lumen::Menu::create(left, right)) {
                // The padding is the page width less one button, which puts the centres of two
                // equally wide arrows on the page's side edges. For edges at 20 and 300 and a 40
                // wide button it is 240, so the centres are 280 apart.
                arrows->alignItemsHorizontallyWithPadding(rightPoint.x - leftPoint.x -
                                                          left->getBoundingBox().size.width);
                arrows->setPosition(centre);
                addChild(arrows, kPageTag, kPageTag);
            }
        }
    }
    if (isShowPoint) {
        pointMenu = lumen::Menu::create();
        if (!pointMenu) return true;
        float dotHeight = 0.f;
        for (int i = 0; i < pageCount; ++i) {
            MenuItemSpriteFrame* dot = MenuItemSpriteFrame::create(
                "help_point.png", "help_point.png",
                [this](lumen::RefCounted* sender) { moveByNavigation(sender); });
            if (!dot) continue;
            dot->setSelectedColor(lumen::Color3B::GRAY);
            dot->setColor(lumen::Color3B::GRAY);
            // The tag is the page index: moveByNavigation reads it as the target, and moveHelpTo
            // finds the dot by it.
            dot->setTag(i);
            if (i == 0) dotHeight = dot->getBoundingBox().size.height;
            pointMenu->addChild(dot);
        }
        pointMenu->alignItemsHorizontallyWithPadding(0.f);
        pointMenu->setPosition(bottomPoint.x, bottomPoint.y - dotHeight / 2.f);
        addChild(pointMenu, kPageTag, kPageTag);
        pointMarker = lumen::Sprite::createWithSpriteFrameName("help_point.png");
        if (pointMarker) {
            // A dot's position is relative to its menu, but the marker is a child of this layer,
            // so the menu's position is added.
            const lumen::Node* firstDot = pointMenu->getChildByTag(0);
            pointMarker->setPosition(pointMenu->getPosition() +
                                     (firstDot ? firstDot->getPosition() : Vec2()));
            addChild(pointMarker, kPageTag, kPageTag);
        }
    }
    return true;
}

void HelpLayer::onEnter() {
    ModalLayer::onEnter();
    onSceneEnter(SceneCode::Help);
}

void HelpLayer::onEntryFinished() {
    // Everything behind the sheet stands still while it is read.
    Director::getInstance()->pause();
}

void HelpLayer::onExit() { ModalLayer::onExit(); }

void HelpLayer::moveRight(lumen::RefCounted*) { moveHelpTo(currentPage + 1); }

void HelpLayer::moveLeft(lumen::RefCounted*) { moveHelpTo(currentPage - 1); }

void HelpLayer::moveByNavigation(lumen::RefCounted* sender) {
    // A sender that is not a node carries no page number and is ignored.
    if (auto* dot = dynamic_cast<lumen::Node*>(sender)) moveHelpTo(dot->getTag());
}

void HelpLayer::moveHelpTo(int page) {
    // Stepping left from the first page asks for -1 and right from the last for pageCount; both
    // end here, so the arrows need no checks of their own.
    if (page == currentPage || page < 0 || page >= pageCount) return;
    const float visibleWidth = Director::getInstance()->getVisibleSize().width;
    // Every page moves by the same distance, so their spacing is kept. From page 0 to page 2 with
    // a width of 320 the shift is (0 - 2) * 320 = -640.
    for (lumen::Sprite* sprite : helpPages) {
        sprite->runAction(lumen::MoveBy::create(
            moveDuration, Vec2(static_cast<float>(currentPage - page) * visibleWidth, 0.f)));
    }
    currentPage = page;
    if (!isShowPoint || !pointMarker || !pointMenu) return;
    // The marker moves to an absolute point, so an earlier move still running is stopped first, or
    // the two would pull it to different dots.
    pointMarker->stopAllActions();
    const lumen::Node* dot = pointMenu->getChildByTag(page);
    pointMarker->runAction(lumen::MoveTo::create(
        moveDuration, pointMenu->getPosition() + (dot ? dot->getPosition() : Vec2())));
}

void HelpLayer::closeHelp(lumen::RefCounted* sender) {
    CommonFunction::myEffectPlayWithFile("SE_btn.mp3");
    // Must come before the actions below: the delay and the fades would not advance on a paused
    // director.
    Director::getInstance()->resume();
    runAction(lumen::Sequence::create(lumen::DelayTime::create(0.3f),
                                      lumen::CallFunc::create([this] { helpClosed(); })));
    if (auto* item = dynamic_cast<lumen::MenuItem*>(sender)) {
        // Disabled at once, so a second tap during the 0.3 second delay cannot queue another
        // helpClosed.
        item->setEnabled(false);
        item->runAction(lumen::FadeOut::create(0.2f));
    }
    if (lumen::Node* page = getChildByTag(kPageTag)) page->runAction(lumen::FadeOut::create(0.2f));
    if (lumen::Node* menu = getChildByTag(kCloseMenuTag))
        menu->runAction(lumen::FadeOut::create(0.2f));
}

void HelpLayer::helpClosed() {
    // Called before the removal, while the layer that owns the stored function still exists.
    if (onClose) onClose();
    // The layer may be gone after this line: touch no member below it.
    removeFromParentAndCleanup(true);
    // closeHelp resumed the director for its own delay; if a main popup is still flagged, the
    // pause is put back. Only singletons are used here, so the removed layer is not touched.
    if (StageManager::getInstance()->getisHasMainPopUp()) Director::getInstance()->pause();
}
