#pragma once
#include <functional>
#include <vector>

#include "Node.h"

namespace lumen {

using MenuCallback = std::function<void(RefCounted* sender)>;

// A pressable entry of a Menu. Anchor (0.5, 0.5).
class MenuItem : public Node {
public:
    static MenuItem* create(const MenuCallback& callback = nullptr);
    bool initWithCallback(const MenuCallback& callback);
    const char* getClassName() const override { return "MenuItem"; }

    // Runs the callback when enabled.
    virtual void activate();
    virtual void selected();
    virtual void unselected();
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    bool isSelected() const { return selected_; }
    void setCallback(const MenuCallback& callback) { callback_ = callback; }
    // The item's rectangle in its parent's space (its bounding box without rotation).
    Rect rect() const;

protected:
    MenuItem();

private:
    MenuCallback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

// Shows a normal, a selected and a disabled image (children of the item).
class SpriteMenuItem : public MenuItem {
public:
    static SpriteMenuItem* create(Node* normal, Node* selected, Node* disabled = nullptr,
                                  const MenuCallback& callback = nullptr);
    static SpriteMenuItem* create(Node* normal, Node* selected, const MenuCallback& callback);
    bool initWithImages(Node* normal, Node* selected, Node* disabled, const MenuCallback& callback);
    const char* getClassName() const override { return "SpriteMenuItem"; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return selectedImage_; }
    Node* getDisabledImage() const { return disabled_; }

protected:
    SpriteMenuItem();
    void updateImagesVisibility();

private:
    Node* normal_ = nullptr;
    Node* selectedImage_ = nullptr;
    Node* disabled_ = nullptr;
};

// Cycles through sub-items; the selected index moves on before the callback runs.
class ToggleMenuItem : public MenuItem {
public:
    static ToggleMenuItem* create(const MenuCallback& callback,
                                  const std::vector<MenuItem*>& items);
    const char* getClassName() const override { return "ToggleMenuItem"; }

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    void setSelectedIndex(unsigned index);
    unsigned getSelectedIndex() const { return selectedIndex_; }
    MenuItem* getSelectedItem() const;
    void addSubItem(MenuItem* item);
    const std::vector<MenuItem*>& getSubItems() const { return subItems_; }

protected:
    ToggleMenuItem();
    ~ToggleMenuItem() override;

private:
    std::vector<MenuItem*> subItems_;
    unsigned selectedIndex_ = 0;
};

}  // namespace lumen
