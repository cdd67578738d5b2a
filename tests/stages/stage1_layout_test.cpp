// Stage 1's table on two screen shapes: the skeleton's furniture, the three rooms and what
// stands in them; and the hidden comment box, which lets a tap through to what lies beneath.
#include <gtest/gtest.h>

#include "../play/LayoutRows.h"
#include "StageTestSupport.h"
#include "core/GameConstants.h"
#include "stages/GameStage1.h"

namespace {

using layout::childAt;
using layout::kAnyScale;
using layout::kAnyZ;
using layout::Row;
using layout::Shape;
using lumen::Vec2;

// Starts stage 1 anew for each test and shape and keeps the window size and element scale from
// which the expected positions are worked out.
class Stage1Layout : public ::testing::TestWithParam<Shape> {
protected:
    Stage1Layout()
        : play(1, stagetest::optionsForFrame(GetParam().frameWidth, GetParam().frameHeight)) {}
    // The start is checked here and not in the constructor because the ASSERT macros return from
    // the function, which a constructor does not allow. A fatal failure here also keeps the test
    // body from running with a null stage.
    void SetUp() override {
        ASSERT_TRUE(play.start());
        stage = play.stageAs<GameStage1>();
        ASSERT_NE(stage, nullptr);
        win = lumen::Director::getInstance()->getWinSize();
        const Vec2 ratio = layout::ratioOf(win);
        // A ratio of exactly 1 in both directions means no scaling; any other ratio goes through
        // elementScale().
        s = ratio == Vec2(1.f, 1.f) ? 1.f : layout::elementScale(ratio);
    }
    stagetest::PlayScene play;
    GameStage1* stage = nullptr;
    lumen::Size win;
    float s = 1.f;
};

// Checks the parts that belong to the stage and not to a room: item frame, comment box, arrows and
// item popup. Positions that hang on another node are worked out from that node's measured box, so
// a shift of the item frame moves the expected comment window with it.
TEST_P(Stage1Layout, FurnitureOnTheSkeletonsTags) {
    const float w = win.width, h = win.height;
    const Vec2 middle(0.5f, 0.5f);
    const Vec2 centre(0.5f * w, 0.5f * h);
    // Three rooms side by side, each one window wide.
    EXPECT_EQ(stage->getContentSize(), lumen::Size(3.f * w, h));
    EXPECT_FLOAT_EQ(stage->baseScale, s);
    const lumen::Rect frame = stage->itemFrame->getBoundingBox();
    const lumen::Rect window = stage->commentWindow->getBoundingBox();
    // The popup board is expected at scale 0, so its children are placed by its unscaled content
    // size; a bounding box would have no extent.
    const lumen::Size board = layout::sizeOf(stage, {17});

    layout::expectRows(
        stage,
        {
            {{0}, "item_frame.png", Vec2(0.5f, 0.f), Vec2(0.5f * w, 0.f), true, Vec2(1.f, s)},
            {{14},
             "",
             Vec2(0.f, 1.f),
             Vec2(window.getMinX() + 10.f, window.getMaxY() - 10.f),
             true},
            {{11}, "", Vec2(), Vec2(), false},
            {{11, childAt(0)},
             "arrow_left.png",
             Vec2(0.f, 0.5f),
             Vec2(10.f, 0.5f * h - 60.f),
             true,
             kAnyScale,
             kAnyZ},
            {{12}, "", Vec2(), Vec2(), true},
            {{12, childAt(0)},
             "arrow_right.png",
             Vec2(1.f, 0.5f),
             Vec2(w - 10.f, 0.5f * h - 60.f),
             true,
             kAnyScale,
             kAnyZ},
            {{16}, "", middle, centre, false},
            {{17}, "pop_bg_3.png", middle, centre, false, Vec2(0.f, 0.f)},
            {{17, 18},
             "text_item.png",
             Vec2(0.5f, 1.f),
             Vec2(0.5f * board.width, 0.93f * board.height),
             false},
            {{17, 19},
             "item_key_1.png",
             middle,
             Vec2(0.5f * board.width, 0.5f * board.height),
             false},
            {{17, 20}, "", Vec2(), Vec2(), false},
            {{17, 20, childAt(0)},
             "pop_btn_close.png",
             Vec2(0.5f, 0.f),
             Vec2(0.5f * board.width, 0.07f * board.height),
             true,
             kAnyScale,
             kAnyZ},
        });
    // The window and its icon share tag 13.
    layout::expectNode(stage->commentWindow,
                       {{13}, "", Vec2(0.5f, 0.f), Vec2(0.5f * w, frame.getMaxY() + 5.f), false});
    // Placed from the window's right and lower edges, 10 points in and 5 up. It is checked through
    // its own pointer because a lookup by tag 13 could not tell it from the window.
    layout::expectNode(stage->commentIcon, {{13},
                                            "common_text_icon.png",
                                            Vec2(1.f, 0.f),
                                            Vec2(window.getMaxX() - 10.f, window.getMinY() + 5.f),
                                            false});
    EXPECT_EQ(stage->commentWindow->type, GObjectType::TextFrame);
    EXPECT_FALSE(stage->commentWindow->touchable);
    EXPECT_EQ(stage->commentLabel->getString(), "");
    EXPECT_EQ(stage->commentLabel->getFontFile(), FONT_FILES[2]);
    EXPECT_FLOAT_EQ(stage->commentLabel->getFontSize(), 12.f);
    EXPECT_EQ(stage->commentLabel->getTextColor(), lumen::Color4B(41, 41, 41, 255));
    for (lumen::Menu* arrows : {stage->leftArrowMenu, stage->rightArrowMenu}) {
        const auto* button =
            dynamic_cast<const lumen::SpriteMenuItem*>(arrows->getChildren().front());
        ASSERT_NE(button, nullptr);
        // The button is 10 points wider and higher than its picture, which leaves a margin that
        // also takes taps: a 40 x 60 picture needs a 50 x 70 button.
        const lumen::Size picture = button->getNormalImage()->getContentSize();
        EXPECT_EQ(button->getContentSize(),
                  lumen::Size(picture.width + 10.f, picture.height + 10.f));
    }
    EXPECT_EQ(layout::sizeOf(stage, {16}), win);
    EXPECT_EQ(stage->getChildByTag(16)->getOpacity(), 180);
    const auto* close =
        dynamic_cast<const lumen::SpriteMenuItem*>(layout::find(stage, {17, 20, childAt(0)}));
    // Must come before the loop below, whose list already calls through this pointer.
    ASSERT_NE(close, nullptr);
    // The dimming layer, the board, its children and both pictures of the close button share one
    // global z, since a global order set on a parent does not pass to its children.
    for (const lumen::Node* node :
         {layout::find(stage, {16}), layout::find(stage, {17}), layout::find(stage, {17, 18}),
          layout::find(stage, {17, 19}), layout::find(stage, {17, 20}), close->getNormalImage(),
          close->getSelectedImage()}) {
        ASSERT_NE(node, nullptr);
        EXPECT_FLOAT_EQ(node->getGlobalZOrder(), 100.f) << node->getTag();
    }
}

// Nodes are named by their path from the stage because a tag is unique only within its parent: tag
// 9 is one plant in room 2 and another in room 3.
TEST_P(Stage1Layout, RoomsAndWhatStandsInThem) {
    const float w = win.width, h = win.height;
    const Vec2 middle(0.5f, 0.5f);
    ASSERT_EQ(stage->rooms.size(), 3u);
    EXPECT_EQ(stage->rooms[0], stage->getChildByTag(1));
    EXPECT_EQ(stage->rooms[1], stage->getChildByTag(5));
    EXPECT_EQ(stage->rooms[2], stage->getChildByTag(8));
    // The key is expected 15 points above the middle of this box, so it follows the box's real
    // size on every shape.
    const lumen::Rect keyBox = layout::box(stage, {8, 10});
    // The panel sits at half the book's width and half its scaled height, in the book's space.
    const lumen::Size book(layout::sizeOf(stage, {1, 3}).width,
                           layout::box(stage, {1, 3}).size.height);

    // Rooms 2 and 3 both start at x = w, so room 3's children carry the other width themselves:
    // with w = 400 its plant stands at 400 + 420 = 820, 20 points into the third screen. The panel
    // on the book has scale 1 / s to cancel a parent scale of s, so at s = 2 it gets 0.5 and keeps
    // its own size.
    layout::expectRows(
        stage,
        {
            {{1}, "", Vec2(), Vec2(), true},
            {{5}, "", Vec2(), Vec2(w, 0.f), true},
            {{8}, "", Vec2(), Vec2(w, 0.f), true},
            {{1, 2}, "", Vec2(1.f, 0.f), Vec2(w - 20.f, 0.5f * h - 16.f * s), true},
            {{1, 3}, "", Vec2(), Vec2(20.f, 0.5f * h - 20.f), true},
            {{1, 3, 99},
             "",
             middle,
             Vec2(0.5f * book.width, 0.5f * book.height),
             true,
             Vec2(1.f / s, 1.f / s)},
            {{1, 4}, "", Vec2(0.5f, 1.f), Vec2(0.5f * w, 0.5f * h - 40.f), true},
            {{5, 7}, "", Vec2(0.5f, 1.f), Vec2(0.5f * w - 20.f, 0.5f * h - 50.f), true},
            {{5, 9},
             "ob_plant_1.png",
             Vec2(),
             Vec2(0.5f * w + 20.f, 0.5f * h - 20.f),
             true,
             Vec2(s, s)},
            // Room 3's children stand one width further right, in the third screen.
            {{8, 9}, "ob_plant_2.png", Vec2(), Vec2(w + 20.f, 0.5f * h - 20.f), true, Vec2(s, s)},
            {{8, 10}, "", Vec2(0.f, 1.f), Vec2(1.5f * w, 0.5f * h - 20.f), true},
            {{8, 15}, "", middle, Vec2(keyBox.getMidX(), keyBox.getMidY() + 15.f), false},
        });
    // A node's path with the object type it must have, checked apart from the rows because those
    // compare only placement and picture.
    struct Kind {
        std::vector<int> path;
        GObjectType type;
    };
    for (const Kind& k : {Kind{{1, 2}, GObjectType::SlideDoor}, Kind{{1, 3}, GObjectType::Book},
                          Kind{{1, 4}, GObjectType::Box2}, Kind{{5, 7}, GObjectType::Box2},
                          Kind{{8, 10}, GObjectType::Box3}}) {
        // The cast gives null both for a missing node and for one that is no ObjectSprite, so the
        // assertion covers the two cases.
        auto* object = dynamic_cast<ObjectSprite*>(layout::find(stage, k.path));
        ASSERT_NE(object, nullptr) << layout::pathName(k.path);
        EXPECT_EQ(object->type, k.type) << layout::pathName(k.path);
    }
    // The stage's own pointers must lead to the very nodes in the tree, not to equal copies.
    EXPECT_EQ(stage->door, layout::find(stage, {1, 2}));
    EXPECT_EQ(stage->keyItem, layout::find(stage, {8, 15}));
    auto* panel = dynamic_cast<ItemSprite*>(layout::find(stage, {1, 3, 99}));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->type, GItemType::Panel);
    for (lumen::Node* room : stage->rooms) {
        EXPECT_EQ(room->getContentSize(), win);
        EXPECT_EQ(room->getOpacity(), 0);
    }
}

// Every TEST_P above runs once for each of the two shapes.
INSTANTIATE_TEST_SUITE_P(Shapes, Stage1Layout,
                         ::testing::Values(layout::kTallPhone, layout::kTablet), layout::shapeName);

// Until a comment shows, the hidden box in front of the rooms takes no tap: the first tap on the
// box of room 1 beneath it opens that box.
TEST(Stage1Comment, HiddenBoxLetsTheFirstTapThrough) {
    stagetest::PlayScene play(1);
    ASSERT_TRUE(play.start());
    RoomStage* stage = play.stage();
    // The two boxes have different parents, so they can be compared only in world coordinates.
    const lumen::Rect window = host::Harness::worldBox(stage->commentWindow);
    const lumen::Rect box = host::Harness::worldBox(stage->getChildByTag(1)->getChildByTag(4));
    // Without an overlap the tap would miss the comment box and the test would pass without
    // proving anything.
    ASSERT_TRUE(window.intersectsRect(box)) << "the room's box lies under the comment box";
    // The middle of the overlap: the larger of the two lower bounds and the smaller of the two
    // upper ones, halved. With x ranges 50 to 350 and 100 to 200 the overlap is 100 to 200 and the
    // tap lands at 150.
    const Vec2 spot(
        (std::max(window.getMinX(), box.getMinX()) + std::min(window.getMaxX(), box.getMaxX())) /
            2.f,
        (std::max(window.getMinY(), box.getMinY()) + std::min(window.getMaxY(), box.getMaxY())) /
            2.f);
    play.harness.tap(spot);
    // The sound of the box stands for its opening; a count of 0 would mean that the tap never
    // reached it.
    EXPECT_EQ(play.effectCount("SE_box.mp3"), 1);
}

}  // namespace
