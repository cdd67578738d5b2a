/*
 * Builds the three hint rows, shows which hints are unlocked and runs the video that unlocks the
 * next one. addRows creates the nodes and returns them, and the caller passes them back to
 * updateHintState, which redraws them from the used flags in StageManager. startVideo pauses the
 * music and tries to show a video; videoCompleted resumes the music and sets the flag. Nothing is
 * redrawn at that point, so updateHintState has to run again before the new hint is seen.
 */
#include "play/HintRules.h"

#include "Label.h"
#include "Menu.h"
#include "MessageBox.h"
#include "Sprite.h"
#include "core/GameConstants.h"
#include "core/MenuItemSpriteFrame.h"
#include "core/SoundManager.h"
#include "core/StageManager.h"
#include "platform/NativeInterface.h"

namespace {

// Rows may contain null buttons when a sprite frame was missing, so null is accepted here.
void setButton(MenuItemSpriteFrame* button, bool enabled, const lumen::Color3B& color) {
    if (!button) return;
    button->setEnabled(enabled);
    button->setColor(color);
}

}  // namespace

// Entries of the returned rows are null where a node could not be created. The parent is used
// unchecked and must not be null.
HintRules::Rows HintRules::addRows(lumen::Node* parent, const lumen::Rect& board,
                                   const lumen::Rect& heading, int firstTag,
                                   const lumen::MenuCallback& onHint, bool greyLockedButtons) {
    static const char* const kOffIcons[3] = {"hint_icon_1_off.png", "hint_icon_2_off.png",
                                             "hint_icon_3_off.png"};
    static const char* const kOffers[3] = {"ヒント1を見る", "ヒント2を見る", "ヒント3を見る"};
    Rows rows;
    lumen::Rect iconBox;
    for (int k = 0; k < 3; ++k) {
        // Each row takes three tags in a row: icon, menu, label. With firstTag 10 the second row
        // has 13, 14 and 15, so the caller must keep nine tags free.
        const int iconTag = firstTag + 3 * k;
        lumen::Sprite* icon = lumen::Sprite::createWithSpriteFrameName(kOffIcons[k]);
        if (icon) {
            icon->setAnchorPoint(lumen::Vec2(0.f, 1.f));
            if (k == 0) {
                icon->setPosition(board.getMinX() + 15.f, heading.getMinY() - 35.f);
            } else {
                // Each later icon hangs 20 units below the one before, at the same left edge. If
                // an icon is missing, iconBox keeps the last good box and the next row continues
                // from there.
                icon->setPosition(iconBox.getMinX(), iconBox.getMinY() - 20.f);
            }
            parent->addChild(icon, iconTag, iconTag);
            iconBox = icon->getBoundingBox();
        }
        rows.icons[k] = icon;

        MenuItemSpriteFrame* button =
            MenuItemSpriteFrame::create("hint_text_off.png", "hint_text_off.png", onHint);
        if (button) {
            // The hint number from 1 to 3, as videoCompleted counts them; onHint can read it from
            // its sender.
            button->setTag(k + 1);
            button->setAnchorPoint(lumen::Vec2(0.f, 0.5f));
            button->setPosition(iconBox.getMaxX(), iconBox.getMidY());
            if (k > 0) {
                button->setSelectedColor(lumen::Color3B::GRAY);
                if (greyLockedButtons) button->setColor(lumen::Color3B::GRAY);
            }
            if (lumen::Menu* menu = lumen::Menu::create(button)) {
                // A menu at the origin makes the button's position count in the parent's
                // coordinates, the same as iconBox.
                menu->setPosition(0.f, 0.f);
                parent->addChild(menu, iconTag + 1, iconTag + 1);
            }
        }
        rows.buttons[k] = button;

        lumen::Label* label = lumen::Label::createWithTTF(kOffers[k], FONT_FILES[2], 10.f);
        if (label) {
            label->setTextColor(lumen::Color4B(0, 0, 0, 255));
            label->setAnchorPoint(lumen::Vec2(0.f, 0.5f));
            const lumen::Rect buttonBox = button ? button->getBoundingBox() : lumen::Rect();
            label->setPosition(buttonBox.getMinX() + 20.f, buttonBox.getMidY());
            parent->addChild(label, iconTag + 2, iconTag + 2);
        }
        rows.labels[k] = label;
    }
    return rows;
}

bool HintRules::stageHasHints(int stage) { return stage >= 1 && stage < kLastStage; }

void HintRules::updateHintState(int stage, const std::array<lumen::Sprite*, 3>& icons,
                                const std::array<MenuItemSpriteFrame*, 3>& buttons,
                                const std::array<lumen::Label*, 3>& labels,
                                lumen::Label* contentLabel) {
    // The last stage has a single sentence, taken from the first entry of its row in the table;
    // icons and buttons are left as they are.
    if (stage == kLastStage) {
        setHintContent(contentLabel, HINT_TEXTS[3 * (stage - 1)], stage);
        return;
    }
    // A stage without a row in the hint table shows no hints.
    if (!stageHasHints(stage)) return;

    StageManager* run = StageManager::getInstance();
    // Read once up front, so the whole list is drawn from one state.
    const bool used[3] = {run->getisUsedHint1(), run->getisUsedHint2(), run->getisUsedHint3()};
    static const char* const kOnIcons[3] = {"hint_icon_1_on.png", "hint_icon_2_on.png",
                                            "hint_icon_3_on.png"};
    for (int k = 0; k < 3; ++k) {
        if (!used[k]) continue;
        if (icons[k]) icons[k]->setSpriteFrame(kOnIcons[k]);
        // An unlocked row shows the same picture pressed or not and stops taking taps, since its
        // hint is now readable. The label that held the offer is reused for the text.
        if (MenuItemSpriteFrame* button = buttons[k]) {
            button->setNormalImage(lumen::Sprite::createWithSpriteFrameName("hint_text_on.png"));
            button->setSelectedImage(lumen::Sprite::createWithSpriteFrameName("hint_text_on.png"));
            setButton(button, false, lumen::Color3B::WHITE);
        }
        // Three texts a stage, counted from stage 1: the third hint of stage 2 is entry 3 * 1 + 2
        // = 5.
        setHintContent(labels[k], HINT_TEXTS[3 * (stage - 1) + k], stage);
    }
    // Once the third hint is used there is nothing left to offer.
    if (used[2]) return;
    if (used[0]) {
        setButton(buttons[1], true, lumen::Color3B::WHITE);
    } else {
        setButton(buttons[1], false, lumen::Color3B::GRAY);
    }
    // Runs after the test of the first hint because it overrides it. With hints 1 and 2 used,
    // button 2 is enabled just above, then disabled again here, and button 3 becomes the one on
    // offer.
    if (used[1]) {
        setButton(buttons[1], false, lumen::Color3B::WHITE);
        setButton(buttons[2], true, lumen::Color3B::WHITE);
    } else {
        setButton(buttons[2], false, lumen::Color3B::GRAY);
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
    // Type "S" with its video enabled is the one case that starts a video; any other type reports
    // false, just like a missing connection.
    if (getIncentiveVideoAdType() == "S" && isEnableShowVideoAdStir()) return showVideoAdStir();
    return false;
}

bool HintRules::startVideo() {
    // Paused before the attempt, so the music does not play into the video. After a successful
    // start it stays paused until videoCompleted.
    SoundManager::getInstance()->pauseBackgroundMusic();
    if (showVideoAd()) return true;
    SoundManager::getInstance()->resumeBackgroundMusic();
    // The connection is asked for again only to choose the message: no network, or a network but
    // no video to show.
    if (!getIsConnected()) {
        lumen::showMessageBox("接続を確認してお試しください。",
                              "インターネットに\n接続できませんでした。");
    } else {
        lumen::showMessageBox("時間を置いて再度お試しください。", "動画を表示できませんでした。");
    }
    return false;
}

void HintRules::videoCompleted(int selectedHint) {
    // Comes before the switch, so the music returns even if the number matches no hint.
    SoundManager::getInstance()->resumeBackgroundMusic();
    StageManager* run = StageManager::getInstance();
    switch (selectedHint) {
        case 1:
            run->setisUsedHint1(true);
            break;
        case 2:
            run->setisUsedHint2(true);
            break;
        case 3:
            run->setisUsedHint3(true);
            break;
        default:
            break;
    }
}
