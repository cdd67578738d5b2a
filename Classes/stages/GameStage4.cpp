/*
 * Runs a one-room stage against a countdown. buildRooms adds the door first, then places the timer
 * board, the question board and the calculator by one another's bounding boxes, so that order must
 * stay. update steps the countdown while timerRunning is true; at zero it shows the time-up nodes,
 * and a delayed callback ends the play as failed. itemPopUpShown uses the same flag to pause and
 * resume.
 */
#include "stages/GameStage4.h"

#include <cstdio>

#include "ColorLayer.h"
#include "Director.h"
#include "EventHub.h"
#include "EventListener.h"
#include "InstantActions.h"
#include "IntervalActions.h"
#include "Label.h"
#include "Sprite.h"
#include "core/GameConstants.h"
#include "core/InitFailure.h"
#include "core/PrivateUserDefault.h"
#include "objects/ItemSprite.h"
#include "objects/ObjectSprite.h"
#include "play/GameLayer.h"

namespace {

constexpr int kRoomTag = 1;
constexpr int kDoorTag = 2;
constexpr int kTimerBoardTag = 3;
constexpr int kTimerLabelOrder = 3;
constexpr int kQuestionBoardTag = 4;
constexpr int kCalculatorTag = 5;
// showEndTimePopUp finds its three nodes by these tags, but addTimeUpPopUp is handed only the
// first. The other two have to match the tags of the board and the label, or the lookup skips
// them.
constexpr int kTimeUpShadeTag = 17;
constexpr int kTimeUpBoardTag = 18;
constexpr int kTimeUpLabelTag = 19;

constexpr float kStepThreshold = 0.01f;
constexpr float kTimeUpDelay = 0.5f;

}  // namespace

GameStage4::GameStage4() : RoomStage(4) {}

GameStage4* GameStage4::create() {
    auto* stage = new GameStage4();
    return lumen::finishCreate(stage, stage->init());
}

bool GameStage4::init() {
    if (!RoomStage::init()) return false;
    if (!addTimeUpPopUp(kTimeUpShadeTag, 18.f)) return false;
    listenToStageTouches();
    return true;
}

bool GameStage4::buildRooms() {
    if (!addRoomRow({kRoomTag})) return false;
    lumen::Layer* room = rooms.front();

    if (!addDoor(room, GObjectType::OpenDoor, kDoorTag)) return false;

    return buildTimer(room) && buildQuiz(room);
}

bool GameStage4::buildTimer(lumen::Layer* room) {
    timerBoard = ObjectSprite::create(kRoomTag, GObjectType::TimerBoard, false, false, nullptr);
    if (!timerBoard) return InitFailure::report(__PRETTY_FUNCTION__, "timerBoard");
    timerBoard->setAnchorPoint(lumen::Vec2::ZERO);
    timerBoard->setPosition(15.f, door->getBoundingBox().getMaxY());
    room->addChild(timerBoard, kTimerBoardTag, kTimerBoardTag);

    timerRunning = true;
    // Starting at 14 with 60 seconds gives 15 rounds of 60 steps, 900 in all: 14 rounds end in a
    // carry and the last one ends the countdown.
    timerMinutes = 14;
    tickAccum = 0.f;
    timerSeconds = 60;

    // The font's digits have no spaces to break at; the text never reaches a line width.
    timerLabel =
        lumen::Label::createWithBMFont(FONT_FILES[4], "30:00", lumen::TextHAlignment::LEFT, 0.f);
    if (!timerLabel) return InitFailure::report(__PRETTY_FUNCTION__, "timerLabel");
    const lumen::Rect board = timerBoard->getBoundingBox();
    timerLabel->setAnchorPoint(lumen::Vec2(0.5f, 0.5f));
    // The label's height is read before setScale, so the lift of 0.4 heights is measured at the
    // unscaled size.
    timerLabel->setPosition(board.getMidX(),
                            board.getMidY() + 0.4f * timerLabel->getBoundingBox().size.height);
    timerLabel->setScale(1.2f * baseScale);
    room->addChild(timerLabel, kTimerLabelOrder);
    return true;
}

bool GameStage4::buildQuiz(lumen::Layer* room) {
    questionBoard = ObjectSprite::create(kRoomTag, GObjectType::Question, false, false, nullptr);
    if (!questionBoard) return InitFailure::report(__PRETTY_FUNCTION__, "questionBoard");
    const lumen::Rect timer = timerBoard->getBoundingBox();
    // With the top left corner as anchor, the board hangs 10 points under the timer board and
    // shares its left edge; the calculator repeats this with 15 points.
    questionBoard->setAnchorPoint(lumen::Vec2(0.f, 1.f));
    questionBoard->setPosition(timer.getMinX(), timer.getMinY() - 10.f);
    room->addChild(questionBoard, kQuestionBoardTag, kQuestionBoardTag);

    calculator = ObjectSprite::create(kRoomTag, GObjectType::Calculator, true, false, nullptr);
    if (!calculator) return InitFailure::report(__PRETTY_FUNCTION__, "calculator");
    const lumen::Rect question = questionBoard->getBoundingBox();
    calculator->setAnchorPoint(lumen::Vec2(0.f, 1.f));
    calculator->setPosition(question.getMinX(), question.getMinY() - 15.f);
    room->addChild(calculator, kCalculatorTag, kCalculatorTag);

    // A panel already owned is not built again. A new one waits off screen and is handed to the
    // calculator instead of being added to the room here.
    if (!PrivateUserDefault::getIsExistsPanel(4)) {
        ItemSprite* panel = ItemSprite::create(kCalculatorTag, GItemType::Panel, true, false, {});
        if (!panel) return InitFailure::report(__PRETTY_FUNCTION__, "panel");
        panel->setPosition(panel->offscreenPosition);
        panel->setScale(1.f);
        calculator->addPanelAttach(panel);
    }
    return true;
}

void GameStage4::listenToStageTouches() {
    // Takes every touch that reaches it and does nothing with it; it swallows nothing, so the
    // objects drawn above the layer are asked first and work as before.
    auto* listener = lumen::TouchOneByOneListener::create();
    if (!listener) return;
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](lumen::Touch* t, lumen::Event* e) {
        return onTouchBegan(t, e);
    };
    listener->onTouchMoved = [this](lumen::Touch* t, lumen::Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](lumen::Touch* t, lumen::Event* e) { onTouchEnded(t, e); };
    lumen::Director::getInstance()->getEventHub()->addListenerWithSceneGraphPriority(listener,
                                                                                     this);
}

void GameStage4::update(float dt) {
    if (!timerRunning) return;
    // At 60 frames a second each frame brings about 0.017 s, over the threshold, so the 900 steps
    // take about 15 s. At 120 frames a second it takes two frames of about 0.008 s to make one
    // step.
    tickAccum += dt;
    if (tickAccum <= kStepThreshold) return;
    // The excess is dropped: a long frame still makes a single step.
    tickAccum = 0.f;
    timerSeconds -= 1;
    // The carry skips the zero: 14:01 is followed by 13:60, and 00:00 can come up only when no
    // minute is left.
    if (timerSeconds == 0 && timerMinutes != 0) {
        timerSeconds = 60;
        timerMinutes -= 1;
    }
    // The flag goes down here so that later frames return at the top and the pop-up is started
    // once. The code still falls through to write 00:00 on the label.
    if (timerMinutes == 0 && timerSeconds == 0) {
        showEndTimePopUp();
        timerRunning = false;
        timerSeconds = 0;
    }
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", timerMinutes, timerSeconds);
    timerLabel->setString(text);
}

void GameStage4::showEndTimePopUp() {
    setSwallowForLayer(dynamic_cast<lumen::ColorLayer*>(getChildByTag(kTimeUpShadeTag)), true);
    for (int tag : {kTimeUpShadeTag, kTimeUpBoardTag, kTimeUpLabelTag}) {
        if (lumen::Node* node = getChildByTag(tag)) node->setVisible(true);
    }
    runAction(lumen::Sequence::create(lumen::DelayTime::create(kTimeUpDelay),
                                      lumen::CallFunc::create([this] { delayedGameOver(); })));
}

void GameStage4::delayedGameOver() {
    if (GameLayer* layer = getGameLayer()) layer->gameEnd(false, "");
}

void GameStage4::itemPopUpShown(bool show) {
    if (show) {
        // Shows and hides have to alternate: a second show in a row would store the already
        // stopped state, and the following hide would leave the countdown standing.
        timerRanBeforePopUp = timerRunning;
        timerRunning = false;
    } else {
        timerRunning = timerRanBeforePopUp;
    }
}
