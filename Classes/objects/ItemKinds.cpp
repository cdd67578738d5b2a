/*
 * Looks up the picture names of an item kind in a constant table, by position; callers get a
 * pointer into the table that stays valid for the whole run.
 */
#include "objects/ItemKinds.h"

#include <array>

namespace {

// Rows carry no kind of their own, so their order must follow GItemType, whose values run from 1
// to 16 without gaps. A new kind needs a larger size and its row at the matching place; a missing
// row would be filled with null names.
constexpr std::array<ItemKind, 16> kItemKinds{{
    {"ob_key.png", "", "item_key_1.png"},                             // Key
    {"item_misskey.png", "", "item_misskey.png"},                     // MissKey
    {"ob_block_1_on.png", "ob_block_1_off.png", "item_block_1.png"},  // Block1
    {"ob_block_2_on.png", "ob_block_2_off.png", "item_block_2.png"},  // Block2
    {"ob_block_3_on.png", "ob_block_3_off.png", "item_block_3.png"},  // Block3
    {"ob_cucumber.png", "", "item_cucumber.png"},                     // Cucumber
    {"item_bone.png", "", "item_bone.png"},                           // Bone
    {"ob_shovel.png", "", "item_shovel.png"},                         // Shovel
    {"item_dogdoll.png", "", "item_dogdoll.png"},                     // DogDoll
    {"ob_money.png", "", "item_money.png"},                           // Money
    {"ob_coin.png", "", "item_coin.png"},                             // Coin
    {"ob_hammer.png", "", "item_hammer.png"},                         // Hammer
    {"ob_panel_%d.png", "", "item_panel_%d.png"},                     // Panel
    {"item_key_7.png", "item_key_%d.png", "item_key_7.png"},          // AgingKey
    {"ob_alarm.png", "", "item_alarm.png"},                           // Alarm
    {"ob_screwdriver.png", "", "item_screwdriver.png"},               // Screwdriver
}};

}  // namespace

const ItemKind* findItemKind(GItemType type) {
    const int value = static_cast<int>(type);
    // Values start at 1 and rows at 0: Bone is 7 and uses row 6. A cast value such as 0 or 17
    // gives null.
    if (value < 1 || value > static_cast<int>(kItemKinds.size())) return nullptr;
    return &kItemKinds[value - 1];
}
