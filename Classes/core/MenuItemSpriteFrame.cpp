/*
 * Builds buttons from sprite frame names and animates them while pressed. The create overloads
 * here funnel into one that runs initWithFrameNames. A press records scale and colour, then
 * applies the held look; a release animates back to the recorded values, and activation restores
 * them at once. Both animations share one tag, so that each can find and replace the other.
 */
#include "core/MenuItemSpriteFrame.h"

#include "IntervalActions.h"
#include "Log.h"
#include "Sprite.h"
#include "SpriteFrameCache.h"
#include "core/InitFailure.h"

namespace {

// Null for an empty name; a name missing from the cache logs and leaves that state without an
// image rather than failing the whole button.
lumen::Sprite* imageFor(const std::string& frameName) {
    // An empty name is a deliberate absence and is not logged, unlike a name the cache lacks.
    if (frameName.empty()) return nullptr;
    lumen::Sprite* sprite = lumen::Sprite::createWithSpriteFrameName(frameName);
    if (!sprite) lumen::logMessage("MenuItemSpriteFrame: no sprite frame %s", frameName.c_str());
    return sprite;
}

}  // namespace

MenuItemSpriteFrame* MenuItemSpriteFrame::create(const std::string& normal,
                                                 const std::string& selected,
                                                 const lumen::MenuCallback& callback) {
    return create(normal, selected, std::string(), callback);
}

MenuItemSpriteFrame* MenuItemSpriteFrame::create(const std::string& normal,
                                                 const std::string& selected,
                                                 const std::string& disabled,
                                                 const lumen::MenuCallback& callback) {
    auto* item = new MenuItemSpriteFrame();
    return lumen::finishCreate(item,
                               item->initWithFrameNames(normal, selected, disabled, callback));
}

MenuItemSpriteFrame* MenuItemSpriteFrame::create(const std::string& normal,
                                                 const std::string& selected,
                                                 const std::string& disabled) {
    return create(normal, selected, disabled, lumen::MenuCallback());
}

bool MenuItemSpriteFrame::initWithFrameNames(const std::string& normal, const std::string& selected,
                                             const std::string& disabled,
                                             const lumen::MenuCallback& callback) {
    // Absent images arrive as null pointers; the base class decides whether the button can be made
    // from them.
    if (!initWithImages(imageFor(normal), imageFor(selected), imageFor(disabled), callback))
        return InitFailure::report(__PRETTY_FUNCTION__, normal.c_str());
    // The tint reaches the images.
    setCascadeColorEnabled(true);
    return true;
}

void MenuItemSpriteFrame::selected() {
    lumen::SpriteMenuItem::selected();
    if (!isEnabled()) return;
    // A running tagged action means the scale is between two values. Recording it would make the
    // button drift: with ratio 1.2, a press caught at 1.1 would aim for 1.32 instead of 1.2.
    if (getActionByTag(kPressActionTag)) {
        // A press during the release animation keeps the first recorded state.
        stopActionByTag(kPressActionTag);
    } else {
        savedScale = lumen::Vec2(getScaleX(), getScaleY());
        savedColor = getColor();
    }
    // The target is relative to the recorded scale, so a button resting at 0.5 with ratio 1.2
    // grows to 0.6.
    lumen::Action* press = lumen::ScaleTo::create(0.1f, savedScale.x * selectedScaleRatio,
                                                  savedScale.y * selectedScaleRatio);
    press->setTag(kPressActionTag);
    runAction(press);
    setColor(selectedColor);
}

void MenuItemSpriteFrame::unselected() {
    lumen::SpriteMenuItem::unselected();
    if (!isEnabled()) return;
    // Stops a press still in progress, otherwise two scale actions would pull the button in
    // different directions.
    stopActionByTag(kPressActionTag);
    lumen::Action* release = lumen::ScaleTo::create(0.1f, savedScale.x, savedScale.y);
    release->setTag(kPressActionTag);
    runAction(release);
    setColor(savedColor);
}

// Restores the resting look without animation before handing over to the base class, so the button
// is not left half scaled by the activation. A disabled button ignores the call entirely.
void MenuItemSpriteFrame::activate() {
    if (!isEnabled()) return;
    stopActionByTag(kPressActionTag);
    setScale(savedScale.x, savedScale.y);
    setColor(savedColor);
    lumen::SpriteMenuItem::activate();
}
