#pragma once
#include <vector>

#include "Layer.h"

namespace lumen {

class MenuItem;
class EventListener;
class Touch;

// Holds menu items and routes touches to them. It claims a touch only when it is enabled, it and
// all its ancestors are visible, and an enabled visible item is hit; it swallows the touch.
// Pressing selects the item, leaving it unselects, releasing on it unselects then activates.
class Menu : public Layer {
public:
    static Menu* create();
    static Menu* createWithItems(const std::vector<MenuItem*>& items);
    template <class... Items>
    static Menu* create(MenuItem* first, Items*... rest) {
        return createWithItems(std::vector<MenuItem*>{first, rest...});
    }
    bool initWithItems(const std::vector<MenuItem*>& items);
    const char* getClassName() const override { return "Menu"; }

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    void alignItemsHorizontally();
    void alignItemsHorizontallyWithPadding(float padding);
    void alignItemsVertically();
    void alignItemsVerticallyWithPadding(float padding);
    // Each entry is the number of items in one row (top to bottom) / column (left to right).
    void alignItemsInColumns(const std::vector<int>& itemsPerRow);
    void alignItemsInRows(const std::vector<int>& itemsPerColumn);

    void onExit() override;

protected:
    Menu();
    ~Menu() override;

private:
    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded(Touch* touch);
    void onTouchCancelled(Touch* touch);
    void finishTouch(bool activate);
    MenuItem* itemForTouch(Touch* touch) const;

    EventListener* touchListener_ = nullptr;
    MenuItem* selectedItem_ = nullptr;
    bool enabled_ = true;
    bool tracking_ = false;
};

}  // namespace lumen
