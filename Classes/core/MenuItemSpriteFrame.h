/*
 * Declares a menu button whose look changes while it is held. Callers make it through create, with
 * a callback, with a target and member function, or with neither, and may then set the held colour
 * and scale. The defaults, white and ratio 1, apply no tint or scaling of their own. The three
 * overridden events share the recorded resting state below.
 */
#pragma once
#include <string>

#include "MenuItem.h"

// The shared button: sprite-frame images, tinted and scaled while held.
class MenuItemSpriteFrame : public lumen::SpriteMenuItem {
public:
    // Reserved for the press and release animations: another action on this button with the same
    // tag would be stopped by them and mistaken for one.
    static constexpr int kPressActionTag = static_cast<int>(0xc0c05002u);

    // An empty frame name gives no image for that state.
    static MenuItemSpriteFrame* create(const std::string& normal, const std::string& selected,
                                       const lumen::MenuCallback& callback);
    static MenuItemSpriteFrame* create(const std::string& normal, const std::string& selected,
                                       const std::string& disabled,
                                       const lumen::MenuCallback& callback);
    // Makes a button without a callback by passing an empty one.
    static MenuItemSpriteFrame* create(const std::string& normal, const std::string& selected,
                                       const std::string& disabled);
    // Forwards with an empty disabled name, so that state has no image.
    template <class T>
    static MenuItemSpriteFrame* create(const std::string& normal, const std::string& selected,
                                       T* target, void (T::*selector)(lumen::RefCounted*)) {
        return create(normal, selected, std::string(), target, selector);
    }
    // Wraps target and member function in a callback. The target is captured as a raw pointer, so
    // it must still exist whenever the button can fire.
    template <class T>
    static MenuItemSpriteFrame* create(const std::string& normal, const std::string& selected,
                                       const std::string& disabled, T* target,
                                       void (T::*selector)(lumen::RefCounted*)) {
        return create(normal, selected, disabled, [target, selector](lumen::RefCounted* sender) {
            (target->*selector)(sender);
        });
    }

    const char* getClassName() const override { return "MenuItemSpriteFrame"; }

    void activate() override;
    void selected() override;
    void unselected() override;

    // A new colour or ratio shows from the next press on; neither setter touches the current look.
    void setSelectedColor(const lumen::Color3B& color) { selectedColor = color; }
    const lumen::Color3B& getSelectedColor() const { return selectedColor; }
    void setSelectedScaleRatio(float ratio) { selectedScaleRatio = ratio; }
    float getSelectedScaleRatio() const { return selectedScaleRatio; }

protected:
    MenuItemSpriteFrame() = default;

private:
    bool initWithFrameNames(const std::string& normal, const std::string& selected,
                            const std::string& disabled, const lumen::MenuCallback& callback);

    float selectedScaleRatio = 1.f;
    // Scale and colour at rest, recorded when a press begins and used by release and activation to
    // return to them.
    lumen::Vec2 savedScale{1.f, 1.f};
    lumen::Color3B savedColor{255, 255, 255};
    lumen::Color3B selectedColor{255, 255, 255};
};
