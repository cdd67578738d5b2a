// Stage 4's quiz: the question board's random formulas and the calculator's keys.
#include <string>

#include "Utils/RandomHelper.h"
#include "core/CommonFunction.h"
#include "objects/ObjectRules.h"

namespace {

// Keeps a running result while keys are pressed instead of parsing the shown text at the end. A
// sign key only records what the next digit will do, and that digit changes calcValue at once; the
// text is built alongside for display. The board's formula is worked out in the same left-to-right
// way, and judgeCalculatorValue compares the two results.
constexpr size_t kDisplayLimit = 7;

// What the next digit does to the value.
constexpr int kAppendDigit = 0;
constexpr int kAddDigit = 1;
constexpr int kSubtractDigit = 2;
constexpr int kAfterClear = 3;

}  // namespace

void ObjectSprite::generateRandomFomular() {
    const int a = RandomHelper::getRandInt(1, 9);
    const int b = RandomHelper::getRandInt(1, 9);
    const int c = RandomHelper::getRandInt(1, 9);
    const bool firstPlus = RandomHelper::getRandInt(0, 1) == 0;
    const bool secondPlus = RandomHelper::getRandInt(0, 1) == 0;

    const std::string text = std::to_string(a) + (firstPlus ? "+" : "-") + std::to_string(b) +
                             (secondPlus ? "+" : "-") + std::to_string(c);
    // Works from left to right: 3-5+2 gives -2 first and then 0. With digits from 1 to 9 the
    // answer lies between -17 and 27, so it can be negative.
    formulaAnswer = firstPlus ? a + b : a - b;
    formulaAnswer = secondPlus ? formulaAnswer + c : formulaAnswer - c;
    if (formulaLabel) formulaLabel->setString(text);
}

void ObjectSprite::calButtonTouched(lumen::RefCounted* sender) {
    if (equalsLabel && equalsLabel->isVisible()) {
        // A judged result is on show: the next key starts afresh.
        equalsLabel->setVisible(false);
        calcValue = 0;
        displayText.clear();
        calcOperator = kAppendDigit;
    }
    auto* key = dynamic_cast<lumen::Node*>(sender);
    if (!key) return;
    const int value = key->getTag();
    CommonFunction::myEffectPlayWithFile("SE_switch.mp3");
    // Signs count towards the limit as well as digits. The clear key still gets through, as it is
    // the way to empty a full display.
    if (displayText.size() >= kDisplayLimit && value != kCalcKeyClear) return;

    // The key's tag is its meaning: zero and above are digits, so the codes of the sign and clear
    // keys have to be negative to reach the branches below.
    if (value >= 0) {
        switch (calcOperator) {
            case kAppendDigit:
                calcValue = calcValue * 10 + value;
                break;
            case kAddDigit:
                calcValue += value;
                break;
            case kSubtractDigit:
                calcValue -= value;
                break;
            default:  // the digit right after "C" shows but counts nothing
                calcValue = 0;
                break;
        }
        // The pending sign is used up by one digit. For 3-5+2 the value runs 3, -2, 0, while 1
        // followed by 2 makes 12.
        calcOperator = kAppendDigit;
        displayText += std::to_string(value);
    } else if (value == kCalcKeyMinus) {
        displayText += "-";
        calcOperator = kSubtractDigit;
    } else if (value == kCalcKeyClear) {
        displayText = "0";
        calcOperator = kAfterClear;
        calcValue = 0;
    } else if (value == kCalcKeyPlus) {
        displayText += "+";
        calcOperator = kAddDigit;
    }
    if (displayLabel) displayLabel->setString(displayText);
}
