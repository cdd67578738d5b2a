/*
 * Static helpers for the front-end screens: they act on the node or parent handed in, and the
 * sound switch passes its state on to SoundManager.
 */
#include "screens/ScreenWidgets.h"

#include <algorithm>

#include "IntervalActions.h"
#include "Log.h"
#include "MenuItem.h"
#include "Node.h"
#include "Types.h"
#include "core/GameViewHelper.h"
#include "core/MenuItemSpriteFrame.h"
#include "core/SoundManager.h"
#include "platform/NativeInterface.h"

const lumen::Color3B ScreenWidgets::kGrey(166, 166, 166);

float ScreenWidgets::elementScale() {
    const lumen::Vec2 ratio = GameViewHelper::scaleRatio();
    if (ratio.x == 1.f && ratio.y == 1.f) return 1.f;
    // The smaller ratio lets an element keep its proportions and fit both ways: 1.2 and 1.1 give
    // 1.1.
    return std::min(ratio.x, ratio.y);
}

MenuItemSpriteFrame* ScreenWidgets::greyButton(const std::string& frame,
                                               const lumen::MenuCallback& callback) {
    // Both states use one frame, so a press shows through the tint alone.
    MenuItemSpriteFrame* button = MenuItemSpriteFrame::create(frame, frame, callback);
    if (button) button->setSelectedColor(kGrey);
    return button;
}

void ScreenWidgets::setTagRangeVisible(lumen::Node* parent, int first, int last, bool visible) {
    if (!parent) return;
    for (int tag = first; tag <= last; ++tag) {
        if (lumen::Node* node = parent->getChildByTag(tag)) node->setVisible(visible);
    }
}

void ScreenWidgets::pulse(lumen::Node* node) {
    if (!node) return;
    // Read once, so the resting scale has to be set before the call. A node at 0.5 shrinks to
    // 0.475 across and 0.45 up, then returns.
    const float sx = node->getScaleX();
    const float sy = node->getScaleY();
    node->runAction(lumen::RepeatForever::create(
        lumen::Sequence::create(lumen::ScaleTo::create(0.8f, 0.95f * sx, 0.9f * sy),
                                lumen::ScaleTo::create(0.8f, sx, sy))));
}

void ScreenWidgets::applySoundSwitch(unsigned state) {
    lumen::logMessage("%s toggle.selected:%d", "soundTouched", static_cast<int>(state));
    SoundManager* sound = SoundManager::getInstance();
    // State 0 has to remain the toggle's sound-on item; other values switch effects and music off
    // together.
    const bool on = state == 0;
    sound->setSoundEnable(on);
    sound->setBackgroundMusicEnable(on);
    if (on) {
        sound->playBackgroundMusic("BGM_main.mp3", true);
        reportFlurryWithEvent("T_SOUND_ON");
    } else {
        sound->stopBackgroundMusic();
        reportFlurryWithEvent("T_SOUND_OFF");
    }
}
