// The ending over the result screen of a stage-10 clear.
#include "ScreenTestSupport.h"
#include "core/GameConstants.h"

namespace {

using screentest::callList;
using screentest::countOf;
using screentest::menuItem;
using screentest::ScreenTest;

// Follows the ending of a stage-10 clear along its timeline: the caption is typed out, then the
// play is counted and reported, and at last the pictures and the caption settle over the result
// screen. Events are bracketed by a check shortly before and one shortly after, so the moments
// given to at have to rise.
TEST_F(ScreenTest, EndingTypesItsCaptionAndCountsThePlayAtItsEnd) {
    PrivateUserDefault::setPlayCount(7);
    ClearLayer* screen = result(10, true, ClearLayer::kTrueExitText);
    // The moments below count from one 60 Hz frame before now.
    const double start = harness.now() - 1.0 / 60.0;
    EXPECT_EQ(countOf(callList(), "onSceneEnter(7)"), 1u) << "from the ending, not the screen";
    EXPECT_EQ(PrivateUserDefault::getPlayCount(), 7) << "not on entering";
    EXPECT_EQ(countOf(callList(), "showOptionalAd(8)"), 0u);

    auto* caption =
        dynamic_cast<lumen::Label*>(screen->getChildByTag(ClearLayer::kEndingCaptionTag));
    ASSERT_NE(caption, nullptr);
    const float left = host::Harness::worldBox(caption).getMinX();
    // Six wide characters of 20 and three dots of 10 make 150, so the line starts at 160 - 75 =
    // 85. The same edge is checked again once the text is complete, so typing must not shift the
    // caption.
    EXPECT_FLOAT_EQ(left, 160.f - (6 * 20.f + 3 * 10.f) / 2.f)
        << "the second line's start, centred";

    // advance takes a span and not a moment, so the time already gone is taken off.
    auto at = [&](double seconds) {
        harness.advance(static_cast<float>(start + seconds - harness.now()));
    };
    at(8.28);
    EXPECT_EQ(caption->getString(), "");
    EXPECT_EQ(dynamic_cast<lumen::Sprite*>(screen->getChildByTag(55))->getFrameName(),
              "movie_bg_8.png");
    at(8.32);
    EXPECT_EQ(caption->getString(), "そ");
    at(12.22);
    // 14 is also the number of characters before the three dots: 7, the line break and 6.
    EXPECT_EQ(screen->getIntroTextIndex(), 14);
    EXPECT_EQ(caption->getString(), "そしてもっと、\n理不な世界へ...");
    EXPECT_EQ(caption->getLineCount(), 2);
    EXPECT_FLOAT_EQ(host::Harness::worldBox(caption).getMinX(), left);
    at(12.6);
    EXPECT_EQ(caption->getString(), "そしてもっと、\n理不な世界へ...");

    at(13.68);
    EXPECT_EQ(PrivateUserDefault::getPlayCount(), 7);
    EXPECT_EQ(countOf(callList(), "onSceneEnter(2)"), 0u) << "the screen itself reports no rest";
    at(13.72);
    EXPECT_EQ(PrivateUserDefault::getPlayCount(), 8);
    EXPECT_EQ(countOf(callList(), "onSceneEnter(2)"), 1u);
    // Both calls carry 8, so the count has to be raised before they are made.
    EXPECT_EQ(countOf(callList(), "reportFlurryWithGameCount(8)"), 1u);
    EXPECT_EQ(countOf(callList(), "showOptionalAd(8)"), 1u);

    // The last picture stays over the result screen; the dark background is gone.
    harness.advance(1.f);
    EXPECT_EQ(screen->getChildByTag(ClearLayer::kEndingFirstTag)->getOpacity(), 0);
    EXPECT_TRUE(shown(screen->getChildByTag(55)));
    EXPECT_EQ(screen->getChildByTag(55)->getOpacity(), 255);
    EXPECT_EQ(caption->getOpacity(), 0);
    EXPECT_EQ(PrivateUserDefault::getPlayCount(), 8);
    // Its buttons stay usable beneath the pictures.
    ASSERT_TRUE(harness.tapNode(menuItem(screen, ClearLayer::kBottomMenuTag, 0)));
    EXPECT_EQ(countOf(callList(), "showOptionalAdRank()"), 1u);
}

}  // namespace
