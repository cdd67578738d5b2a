// The meter of stage 6: three knobs, one a column, that snap into the rows of a 3 x 3 grid.
// A knob's value is 3 minus its row, rows counted from the bottom.
#include "Director.h"
#include "InstantActions.h"
#include "IntervalActions.h"
#include "core/CommonFunction.h"
#include "objects/ObjectRules.h"

namespace {

// Cell centres in pixels of the meter's picture.
constexpr float kColumnPixels[3] = {58.f, 150.f, 241.f};
constexpr float kRowPixels[3] = {40.f, 128.f, 215.f};
constexpr float kCellSide = 40.f;
constexpr float kKnobAreaSide = 60.f;
constexpr float kSnapTime = 0.05f;

float pictureToPoints(float pixels) {
    return pixels / lumen::Director::getInstance()->getContentScaleFactor();
}

lumen::Vec2 cellCentre(int row, int column) {
    return {pictureToPoints(kColumnPixels[column]), pictureToPoints(kRowPixels[row])};
}

lumen::Rect squareAround(const lumen::Vec2& centre, float side) {
    return {centre.x - 0.5f * side, centre.y - 0.5f * side, side, side};
}

}  // namespace

bool ObjectSprite::meterBegan(const TouchContext& context) {
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            meterCells[row][column] = squareAround(cellCentre(row, column), kCellSide);
        }
    }
    for (int k = 0; k < 3; ++k) {
        if (!meterKnobs[k]) continue;
        if (squareAround(meterKnobs[k]->getPosition(), kKnobAreaSide).containsPoint(context.own)) {
            selectedKnob = k + 1;
            touchStartPoint = context.own;
            touchCurrentPoint = context.own;
            return true;
        }
    }
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (!meterCells[row][column].containsPoint(context.own)) continue;
            if (!isKnobMoving) {
                CommonFunction::myEffectPlayWithFile("SE_switch.mp3");
                snapKnob(column, row);
            }
            // A cell tap leaves the touch to whatever lies below.
            return false;
        }
    }
    return false;
}

void ObjectSprite::meterMoved(const TouchContext& context) {
    touchCurrentPoint = context.own;
    const float dy = context.own.y - touchStartPoint.y;
    touchStartPoint = context.own;
    if (dy == 0.f || selectedKnob < 1 || selectedKnob > 3) return;
    lumen::Sprite* knob = meterKnobs[selectedKnob - 1];
    if (!knob) return;
    const float y = knob->getPositionY() + dy;
    // A step past either end row is dropped whole.
    if (dy > 0.f ? y <= cellCentre(2, 0).y : y >= cellCentre(0, 0).y) knob->setPositionY(y);
}

void ObjectSprite::meterEnded(const TouchContext&) {
    if (isKnobMoving || selectedKnob < 1 || selectedKnob > 3) return;
    const int column = selectedKnob - 1;
    lumen::Sprite* knob = meterKnobs[column];
    if (!knob) return;
    CommonFunction::myEffectPlayWithFile("SE_switch.mp3");
    int nearest = 0;
    for (int row = 1; row < 3; ++row) {
        // Strictly nearer only: a tie keeps the lower row.
        if (knob->getPosition().distance(cellCentre(row, column)) <
            knob->getPosition().distance(cellCentre(nearest, column))) {
            nearest = row;
        }
    }
    snapKnob(column, nearest);
}

void ObjectSprite::snapKnob(int column, int row) {
    lumen::Sprite* knob = meterKnobs[column];
    if (!knob) return;
    isKnobMoving = true;
    meterKnobValues[column] = 3 - row;
    knob->runAction(
        lumen::Sequence::create(lumen::MoveTo::create(kSnapTime, cellCentre(row, column)),
                                lumen::CallFunc::create([this] { isKnobMoving = false; })));
}
