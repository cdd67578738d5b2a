/*
 * Holds the fixed description of the room object kinds and looks one up by its enum value. A row
 * carries up to five frame names, an optional pattern for numbered frames, the scale rule and the
 * stage 4 key rule. The lookup is plain index arithmetic, so the rows have to stay in the order of
 * the enum. ObjectSprite::initWithKind copies a row's values into the new object and loads the
 * first frame as its picture, so that slot must not be empty.
 */
#include "objects/ObjectKinds.h"

namespace {

// The row index is the kind's value minus this one. The array is sized by kLastKind alone, which
// matches the number of rows only as long as the first kind has the value 1.
constexpr int kFirstKind = static_cast<int>(GObjectType::TextFrame);
// Has to name the highest kind. A kind added after Tv needs a row at the end and this constant
// moved to it, otherwise findObjectKind returns null and the object cannot be created. A row too
// many does not compile, but a missing one does: its pointers are then null, and initWithKind
// would assign them to strings. Unused slots hold "" for the same reason.
constexpr int kLastKind = static_cast<int>(GObjectType::Tv);

using S = KindScale;

// Indexed by kind - 1.
const ObjectKind kKinds[kLastKind] = {
    /* 1 TextFrame */ {{"common_text_frame.png", "", "", "", ""}, "", S::YOnly, false},
    /* 2 SlideDoor */ {{"ob_door_6.png", "ob_door_1.png", "", "", ""}, "", S::Normal, true},
    /* 3 Door */ {{"ob_door_1.png", "", "", "", ""}, "ob_door_%d.png", S::Normal, true},
    /* 4 MiniDoor */
    {{"ob_door_mini_1.png", "ob_door_mini_2.png", "ob_door_mini_3.png", "ob_door_mini_4.png",
      "ob_door_mini_5.png"},
     "ob_door_mini_%d.png",
     S::Normal,
     true},
    /* 5 OpenDoor */ {{"ob_door_1.png", "", "", "", ""}, "ob_door_%d.png", S::Normal, false},
    /* 6 TapDoor */ {{"ob_door_1.png", "", "", "", ""}, "ob_door_%d.png", S::Normal, true},
    /* 7 Switch1 */
    {{"ob_switch_1_off.png", "ob_switch_1_on.png", "", "", ""}, "", S::Normal, false},
    /* 8 Switch2 */
    {{"ob_switch_2_off.png", "ob_switch_2_on.png", "", "", ""}, "", S::Normal, false},
    /* 9 Switch3 */
    {{"ob_switch_3_off.png", "ob_switch_3_on.png", "", "", ""}, "", S::Normal, false},
    /* 10 Fridge */
    {{"ob_fridge_1.png", "ob_fridge_2.png", "ob_fridge_3.png", "ob_fridge_4.png", ""},
     "",
     S::Normal,
     false},
    /* 11 Chest */ {{"ob_chest_1.png", "ob_chest_2.png", "", "", ""}, "", S::Normal, false},
    /* 12 Ceiling */ {{"ob_ceiling.png", "", "", "", ""}, "", S::Unit, false},
    /* 13 Ceiling2 */ {{"ob_ceiling_2.png", "", "", "", ""}, "", S::Unit, false},
    /* 14 BlockPanel */
    {{"ob_block_4_on.png", "ob_block_4_off.png", "ob_block_5.png", "ob_block_6.png",
      "ob_block_7.png"},
     "",
     S::Normal,
     false},
    /* 15 Plant1 */ {{"ob_plant_1.png", "", "", "", ""}, "", S::Normal, false},
    /* 16 Plant2 */
    {{"ob_plant_2.png", "ob_plant_3.png", "ob_plant_4.png", "", ""}, "", S::Normal, false},
    /* 17 Book */ {{"ob_book.png", "", "", "", ""}, "", S::Normal, false},
    /* 18 Box2 */ {{"ob_box_1.png", "ob_box_2.png", "", "", ""}, "", S::Normal, false},
    /* 19 Box3 */ {{"ob_box_1.png", "ob_box_3.png", "", "", ""}, "", S::Normal, false},
    /* 20 Stand */ {{"ob_stand.png", "", "", "", ""}, "", S::Normal, false},
    /* 21 AdFrame */ {{"ob_ad_frame.png", "", "", "", ""}, "", S::Reduced, false},
    /* 22 RopeCard */
    {{"ob_rope.png", "ob_card.png", "ob_balloon_2.png", "ob_balloon_1.png", "ob_balloon_3.png"},
     "",
     S::Unit,
     false},
    /* 23 Stone1 */ {{"ob_stone_1.png", "ob_rubble_1.png", "", "", ""}, "", S::Normal, false},
    /* 24 Stone2 */ {{"ob_stone_2.png", "", "", "", ""}, "", S::Normal, false},
    /* 25 Stone3 */ {{"ob_stone_3.png", "ob_rubble_2.png", "", "", ""}, "", S::Normal, false},
    /* 26 Dog */
    {{"ob_dog_1.png", "ob_dog_2.png", "ob_dog_3.png", "ob_dog_4.png", ""},
     "ob_dog_%d.png",
     S::Normal,
     false},
    /* 27 Doghouse */ {{"ob_doghouse.png", "", "", "", ""}, "", S::Normal, false},
    /* 28 Bury */ {{"ob_bury.png", "", "", "", ""}, "", S::Normal, false},
    /* 29 Hole */ {{"ob_holl_1.png", "ob_btn_quiz.png", "", "", ""}, "", S::Normal, false},
    /* 30 CatFood */ {{"ob_catfood.png", "", "", "", ""}, "", S::Normal, false},
    /* 31 TimerBoard */ {{"ob_timer.png", "", "", "", ""}, "", S::Normal, false},
    /* 32 Strongbox */
    {{"ob_strongbox_1.png", "ob_strongbox_2.png", "", "", ""}, "", S::Normal, false},
    /* 33 Bank */ {{"ob_bank_1.png", "ob_bank_2.png", "", "", ""}, "", S::Normal, false},
    /* 34 Cat */ {{"ob_cat_1.png", "ob_cat_2.png", "", "", ""}, "", S::Normal, false},
    /* 35 GameOverDoor */
    {{"ob_gameover_2.png", "ob_door_mini_1.png", "", "", ""}, "ob_door_%d.png", S::Normal, true},
    /* 36 Board */ {{"ob_board.png", "", "", "", ""}, "", S::Normal, false},
    /* 37 Egg */ {{"ob_egg_1.png", "", "", "", ""}, "ob_egg_%d.png", S::Normal, false},
    /* 38 Chick */ {{"ob_chick_1.png", "", "", "", ""}, "ob_chick_%d.png", S::Normal, false},
    /* 39 Cock */
    {{"ob_cock_1.png", "ob_cock_3.png", "ob_cock_4.png", "", ""},
     "ob_cock_%d.png",
     S::Normal,
     false},
    /* 40 Question */ {{"ob_question.png", "", "", "", ""}, "", S::Normal, false},
    /* 41 Calculator */ {{"ob_calculator_bg.png", "", "", "", ""}, "", S::Normal, false},
    /* 42 Seat */ {{"ob_seat_1.png", "", "", "", ""}, "", S::Normal, false},
    /* 43 WallClock */
    {{"ob_wallclock_1.png", "ob_wallclock_2.png", "", "", ""}, "", S::Normal, false},
    /* 44 Meter */ {{"ob_meter.png", "ob_pinch.png", "", "", ""}, "", S::Normal, false},
    /* 45 Bomb */ {{"ob_bomb.png", "", "", "", ""}, "ob_explosion_%d.png", S::Normal, false},
    /* 46 Fuse */ {{"ob_fuse.png", "", "", "", ""}, "", S::Normal, false},
    /* 47 RaccoonDog */
    {{"ob_raccoondog_1.png", "", "", "", ""}, "ob_raccoondog_%d.png", S::Normal, false},
    /* 48 Cabinet */ {{"ob_cabinet.png", "", "", "", ""}, "", S::Normal, false},
    /* 49 Radio */ {{"ob_radio.png", "", "", "", ""}, "", S::Normal, false},
    /* 50 Lot */ {{"ob_lot_1.png", "", "", "", ""}, "ob_lot_%d.png", S::Normal, false},
    /* 51 TvStand */
    {{"ob_tvstand_1.png", "ob_tvstand_2.png", "", "", ""}, "", S::Normal, false},
    /* 52 Tv */ {{"ob_tv_1.png", "", "", "", ""}, "ob_tv_%d.png", S::Normal, false},
};

}  // namespace

// The result points into the constant table, so it stays valid for the whole run and must not be
// freed. Callers have to test for null before reading it, as initWithKind does.
const ObjectKind* findObjectKind(GObjectType type) {
    const int value = static_cast<int>(type);
    // An enum variable can hold a number that none of its names has, for example after a cast from
    // an int, so both ends are checked before indexing. The values 0 and 53 both give null.
    if (value < kFirstKind || value > kLastKind) return nullptr;
    // SlideDoor is 2, so it reads index 1, whose first frame is ob_door_6.png. Door is 3 and reads
    // index 2, where refusesKey is true, so ItemSprite::dropKey sends a key back in stage 4.
    // OpenDoor, 5 at index 4, has it false and lets the key be used.
    return &kKinds[value - kFirstKind];
}
