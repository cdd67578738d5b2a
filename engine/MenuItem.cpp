#include "MenuItem.h"

#include <algorithm>

namespace lumen {

namespace {
void placeImage(Node* image) {
    image->setAnchorPoint(Vec2(0.f, 0.f));
    image->setPosition(0.f, 0.f);
}
}  // namespace

// --- MenuItem ---------------------------------------------------------------------------------

MenuItem::MenuItem() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

MenuItem* MenuItem::create(const MenuCallback& callback) {
    auto* item = new MenuItem();
    return finishCreate(item, item->initWithCallback(callback));
}

bool MenuItem::initWithCallback(const MenuCallback& callback) {
    if (!Node::init()) return false;
    callback_ = callback;
    return true;
}

// The copy keeps the callable alive should the callback destroy this item.
void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    const MenuCallback callback = callback_;
    callback(this);
}

void MenuItem::selected() { selected_ = true; }
void MenuItem::unselected() { selected_ = false; }
void MenuItem::setEnabled(bool enabled) { enabled_ = enabled; }

Rect MenuItem::rect() const {
    const Size& size = getContentSize();
    const Vec2 anchor = isIgnoreAnchorPointForPosition() ? Vec2() : getAnchorPoint();
    const float w = size.width * getScaleX();
    const float h = size.height * getScaleY();
    const float x = getPositionX() - anchor.x * w;
    const float y = getPositionY() - anchor.y * h;
    return Rect(std::min(x, x + w), std::min(y, y + h), std::abs(w), std::abs(h));
}

// --- SpriteMenuItem ---------------------------------------------------------------------------

SpriteMenuItem::SpriteMenuItem() = default;

SpriteMenuItem* SpriteMenuItem::create(Node* normal, Node* selected, Node* disabled,
                                       const MenuCallback& callback) {
    auto* item = new SpriteMenuItem();
    return finishCreate(item, item->initWithImages(normal, selected, disabled, callback));
}

SpriteMenuItem* SpriteMenuItem::create(Node* normal, Node* selected, const MenuCallback& callback) {
    return create(normal, selected, nullptr, callback);
}

bool SpriteMenuItem::initWithImages(Node* normal, Node* selected, Node* disabled,
                                    const MenuCallback& callback) {
    if (!initWithCallback(callback)) return false;
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

void SpriteMenuItem::selected() {
    MenuItem::selected();
    updateImagesVisibility();
}

void SpriteMenuItem::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void SpriteMenuItem::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void SpriteMenuItem::setNormalImage(Node* image) {
    if (image == normal_) return;
    if (normal_) removeChild(normal_, true);
    normal_ = image;
    if (image) {
        addChild(image);
        placeImage(image);
        setContentSize(image->getContentSize());
    }
    updateImagesVisibility();
}

void SpriteMenuItem::setSelectedImage(Node* image) {
    if (image == selectedImage_) return;
    if (selectedImage_) removeChild(selectedImage_, true);
    selectedImage_ = image;
    if (image) {
        addChild(image);
        placeImage(image);
    }
    updateImagesVisibility();
}

void SpriteMenuItem::setDisabledImage(Node* image) {
    if (image == disabled_) return;
    if (disabled_) removeChild(disabled_, true);
    disabled_ = image;
    if (image) {
        addChild(image);
        placeImage(image);
    }
    updateImagesVisibility();
}

// Exactly one image shows; a missing selected or disabled image falls back to the normal one.
void SpriteMenuItem::updateImagesVisibility() {
    Node* shown = normal_;
    if (!isEnabled()) {
        if (disabled_) shown = disabled_;
    } else if (isSelected() && selectedImage_) {
        shown = selectedImage_;
    }
    for (Node* image : {normal_, selectedImage_, disabled_})
        if (image) image->setVisible(image == shown);
}

// --- ToggleMenuItem ---------------------------------------------------------------------------

ToggleMenuItem::ToggleMenuItem() = default;

ToggleMenuItem::~ToggleMenuItem() {
    for (MenuItem* item : subItems_) item->release();
}

ToggleMenuItem* ToggleMenuItem::create(const MenuCallback& callback,
                                       const std::vector<MenuItem*>& items) {
    auto* toggle = new ToggleMenuItem();
    const bool ok = toggle->initWithCallback(callback);
    if (ok) {
        for (MenuItem* item : items) toggle->addSubItem(item);
        toggle->setSelectedIndex(0);
    }
    return finishCreate(toggle, ok);
}

void ToggleMenuItem::addSubItem(MenuItem* item) {
    if (!item) return;
    item->retain();
    subItems_.push_back(item);
    if (subItems_.size() == 1) setSelectedIndex(0);
}

MenuItem* ToggleMenuItem::getSelectedItem() const {
    return selectedIndex_ < subItems_.size() ? subItems_[selectedIndex_] : nullptr;
}

// Only the selected sub-item is a child; the others wait in the list with their actions kept.
void ToggleMenuItem::setSelectedIndex(unsigned index) {
    if (index >= subItems_.size()) return;
    MenuItem* previous = getSelectedItem();
    MenuItem* next = subItems_[index];
    selectedIndex_ = index;
    if (previous && previous != next && previous->getParent() == this) removeChild(previous, false);
    if (next->getParent() != this) addChild(next);
    next->setAnchorPoint(Vec2(0.f, 0.f));
    next->setPosition(0.f, 0.f);
    setContentSize(next->getContentSize());
}

void ToggleMenuItem::activate() {
    if (isEnabled() && !subItems_.empty())
        setSelectedIndex((selectedIndex_ + 1) % static_cast<unsigned>(subItems_.size()));
    MenuItem::activate();
}

void ToggleMenuItem::selected() {
    MenuItem::selected();
    if (MenuItem* item = getSelectedItem()) item->selected();
}

void ToggleMenuItem::unselected() {
    MenuItem::unselected();
    if (MenuItem* item = getSelectedItem()) item->unselected();
}

void ToggleMenuItem::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    for (MenuItem* item : subItems_) item->setEnabled(enabled);
}

}  // namespace lumen
