/*
 * Shows the board of panels in one room and, when the whole set is held, adds a switch that moves
 * every panel to another cell and then ends the game. buildRooms puts up the door first because
 * the board hangs from its top edge, and the count that buildBoard returns decides whether
 * buildSwitch runs. panelSprites and panelPositions are filled side by side, so index n - 1 means
 * panel n in one and its first cell in the other; switchTouched relies on this pairing. The move
 * of the last panel carries the call that ends the game.
 */
#include "stages/GameStage10.h"

#include <cstdio>
#include <utility>

#include "Director.h"
#include "InstantActions.h"
#include "IntervalActions.h"
#include "Menu.h"
#include "Sprite.h"
#include "core/CommonFunction.h"
#include "core/GameConstants.h"
#include "core/InitFailure.h"
#include "core/MenuItemSpriteFrame.h"
#include "core/PrivateUserDefault.h"
#include "objects/ObjectSprite.h"
#include "play/GameLayer.h"
#include "play/GameScene.h"

namespace {

constexpr int kRoomTag = 2;
constexpr int kDoorTag = 3;
constexpr int kPanelTag = 4;
constexpr int kStandTag = 5;
constexpr int kSwitchMenuTag = 6;
constexpr int kBoardRows = 3;
constexpr int kBoardColumns = 4;
constexpr float kSwitchLiftPixels = 36.f;  // the switch's seat inside the stand's picture
constexpr float kMoveTime = 1.5f;
constexpr float kLastMoveTime = 2.f;
constexpr float kGameOverDelay = 1.5f;

// A panel that is not held shows picture 0 whatever its number: panel 7 gives "ob_panel_7.png"
// when held and "ob_panel_0.png" when not.
std::string panelFrame(int panel, bool held) {
    char name[32];
    std::snprintf(name, sizeof name, "ob_panel_%d.png", held ? panel : 0);
    return name;
}

// Bottom-left corner of the cell in row r, column c (both from 1) for a panel of size w x h,
// the top row standing on the height top.
lumen::Vec2 cellCorner(int r, int c, const lumen::Size& panel, float top) {
    // The left margin is 20, with gaps of 10 between columns and 15 between rows. For a panel of
    // 60 x 80 and top 400, row 2, column 3 gives x = 30 + 10 + 120 = 160 and y = 400 - 80 - 15 =
    // 305.
    const double x = 10.0 * c + 10.0 + (c - 1) * static_cast<double>(panel.width);
    const float y = top - (r - 1) * panel.height - 15.f * (r - 1);
    return lumen::Vec2(static_cast<float>(x), y);
}

}  // namespace

GameStage10::GameStage10() : RoomStage(10) {}

GameStage10* GameStage10::create() {
    auto* stage = new GameStage10();
    return lumen::finishCreate(stage, stage->init());
}

bool GameStage10::buildRooms() {
    // The tables are emptied before the board is built because buildBoard only appends, and
    // switchTouched finds panels by their index.
    isSwitchOn = false;
    panelSprites.clear();
    panelPositions.clear();
    lumen::Layer* room = addRoom(kRoomTag, lumen::Director::getInstance()->getVisibleOrigin());
    if (!room) return InitFailure::report(__PRETTY_FUNCTION__, "room");
    if (!addDoor(room, GObjectType::Door, kDoorTag)) return false;
    const int held = buildBoard(room);
    // Checked apart from the count, since 0 is a valid result when no panel is held.
    if (held < 0) return false;
    if (held > kPanelCount - 1 && !buildSwitch(room)) return false;
    rooms.push_back(room);
    return true;
}

int GameStage10::buildBoard(lumen::Layer* room) {
    const float top = door->getBoundingBox().getMaxY();
    int held = 0;
    int n = 1;
    for (int r = 1; r <= kBoardRows; ++r) {
        // Three rows of four give 12 cells, but n ends the loop after the last panel, so with ten
        // panels row 3 holds only 9 and 10.
        for (int c = 1; c <= kBoardColumns && n <= kPanelCount; ++c, ++n) {
            const bool owned = PrivateUserDefault::getIsExistsPanel(n);
            if (owned) held += 1;
            lumen::Sprite* panel = lumen::Sprite::createWithSpriteFrameName(panelFrame(n, owned));
            if (!panel) {
                InitFailure::report(__PRETTY_FUNCTION__, "panel");
                return -1;
            }
            panel->setScale(baseScale);
            panel->setAnchorPoint(lumen::Vec2::ZERO);
            // The size is read after setScale, so the cells are spaced by the size shown on the
            // screen, not by the raw picture.
            const lumen::Vec2 cell = cellCorner(r, c, panel->getBoundingBox().size, top);
            panelPositions.push_back(cell);
            panel->setPosition(cell);
            // The panels share one tag, so a single panel can be found only through panelSprites.
            room->addChild(panel, kPanelTag, kPanelTag);
            panelSprites.push_back(panel);
        }
    }
    return held;
}

bool GameStage10::buildSwitch(lumen::Layer* room) {
    const lumen::Size cs = room->getContentSize();
    lumen::Sprite* stand = lumen::Sprite::createWithSpriteFrameName("ob_switchstand_2.png");
    if (!stand) return InitFailure::report(__PRETTY_FUNCTION__, "stand");
    stand->setAnchorPoint(lumen::Vec2(0.5f, 0.f));
    // Puts the stand's top 50 points below the middle of the room: with a height of 480 and a
    // stand of 100, the bottom is at 90 and the top at 190.
    stand->setPosition(0.5f * cs.width, 0.5f * cs.height - stand->getContentSize().height - 50.f);
    room->addChild(stand, kStandTag, kStandTag);

    auto* button = MenuItemSpriteFrame::create("ob_switch_3_off.png", "ob_switch_3_on.png", this,
                                               &GameStage10::switchTouched);
    lumen::Menu* menu = button ? lumen::Menu::create(button) : nullptr;
    if (!menu) return InitFailure::report(__PRETTY_FUNCTION__, "menu");
    // Turns pixels of the picture into points: at a content scale factor of 2, 36 pixels become 18
    // points above the stand's foot.
    const float lift = kSwitchLiftPixels / lumen::Director::getInstance()->getContentScaleFactor();
    button->setAnchorPoint(lumen::Vec2(0.5f, 0.f));
    button->setPosition(stand->getBoundingBox().getMidX(), stand->getPositionY() + lift);
    // Keeps the menu on the room's origin, so the button's position, worked out in the room's
    // space, also holds inside the menu.
    menu->setPosition(0.f, 0.f);
    room->addChild(menu, kSwitchMenuTag, kSwitchMenuTag);
    return true;
}

// Does not pass the frame on to the base class either.
void GameStage10::update(float) {}

void GameStage10::switchTouched(lumen::RefCounted*) {
    CommonFunction::myEffectPlayWithFile("SE_switch.mp3");
    if (isSwitchOn) return;
    isSwitchOn = true;
    // The board is built whole with the switch, so both tables hold ten entries here.
    for (size_t i = 0; i < kPanelShuffleOrder.size(); ++i) {
        // The order table counts panels from 1. Its first entry, 6, sends panelSprites[5] to the
        // first cell; its last, 7, sends panel 7 to the tenth.
        lumen::Sprite* panel = panelSprites[static_cast<size_t>(kPanelShuffleOrder[i] - 1)];
        const lumen::Vec2& cell = panelPositions[i];
        if (i + 1 < kPanelShuffleOrder.size()) {
            panel->runAction(lumen::MoveTo::create(kMoveTime, cell));
            continue;
        }
        // The last panel moves for 2 s against 1.5 s for the others, so the board is at rest
        // before the pause, and the game ends 3.5 s after the press.
        panel->runAction(lumen::Sequence::create(
            lumen::MoveTo::create(kLastMoveTime, cell), lumen::DelayTime::create(kGameOverDelay),
            lumen::CallFunc::create([this] { delayedGameOver(); })));
    }
}

void GameStage10::delayedGameOver() {
    if (GameLayer* layer = getGameLayer()) layer->gameEnd(false, "");
}

void GameStage10::showComment(std::string text) {
    GameScene* scene = getGameScene();
    if (scene && scene->getIsGameOver()) return;
    RoomStage::showComment(std::move(text));
    // Set after the base call, so that this stage's place, 5 points above the item frame, is the
    // one that stays.
    commentWindow->setPosition(0.5f * winSize.width, itemFrame->getBoundingBox().getMaxY() + 5.f);
}

void GameStage10::hideComment() {
    RoomStage::hideComment();
    commentWindow->setPosition(commentWindow->homePosition);
}
