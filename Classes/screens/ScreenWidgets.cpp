#include "ScreenWidgets.h"

#include <algorithm>

#include "GameViewHelper.h"
#include "Lumen.h"
#include "MenuItemSpriteFrame.h"
#include "NativeInterface.h"
#include "SoundManager.h"

const lumen::Color3B ScreenWidgets::kGrey(166, 166, 166);

float ScreenWidgets::elementScale() {
    const lumen::Vec2 ratio = GameViewHelper::scaleRatio();
    if (ratio.x == 1.f && ratio.y == 1.f) return 1.f;
    return std::min(ratio.x, ratio.y);
}

MenuItemSpriteFrame* ScreenWidgets::greyButton(const std::string& frame,
                                               const lumen::MenuCallback& callback) {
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

void ScreenWidgets::playSe(const char* file) {
    SoundManager::getInstance()->playSound(file, false, 1.f, 0.f, 1.f);
}

void ScreenWidgets::pulse(lumen::Node* node) {
    if (!node) return;
    const float sx = node->getScaleX();
    const float sy = node->getScaleY();
    node->runAction(lumen::RepeatForever::create(
        lumen::Sequence::create(lumen::ScaleTo::create(0.8f, 0.95f * sx, 0.9f * sy),
                                lumen::ScaleTo::create(0.8f, sx, sy))));
}

namespace {

lumen::CallFunc* musicVolume(float volume) {
    return lumen::CallFunc::create(
        [volume] { SoundManager::getInstance()->setBackgroundMusicVolume(volume); });
}

}  // namespace

void ScreenWidgets::musicFadeOut(lumen::Node* runner) {
    if (!runner) return;
    runner->runAction(lumen::Sequence::create(
        musicVolume(0.8f), lumen::DelayTime::create(0.2f), musicVolume(0.5f),
        lumen::DelayTime::create(0.2f), musicVolume(0.2f), lumen::DelayTime::create(0.2f),
        lumen::CallFunc::create([] {
            SoundManager::getInstance()->setBackgroundMusicVolume(0.f);
            SoundManager::getInstance()->setSoundVolume(0.f);
        })));
}

void ScreenWidgets::musicFadeIn(lumen::Node* runner) {
    if (!runner) return;
    SoundManager::getInstance()->setBackgroundMusicVolume(0.2f);
    runner->runAction(lumen::Sequence::create(lumen::DelayTime::create(0.2f), musicVolume(0.5f),
                                              lumen::DelayTime::create(0.2f), musicVolume(0.8f),
                                              lumen::DelayTime::create(0.2f), musicVolume(1.f)));
}

void ScreenWidgets::applySoundSwitch(unsigned state) {
    lumen::logMessage("%s toggle.selected:%d", "soundTouched", static_cast<int>(state));
    SoundManager* sound = SoundManager::getInstance();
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
