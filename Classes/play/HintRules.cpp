#include "HintRules.h"

#include "GameConstants.h"
#include "Label.h"
#include "MenuItemSpriteFrame.h"
#include "MessageBox.h"
#include "NativeInterface.h"
#include "SoundManager.h"
#include "Sprite.h"
#include "StageManager.h"

namespace {

constexpr int kLastStage = 10;
const lumen::Color3B kGrey(166, 166, 166);

void setButton(MenuItemSpriteFrame* button, bool enabled, const lumen::Color3B& color) {
    if (!button) return;
    button->setEnabled(enabled);
    button->setColor(color);
}

}  // namespace

bool HintRules::stageHasHints(int stage) {
    return stage >= 1 && stage < kLastStage;
}

void HintRules::updateHintState(int stage, const std::array<lumen::Sprite*, 3>& icons,
                                const std::array<MenuItemSpriteFrame*, 3>& buttons,
                                const std::array<lumen::Label*, 3>& labels,
                                lumen::Label* contentLabel) {
    if (stage == kLastStage) {
        setHintContent(contentLabel, HINT_TEXTS[3 * (stage - 1)], stage);
        return;
    }
    // A stage without a row in the hint table shows no hints.
    if (!stageHasHints(stage)) return;

    StageManager* run = StageManager::getInstance();
    const bool used[3] = {run->getisUsedHint1(), run->getisUsedHint2(), run->getisUsedHint3()};
    static const char* const kOnIcons[3] = {"hint_icon_1_on.png", "hint_icon_2_on.png",
                                            "hint_icon_3_on.png"};
    for (int k = 0; k < 3; ++k) {
        if (!used[k]) continue;
        if (icons[k]) icons[k]->setSpriteFrame(kOnIcons[k]);
        if (MenuItemSpriteFrame* button = buttons[k]) {
            button->setNormalImage(lumen::Sprite::createWithSpriteFrameName("hint_text_on.png"));
            button->setSelectedImage(lumen::Sprite::createWithSpriteFrameName("hint_text_on.png"));
            setButton(button, false, lumen::Color3B::WHITE);
        }
        setHintContent(labels[k], HINT_TEXTS[3 * (stage - 1) + k], stage);
    }
    if (used[2]) return;
    if (used[0]) {
        setButton(buttons[1], true, lumen::Color3B::WHITE);
    } else {
        setButton(buttons[1], false, kGrey);
    }
    if (used[1]) {
        setButton(buttons[1], false, lumen::Color3B::WHITE);
        setButton(buttons[2], true, lumen::Color3B::WHITE);
    } else {
        setButton(buttons[2], false, kGrey);
    }
}

void HintRules::setHintContent(lumen::Label* label, const std::string& text, int stage) {
    if (!label || text.empty()) return;
    label->setTextColor(stage == kLastStage ? lumen::Color4B(0, 0, 0, 255)
                                            : lumen::Color4B(255, 255, 255, 255));
    label->setString(text);
}

bool HintRules::showVideoAd() {
    if (!getIsConnected()) return false;
    if (getIncentiveVideoAdType() == "S" && isEnableShowVideoAdStir()) return showVideoAdStir();
    return false;
}

bool HintRules::startVideo() {
    SoundManager::getInstance()->pauseBackgroundMusic();
    if (showVideoAd()) return true;
    SoundManager::getInstance()->resumeBackgroundMusic();
    if (!getIsConnected()) {
        lumen::showMessageBox("接続を確認してお試しください。", "インターネットに\n接続できませんでした。");
    } else {
        lumen::showMessageBox("時間を置いて再度お試しください。", "動画を表示できませんでした。");
    }
    return false;
}

void HintRules::videoCompleted(int selectedHint) {
    SoundManager::getInstance()->resumeBackgroundMusic();
    StageManager* run = StageManager::getInstance();
    switch (selectedHint) {
        case 1: run->setisUsedHint1(true); break;
        case 2: run->setisUsedHint2(true); break;
        case 3: run->setisUsedHint3(true); break;
        default: break;
    }
}
