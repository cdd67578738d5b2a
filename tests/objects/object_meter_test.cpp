// The stage-6 meter: cell taps set a knob, knob drags snap to the nearest row.
#include <array>

#include "object_fixture.h"

namespace {

using lumen::Vec2;
using objecttest::ObjectStageTest;

// Cell centres in the meter's own space, in points: columns x, rows y (row 0 at the bottom).
constexpr float kColumnX[3] = {29.f, 75.f, 120.5f};
constexpr float kRowY[3] = {20.f, 64.f, 107.5f};

class MeterTest : public ObjectStageTest {
protected:
    void SetUp() override {
        ObjectStageTest::SetUp();
        enterStage(6);
        meter = place(GObjectType::Meter, Vec2(160.f, 300.f));
        ASSERT_NE(meter, nullptr);
    }
    Vec2 at(float x, float y) const { return meter->convertToWorldSpace(Vec2(x, y)); }
    Vec2 cell(int row, int column) const { return at(kColumnX[column], kRowY[row]); }
    float knobY(int k) const { return meter->meterKnobs[k]->getPositionY(); }
    std::array<int, 3> values() const { return meter->meterKnobValues; }

    ObjectSprite* meter = nullptr;
};

TEST_F(MeterTest, ACellTapSetsItsColumnsKnobAndPassesTheTouchOn) {
    // Knob 0 starts in the top row; its bottom cell lies outside every knob's area.
    harness.tap(cell(0, 0));
    EXPECT_EQ(probeHits(), 1) << "a cell tap is not claimed";
    EXPECT_EQ(values(), (std::array<int, 3>{3, 2, 3}));
    EXPECT_EQ(effectCount("SE_switch.mp3"), 1);
    harness.advance(0.05f);
    EXPECT_FLOAT_EQ(knobY(0), kRowY[0]);

    harness.tap(cell(2, 2));
    harness.advance(0.05f);
    EXPECT_EQ(values(), (std::array<int, 3>{3, 2, 1}));
    EXPECT_EQ(meter->meterKnobs[2]->getPosition(), Vec2(kColumnX[2], kRowY[2]));

    // Outside the grid nothing changes.
    harness.tap(at(kColumnX[1], kRowY[2] + 40.f));
    EXPECT_EQ(values(), (std::array<int, 3>{3, 2, 1}));
    EXPECT_EQ(effectCount("SE_switch.mp3"), 2);
}

TEST_F(MeterTest, AKnobTakesTheTouchesOfItsSquareAndACellThoseOfItsOwn) {
    // Beside knob 1 (middle column, middle row), towards the right column's middle cell.
    struct Case {
        float x;
        bool claimed;
        int rightKnob;
    };
    const Case cases[] = {
        {kColumnX[1] + 29.f, true, 3},    // inside the knob's 60-point square
        {kColumnX[1] + 31.f, false, 2},   // past it, inside the right column's cell
        {kColumnX[2] + 19.5f, false, 2},  // the cell's right edge
        {kColumnX[2] + 20.5f, false, 3},  // past the 40-point cell
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        meter->meterKnobValues = {1, 2, 3};
        meter->meterKnobs[2]->setPosition(kColumnX[2], kRowY[0]);
        const int passed = probeHits();
        harness.tap(at(c.x, kRowY[1]));
        harness.advance(0.1f);
        EXPECT_EQ(probeHits() == passed, c.claimed);
        EXPECT_EQ(values()[2], c.rightKnob);
        EXPECT_EQ(values()[1], 2);
    }
}

TEST_F(MeterTest, ASecondCellTapDuringTheSnapIsIgnored) {
    harness.tap(cell(0, 0));
    harness.tap(cell(1, 2));
    EXPECT_EQ(values(), (std::array<int, 3>{3, 2, 3}));
    EXPECT_EQ(effectCount("SE_switch.mp3"), 1);
    harness.advance(0.05f);
    harness.tap(cell(1, 2));
    EXPECT_EQ(values(), (std::array<int, 3>{3, 2, 2}));
    harness.advance(0.05f);
    EXPECT_FLOAT_EQ(knobY(2), kRowY[1]);
}

TEST_F(MeterTest, ADraggedKnobStaysInsideTheGridAndSnapsToTheNearestRow) {
    // Knob 1 sits in the middle row; a press on it is claimed and starts a drag.
    harness.press(cell(1, 1));
    EXPECT_EQ(probeHits(), 0);
    harness.move(cell(1, 1) + Vec2(0.f, 30.f));
    EXPECT_FLOAT_EQ(knobY(1), kRowY[1] + 30.f);
    // A step past the top row is dropped whole.
    harness.move(cell(1, 1) + Vec2(0.f, 50.f));
    EXPECT_FLOAT_EQ(knobY(1), kRowY[1] + 30.f);
    harness.move(cell(1, 1) + Vec2(0.f, 63.5f));
    EXPECT_FLOAT_EQ(knobY(1), kRowY[2]) << "the top row itself is reached";
    harness.release(cell(1, 1) + Vec2(0.f, 63.5f));
    harness.advance(0.05f);
    EXPECT_EQ(values()[1], 1);

    // Exactly between the bottom and middle rows: the lower row wins.
    const float between = 0.5f * (kRowY[0] + kRowY[1]);
    harness.press(cell(2, 1));
    harness.move(cell(2, 1) - Vec2(0.f, kRowY[2] - between));
    EXPECT_FLOAT_EQ(knobY(1), between);
    harness.release(cell(2, 1) - Vec2(0.f, kRowY[2] - between));
    EXPECT_EQ(values()[1], 3);
    harness.advance(0.05f);
    EXPECT_FLOAT_EQ(knobY(1), kRowY[0]);
}

TEST_F(MeterTest, AReleaseDuringASnapLeavesTheKnobWhereTheDragLeftIt) {
    harness.tap(cell(0, 0));  // knob 0 snapping down
    harness.press(cell(1, 1));
    harness.move(cell(1, 1) + Vec2(0.f, 10.f));
    harness.release(cell(1, 1) + Vec2(0.f, 10.f));
    harness.advance(0.1f);
    EXPECT_FLOAT_EQ(knobY(1), kRowY[1] + 10.f);
    EXPECT_EQ(values()[1], 2);
}

}  // namespace
