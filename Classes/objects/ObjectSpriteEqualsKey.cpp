// Stage 4's equals key: a press judges the calculator's value against the question board; a
// drag moves the key off the panel beneath it, and a key once dragged judges nothing again.
#include <cmath>
#include <string>

#include "InstantActions.h"
#include "IntervalActions.h"
#include "core/CommonFunction.h"
#include "objects/ItemSprite.h"
#include "objects/ObjectRules.h"

using objectrules::stageAs;

namespace {

// Tells a press from a drag by how far the finger is from its start when it lifts. A press sends
// the calculator's value to judgeCalculatorValue, which shows the verdict label and, for a right
// answer, has the board draw a new formula. A drag moves the key and updates whether the panel
// beneath it counts as uncovered.
constexpr float kDragThreshold = 4.f;  // points, on either axis
constexpr float kJudgeSoundDelay = 0.3f;

bool isDrag(const lumen::Vec2& d) {
    // Each axis is tested alone, so a move of (3, 3) is still a press, although its length is over
    // 4.
    return std::fabs(d.x) >= kDragThreshold || std::fabs(d.y) >= kDragThreshold;
}

// Measured from the calculator's origin, not from where the key rests.
bool keyClearsPanel(const lumen::Vec2& keyPosition, const lumen::Size& keySize) {
    // For a key 100 points wide, the panel is clear at x of -30 or less, or 60 or more; the height
    // works the same way, and one axis is enough.
    return keyPosition.x <= -0.3f * keySize.width || keyPosition.x >= 0.6f * keySize.width ||
           keyPosition.y <= -0.3f * keySize.height || keyPosition.y >= 0.6f * keySize.height;
}

}  // namespace

void ObjectSprite::equalsKeyBegan(const TouchContext& context) {
    lumen::Sprite* key = partSprites[0];
    if (context.stage != 4 || !key) return;
    touchStartPoint = context.own;
    key->setSpriteFrame("ob_calculator_btn_6.png");
}

void ObjectSprite::equalsKeyMoved(const TouchContext& context) {
    lumen::Sprite* key = partSprites[0];
    if (context.stage != 4 || !key) return;
    touchCurrentPoint = context.own;
    if (!isDrag(context.own - touchStartPoint)) return;
    const lumen::Size box = key->getBoundingBox().size;
    key->setPosition(context.own - lumen::Vec2(0.5f * box.width, 0.5f * box.height));
    if (ItemSprite* panel = attachedPanel()) {
        // Set on every drag event, so moving the key back over the panel covers it again.
        panel->isUncovered = keyClearsPanel(key->getPosition(), key->getContentSize());
    }
}

void ObjectSprite::equalsKeyEnded(const TouchContext& context) {
    lumen::Sprite* key = partSprites[0];
    if (context.stage != 4 || !key) return;
    touchCurrentPoint = context.own;
    key->setSpriteFrame("ob_calculator_btn_5.png");
    if (isDrag(context.own - touchStartPoint)) {
        // Set at release and tested by later presses, so a moved key no longer judges.
        isEqualsKeyMoved = true;
        return;
    }
    if (isEqualsKeyMoved) return;
    auto* stage = stageAs<GameStage4>(context);
    judgeCalculatorValue(stage ? stage->questionBoard : nullptr);
}

void ObjectSprite::judgeCalculatorValue(ObjectSprite* questionBoard) {
    CommonFunction::myEffectPlayWithFile("SE_switch.mp3");
    if (displayLabel) displayLabel->setString(std::to_string(calcValue));
    // The visible label also tells calButtonTouched that the next key begins a new calculation.
    if (equalsLabel) equalsLabel->setVisible(true);
    // Decided before the board draws a new formula, which overwrites formulaAnswer. Without a
    // board the answer counts as wrong.
    const bool right = questionBoard && questionBoard->formulaAnswer == calcValue;
    if (right) questionBoard->generateRandomFomular();
    const char* sound = right ? "SE_quiz_o.mp3" : "SE_quiz_x.mp3";
    runAction(lumen::Sequence::create(
        lumen::DelayTime::create(kJudgeSoundDelay),
        lumen::CallFunc::create([sound] { CommonFunction::myEffectPlayWithFile(sound); })));
}
