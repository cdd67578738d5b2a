#include "Menu.h"

#include <algorithm>

#include "Director.h"
#include "EventHub.h"
#include "EventListener.h"
#include "MenuItem.h"
#include "Touch.h"

namespace lumen {

namespace {

constexpr float kDefaultPadding = 5.f;

float scaledWidth(const Node* n) { return n->getContentSize().width * n->getScaleX(); }
float scaledHeight(const Node* n) { return n->getContentSize().height * n->getScaleY(); }

}  // namespace

Menu::Menu() = default;

Menu::~Menu() {
    if (selectedItem_) selectedItem_->release();
    if (touchListener_) {
        // Its callbacks point here: the hub must not call them again.
        if (Director* director = Director::getExistingInstance())
            director->getEventHub()->removeListener(touchListener_);
        touchListener_->release();
    }
}

Menu* Menu::create() { return createWithItems({}); }

Menu* Menu::createWithItems(const std::vector<MenuItem*>& items) {
    auto* menu = new Menu();
    return finishCreate(menu, menu->initWithItems(items));
}

bool Menu::initWithItems(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    const Size win = Director::getInstance()->getWinSize();
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(win);
    setPosition(win.width / 2.f, win.height / 2.f);
    for (MenuItem* item : items)
        if (item) addChild(item);

    auto* listener = TouchOneByOneListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* t, Event*) { return onTouchBegan(t); };
    listener->onTouchMoved = [this](Touch* t, Event*) { onTouchMoved(t); };
    listener->onTouchEnded = [this](Touch* t, Event*) { onTouchEnded(t); };
    listener->onTouchCancelled = [this](Touch* t, Event*) { onTouchCancelled(t); };
    listener->retain();
    touchListener_ = listener;
    Director::getInstance()->getEventHub()->addListenerWithSceneGraphPriority(listener, this);
    return true;
}

// --- touches ----------------------------------------------------------------------------------

MenuItem* Menu::itemForTouch(Touch* touch) const {
    const Vec2 local = convertToNodeSpace(touch->getLocation());
    const auto& children = getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->rect().containsPoint(local))
            return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch) {
    if (!enabled_ || tracking_ || !isRunning()) return false;
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    MenuItem* item = itemForTouch(touch);
    if (!item) return false;
    item->retain();
    selectedItem_ = item;
    tracking_ = true;
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    if (!tracking_) return;
    MenuItem* item = itemForTouch(touch);
    if (item == selectedItem_) return;
    if (selectedItem_) {
        selectedItem_->unselected();
        selectedItem_->release();
    }
    selectedItem_ = item;
    if (item) {
        item->retain();
        item->selected();
    }
}

// Only a release over the selected item activates it, whether or not the finger moved.
void Menu::onTouchEnded(Touch* touch) {
    finishTouch(tracking_ && itemForTouch(touch) == selectedItem_);
}

void Menu::onTouchCancelled(Touch*) { finishTouch(false); }

// The menu forgets the item before activating it: the callback may remove the menu itself.
void Menu::finishTouch(bool activate) {
    if (!tracking_) return;
    tracking_ = false;
    MenuItem* item = selectedItem_;
    selectedItem_ = nullptr;
    if (!item) return;
    item->unselected();
    if (activate) item->activate();
    item->release();
}

void Menu::onExit() {
    if (tracking_) onTouchCancelled(nullptr);
    Layer::onExit();
}

// --- layout -----------------------------------------------------------------------------------

void Menu::alignItemsHorizontally() { alignItemsHorizontallyWithPadding(kDefaultPadding); }

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    const auto& children = getChildren();
    if (children.empty()) return;
    float width = -padding;
    for (const Node* child : children) width += scaledWidth(child) + padding;
    float x = -width / 2.f;
    for (Node* child : children) {
        const float w = scaledWidth(child);
        child->setPosition(x + w / 2.f, 0.f);
        x += w + padding;
    }
}

void Menu::alignItemsVertically() { alignItemsVerticallyWithPadding(kDefaultPadding); }

void Menu::alignItemsVerticallyWithPadding(float padding) {
    const auto& children = getChildren();
    if (children.empty()) return;
    float height = -padding;
    for (const Node* child : children) height += scaledHeight(child) + padding;
    float y = height / 2.f;
    for (Node* child : children) {
        const float h = scaledHeight(child);
        child->setPosition(0.f, y - h / 2.f);
        y -= h + padding;
    }
}

// Rows from the top, each as high as its tallest item and kDefaultPadding apart; a row's items
// share the window width evenly. Items beyond the counts keep their places.
void Menu::alignItemsInColumns(const std::vector<int>& itemsPerRow) {
    const std::vector<Node*> children = getChildren();
    const Size win = Director::getInstance()->getWinSize();
    std::vector<float> rowHeights;
    size_t next = 0;
    for (int count : itemsPerRow) {
        float tallest = 0.f;
        for (int k = 0; k < count && next < children.size(); ++k, ++next)
            tallest = std::max(tallest, scaledHeight(children[next]));
        rowHeights.push_back(tallest);
    }
    float height = -kDefaultPadding;
    for (float h : rowHeights) height += h + kDefaultPadding;
    float y = height / 2.f;
    next = 0;
    for (size_t row = 0; row < itemsPerRow.size(); ++row) {
        const int count = std::max(itemsPerRow[row], 0);
        const float cell = win.width / static_cast<float>(count + 1);
        for (int k = 0; k < count && next < children.size(); ++k, ++next)
            children[next]->setPosition(cell * static_cast<float>(k + 1) - win.width / 2.f,
                                        y - rowHeights[row] / 2.f);
        y -= rowHeights[row] + kDefaultPadding;
    }
}

// Columns from the left, each as wide as its widest item and kDefaultPadding apart; a column's
// items share the window height evenly, the first at the top.
void Menu::alignItemsInRows(const std::vector<int>& itemsPerColumn) {
    const std::vector<Node*> children = getChildren();
    const Size win = Director::getInstance()->getWinSize();
    std::vector<float> columnWidths;
    size_t next = 0;
    for (int count : itemsPerColumn) {
        float widest = 0.f;
        for (int k = 0; k < count && next < children.size(); ++k, ++next)
            widest = std::max(widest, scaledWidth(children[next]));
        columnWidths.push_back(widest);
    }
    float width = -kDefaultPadding;
    for (float w : columnWidths) width += w + kDefaultPadding;
    float x = -width / 2.f;
    next = 0;
    for (size_t column = 0; column < itemsPerColumn.size(); ++column) {
        const int count = std::max(itemsPerColumn[column], 0);
        const float cell = win.height / static_cast<float>(count + 1);
        for (int k = 0; k < count && next < children.size(); ++k, ++next)
            children[next]->setPosition(x + columnWidths[column] / 2.f,
                                        win.height / 2.f - cell * static_cast<float>(k + 1));
        x += columnWidths[column] + kDefaultPadding;
    }
}

}  // namespace lumen
