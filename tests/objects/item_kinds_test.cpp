/*
 * Creates an item of each kind in the table and checks its frames, scale and starting fields
 * against that row. The tests after it cover a layout ratio of one, kind values with no row, and a
 * frame cache without the item sheet. Each test launches a harness before it creates an item.
 * Where creation fails, null is expected from the item and also from the stage that needs it.
 */
#include <gtest/gtest.h>

#include <string>

#include "../stages/StageTestSupport.h"
#include "Lumen.h"
#include "stages/GameStage1.h"

namespace {

struct KindCase {
    GItemType type;
    const char* roomFrame;
    const char* altFrame;
    const char* boxFrame;
};

// The AgingKey row expects the pattern with its %d unfilled as the alternate name, while its room
// and box frames already carry the number 7.
const KindCase kKinds[] = {
    {GItemType::Key, "ob_key.png", "", "item_key_1.png"},
    {GItemType::MissKey, "item_misskey.png", "", "item_misskey.png"},
    {GItemType::Block1, "ob_block_1_on.png", "ob_block_1_off.png", "item_block_1.png"},
    {GItemType::Block2, "ob_block_2_on.png", "ob_block_2_off.png", "item_block_2.png"},
    {GItemType::Block3, "ob_block_3_on.png", "ob_block_3_off.png", "item_block_3.png"},
    {GItemType::Cucumber, "ob_cucumber.png", "", "item_cucumber.png"},
    {GItemType::Bone, "item_bone.png", "", "item_bone.png"},
    {GItemType::Shovel, "ob_shovel.png", "", "item_shovel.png"},
    {GItemType::DogDoll, "item_dogdoll.png", "", "item_dogdoll.png"},
    {GItemType::Money, "ob_money.png", "", "item_money.png"},
    {GItemType::Coin, "ob_coin.png", "", "item_coin.png"},
    {GItemType::Hammer, "ob_hammer.png", "", "item_hammer.png"},
    // The panel's frames carry the current stage (4 in this suite).
    {GItemType::Panel, "ob_panel_4.png", "", "item_panel_4.png"},
    {GItemType::AgingKey, "item_key_7.png", "item_key_%d.png", "item_key_7.png"},
    {GItemType::Alarm, "ob_alarm.png", "", "item_alarm.png"},
    {GItemType::Screwdriver, "ob_screwdriver.png", "", "item_screwdriver.png"},
};

// 600 x 1000 pixels: 320 x 534 points, a layout ratio of (1, 534 / 568).
class ItemKinds : public ::testing::TestWithParam<KindCase> {
protected:
    // The stage is set before any item is created, because the Panel row expects frames ending in
    // 4. A different stage here needs a matching change in that row.
    ItemKinds() : harness(stagetest::optionsForFrame(600.f, 1000.f)) {
        harness.launch();
        StageManager::getInstance()->setCurrStage(4);
    }
    host::Harness harness;
};

TEST_P(ItemKinds, FramesScaleAndDefaultsComeFromTheKind) {
    const KindCase c = GetParam();
    // One null entry tells a stored list from an empty one, and creation has to accept it without
    // using the target.
    std::vector<ObjectSprite*> targets{nullptr};
    ItemSprite* item = ItemSprite::create(7, c.type, true, false, targets);
    ASSERT_NE(item, nullptr);

    EXPECT_EQ(item->getFrameName(), c.roomFrame);
    EXPECT_EQ(item->roomFrameName, c.roomFrame);
    EXPECT_EQ(item->altFrameName, c.altFrame);
    EXPECT_EQ(item->boxFrameName, c.boxFrame);

    // The height ratio, about 0.94, is expected on both axes although the width ratio is 1, so the
    // picture keeps its proportions.
    const float expectedScale = 534.f / 568.f;
    EXPECT_FLOAT_EQ(item->baseScale, expectedScale);
    EXPECT_FLOAT_EQ(item->getScaleX(), expectedScale);
    EXPECT_FLOAT_EQ(item->getScaleY(), expectedScale);

    // Measured at scale 1 although the item itself is scaled down.
    const lumen::Size box =
        lumen::SpriteFrameCache::getInstance()->getSpriteFrameByName(c.boxFrame)->getOriginalSize();
    EXPECT_EQ(item->boxFrameRect.size, box);

    EXPECT_EQ(item->room, 7);
    EXPECT_EQ(item->type, c.type);
    EXPECT_EQ(item->dropTargets, targets);
    EXPECT_TRUE(item->canTouch);
    EXPECT_FALSE(item->isInItemBox || item->isMovingToBox || item->isUncovered);
    EXPECT_EQ(item->offscreenPosition, lumen::Vec2(-1000.f, -1000.f));
    EXPECT_EQ(item->itemBoxRect, lumen::Rect::ZERO);
    // Expected for every kind, not just for AgingKey.
    EXPECT_FLOAT_EQ(item->keyAge, 7.f);
    const int value = static_cast<int>(c.type);
    // Values 3, 4 and 5 give block numbers 1, 2 and 3; for 4 that is 4 - 2 = 2. Other kinds expect
    // 0.
    EXPECT_EQ(item->blockNumber, value >= 3 && value <= 5 ? value - 2 : 0);
}

INSTANTIATE_TEST_SUITE_P(AllKinds, ItemKinds, ::testing::ValuesIn(kKinds));

TEST(ItemCreation, UnitLayoutRatioKeepsScaleOne) {
    host::Harness harness;  // 640 x 1136: exactly 320 x 568 points
    harness.launch();
    ItemSprite* item = ItemSprite::create(1, GItemType::Key, true, false, {});
    ASSERT_NE(item, nullptr);
    EXPECT_FLOAT_EQ(item->baseScale, 1.f);
    EXPECT_FLOAT_EQ(item->getScale(), 1.f);
}

TEST(ItemCreation, KindsOutsideTheTableGiveNull) {
    host::Harness harness;
    harness.launch();
    // The table has 16 rows; 0 and 17 lie just outside the range 1 to 16.
    EXPECT_EQ(ItemSprite::create(1, static_cast<GItemType>(0), true, false, {}), nullptr);
    EXPECT_EQ(ItemSprite::create(1, static_cast<GItemType>(17), true, false, {}), nullptr);
}

TEST(ItemCreation, MissingItemFramesMakeTheStageFailCleanly) {
    host::Harness harness;
    harness.launch();
    StageManager::getInstance()->setCurrStage(1);
    // Every sheet but the items' one.
    lumen::SpriteFrameCache* cache = lumen::SpriteFrameCache::getInstance();
    // The names are copied into a local vector first, because they are still needed after the
    // cache has been emptied.
    const std::vector<std::string> sheets = cache->getLoadedSheets();
    cache->removeAll();
    for (const std::string& sheet : sheets) {
        if (sheet != "item_gameimage.plist") cache->addSpriteFramesWithFile(sheet);
    }
    // These two checks guard the setup: the key's frame is gone but the item frame's picture is
    // loaded, so a null below comes from the missing item sheet alone.
    ASSERT_FALSE(cache->hasSpriteFrame("ob_key.png"));
    ASSERT_TRUE(cache->hasSpriteFrame("item_frame.png"));

    EXPECT_EQ(ItemSprite::create(1, GItemType::Key, true, false, {}), nullptr);
    EXPECT_EQ(GameStage1::create(), nullptr);
    harness.step(2);  // the pool drains without touching what was deleted
}

}  // namespace
