#pragma once
#include <array>
#include <string>
#include <vector>

#include "EventListener.h"
#include "Label.h"
#include "MenuItem.h"
#include "Retained.h"
#include "Sprite.h"
#include "Types.h"

namespace lumen {
class Event;
class EventListener;
class Touch;
}  // namespace lumen

class GameScene;
class GameStage;
class GameStage9;
class ItemSprite;

// Kinds of room object; the values are the ones the stages pass.
enum class GObjectType : int {
    TextFrame = 1,
    SlideDoor = 2,
    Door = 3,
    MiniDoor = 4,
    OpenDoor = 5,
    TapDoor = 6,
    Switch1 = 7,
    Switch2 = 8,
    Switch3 = 9,
    Fridge = 10,
    Chest = 11,
    Ceiling = 12,
    Ceiling2 = 13,
    BlockPanel = 14,
    Plant1 = 15,
    Plant2 = 16,
    Book = 17,
    Box2 = 18,
    Box3 = 19,
    Stand = 20,
    AdFrame = 21,
    RopeCard = 22,
    Stone1 = 23,
    Stone2 = 24,
    Stone3 = 25,
    Dog = 26,
    Doghouse = 27,
    Bury = 28,
    Hole = 29,
    CatFood = 30,
    TimerBoard = 31,
    Strongbox = 32,
    Bank = 33,
    Cat = 34,
    GameOverDoor = 35,
    Board = 36,
    Egg = 37,
    Chick = 38,
    Cock = 39,
    Question = 40,
    Calculator = 41,
    Seat = 42,
    WallClock = 43,
    Meter = 44,
    Bomb = 45,
    Fuse = 46,
    RaccoonDog = 47,
    Cabinet = 48,
    Radio = 49,
    Lot = 50,
    TvStand = 51,
    Tv = 52,
};

enum class DogAnimType : int { None = 0, Once = 1, Loop = 2 };
enum class EggAnimType : int { None = 0, Shake = 1, Hatch = 2 };
// Colour of a stage-9 lottery stick; 0 until setLotType.
enum class LotType : int { Green = 1, Red = 2, Black = 3, Yellow = 4, Blue = 5 };

// Every interactive room object that is not a collectable item. The stages and items read and
// write the members directly.
class ObjectSprite : public lumen::Sprite {
public:
    // Tag and drawing order of the item or panel hung on an object, and of the parts above it.
    static constexpr int kAttachTag = 99;
    static constexpr int kPartTag = 100;
    // Calculator keys that are not digits; a key's value is its tag.
    static constexpr int kCalcKeyMinus = -1;
    static constexpr int kCalcKeyClear = -2;
    static constexpr int kCalcKeyPlus = -3;

    // Null when the kind is unknown or its first frame is not loaded.
    static ObjectSprite* create(int room, GObjectType type, bool touchable, bool multiTouch,
                                ItemSprite* attachedItem);
    const char* getClassName() const override { return "ObjectSprite"; }

    // The nearest ancestor that is a stage; null when there is none.
    GameStage* getGameStage() const;
    // The play scene through the stage's host layer; null when any link is missing.
    GameScene* getGameScene() const;

    // Adds the kind's parts and the touch listener; false when a part's frame is missing.
    bool addEvents();

    void onObjectTouchesBegan(const std::vector<lumen::Touch*>& touches, lumen::Event* event);
    void onObjectTouchesMoved(const std::vector<lumen::Touch*>& touches, lumen::Event* event);
    void onObjectTouchesEnded(const std::vector<lumen::Touch*>& touches, lumen::Event* event);
    bool onObjectTouchBegan(lumen::Touch* touch, lumen::Event* event);
    void onObjectTouchMoved(lumen::Touch* touch, lumen::Event* event);
    void onObjectTouchEnded(lumen::Touch* touch, lumen::Event* event);

    void playAnimation(DogAnimType dogAnim, EggAnimType eggAnim);
    // End steps of the animation sequences.
    void doorOpened(const std::string& message);
    void eggShakeDone();
    void eggHatched();
    void chickGone();
    void roosterArrived();
    void bombExploded();

    void addItemAttach(ItemSprite* item);
    void addPanelAttach(ItemSprite* panel);
    void resetRoom();
    void setLotType(LotType lotType);
    void setCardNumberLabel(int number);
    void dropAnimation();
    void stoneLanded();
    void setAnswerButtonText(const std::string& text);
    void playScaleDoorAnimation();

    void calButtonTouched(lumen::RefCounted* sender);
    void generateRandomFomular();

    // What one touch call works with (defined with the rules).
    struct TouchContext;

    // Clear message of a stage ("" outside 1 to 10).
    static std::string clearMessage(int stage);

    // --- members, in declaration order ------------------------------------------------------
    int room = 0;
    std::array<std::string, 5> frameNames;
    std::string frameFormat;
    lumen::Vec2 lotHomePosition;
    ItemSprite* attachedItem = nullptr;
    GObjectType type = GObjectType::TextFrame;
    bool touchable = false;
    bool multiTouch = false;
    bool refusesKey = false;
    lumen::Vec2 touchStartPoint;
    lumen::Vec2 touchCurrentPoint;
    lumen::Vec2 dragStartPosition;
    float pinchDistance = 0.f;
    float lastPinchDistance = 0.f;
    bool isPinchOpened = false;
    bool isDogIdle = false;
    lumen::Vec2 slidePanelHome;
    bool isSlideOpened = false;
    lumen::Vec2 coverHome;
    bool isCoverPushed = false;
    lumen::Sprite* slidePanel = nullptr;
    std::array<bool, 2> fridgeHalfTouched{};
    lumen::Vec2 homePosition{-1000.f, -1000.f};
    lumen::Vec2 startPosition;
    bool holdsItem = false;
    int tapCount = 0;
    bool isBlockPlaced = false;
    // Seconds summed frame by frame: in double so that 120 frames of 1/60 s reach 2 s.
    double eggHoldTime = 0.0;
    double eggHoldStart = 0.0;
    double eggHoldClock = 0.0;
    int eggCrackFrame = 0;
    bool isEggHatching = false;
    bool isEggTouched = false;
    bool isRoosterArrived = false;
    bool isEggShaking = false;
    int eggShownFrame = 0;
    bool isEggCracked = false;
    lumen::Label* formulaLabel = nullptr;
    lumen::Label* displayLabel = nullptr;
    lumen::Label* equalsLabel = nullptr;
    std::string displayText;
    std::vector<lumen::MenuItem*> calcKeys;
    bool isEqualsKeyMoved = false;
    int calcValue = 0;
    int calcOperator = 0;
    int formulaAnswer = 0;
    lumen::Sprite* cardSprite = nullptr;
    lumen::Sprite* balloonSprite = nullptr;
    bool isLotPulled = false;
    lumen::Label* cardLabel = nullptr;
    bool isLotDragged = false;
    lumen::Sprite* clockHand = nullptr;
    std::array<lumen::Sprite*, 3> meterKnobs{};
    std::array<int, 3> meterKnobValues{};
    int selectedKnob = 0;
    bool isKnobMoving = false;
    // [row][column], row 0 at the bottom.
    std::array<std::array<lumen::Rect, 3>, 3> meterCells{};
    int miniDoorFrame = 0;
    int pinchStep = 0;
    std::array<bool, 4> pinchStepDone{};
    bool isPinchArmed = false;
    bool isPinchFresh = false;
    lumen::Label* holeLabel = nullptr;
    std::array<lumen::Sprite*, 3> partSprites{};
    bool isOpened = false;
    std::array<bool, 2> fridgeDoorOpened{};
    bool isAnimating = false;
    bool isDoorEntered = false;
    float baseScale = 1.f;
    bool isSeatActive = false;
    bool isBombHeld = false;
    float lastAimDy = 0.f;
    lumen::Sprite* lotText = nullptr;
    LotType lotType{};
    bool isMissKeyPending = false;
    bool isLotSequenceDone = false;
    bool isTvReady = false;

    ~ObjectSprite() override;

protected:
    ObjectSprite() = default;

private:
    bool initWithKind();
    bool addKindParts(int stage);
    bool addCalculatorParts();
    void installListener();
    ItemSprite* attachedPanel() const;

    // Touch dispatch by kind.
    bool passesBeganGuards(const TouchContext& context) const;
    lumen::Rect hitArea(const TouchContext& context) const;
    void runBeganRule(const TouchContext& context);
    void runMovedRule(const TouchContext& context);
    void runEndedRule(const TouchContext& context);
    TouchContext makeContext(lumen::Touch* touch) const;

    // Comment box and doors.
    void commentBoxBegan(const TouchContext& context);
    void slideDoorBegan(const TouchContext& context);
    void slideDoorMoved(const TouchContext& context);
    void slideDoorEnded(const TouchContext& context);
    void doorBegan(const TouchContext& context);
    void tapDoorBegan(const TouchContext& context);

    // Containers, covers and devices.
    void bookMoved(const TouchContext& context);
    void bookEnded(const TouchContext& context);
    void pushBookCover(ItemSprite* panel);
    void box2Began(const TouchContext& context);
    void box3Began(const TouchContext& context);
    void plant2Began(const TouchContext& context);
    // Hides the cover under the point; answers whether the touch lies on the first cover.
    bool cabinetCoverRule(const lumen::Vec2& ownPoint);
    void radioBegan(const TouchContext& context);
    void tvStandBegan(const TouchContext& context);
    void tvBegan(const TouchContext& context);

    // Stage 3: the egg warmed by a held finger or cracked by taps, and the rooster's key.
    void eggBegan(const TouchContext& context);
    void eggEnded(const TouchContext& context);
    void eggTapped(const TouchContext& context);
    void roosterBegan(const TouchContext& context);

    // Stage 4's calculator: its equals key judges the typed value, or is dragged off the
    // panel for good.
    void equalsKeyBegan(const TouchContext& context);
    void equalsKeyMoved(const TouchContext& context);
    void equalsKeyEnded(const TouchContext& context);
    void judgeCalculatorValue(ObjectSprite* questionBoard);

    // Stage 6: the seats and the meter's knobs.
    void seatBegan(const TouchContext& context);
    // Answers whether the touch lies on a knob (only those are claimed).
    bool meterBegan(const TouchContext& context);
    void meterMoved(const TouchContext& context);
    void meterEnded(const TouchContext& context);
    // Sets the column's knob to the row's value and slides it into the cell.
    void snapKnob(int column, int row);

    // Stage 7: the bomb held, aimed and flung, and the raccoon dog that hides the panel.
    void bombBegan(const TouchContext& context);
    void bombMoved(const TouchContext& context);
    void bombEnded(const TouchContext& context);
    // A bomb still partly on screen when its flight ends falls back to its start height.
    void bombFlightEnded();
    void raccoonDogBegan(const TouchContext& context);

    // Stage 9's lottery sticks: pulled by a slow drag or a flick, in the order the TV shows.
    void lotBegan(const TouchContext& context);
    void lotMoved(const TouchContext& context);
    void lotEnded(const TouchContext& context);
    void pullLot(GameStage9* stage, bool flicked);
    void parkLot();

    // Kinds that no stage creates.
    void switch3Began(const TouchContext& context);
    void fridgeBegan(const TouchContext& context);
    void chestBegan(const TouchContext& context);
    void ceilingBegan(const TouchContext& context);
    void blockPanelBegan(const TouchContext& context);
    void dogBegan(const TouchContext& context);
    void doghouseBegan(const TouchContext& context);
    void holeBegan(const TouchContext& context);
    void catFoodBegan(const TouchContext& context);
    void catBegan(const TouchContext& context);
    void catMoved(const TouchContext& context);

    // The all-at-once listener: the pinch doors, the switches and the rope card.
    void pinchDoorBegan(const GameScene* scene, const std::vector<lumen::Touch*>& touches);
    void pinchDoorMoved(const std::vector<lumen::Touch*>& touches);
    // Advances the door one step of four; the fourth opens it.
    void pinchStepForward();
    // The owning stage shows the room the pinch door stands in.
    bool isPinchDoorRoomShown() const;
    void pressBegan(const std::vector<lumen::Touch*>& touches);
    void pressMoved(const std::vector<lumen::Touch*>& touches);
    void pressEnded(const std::vector<lumen::Touch*>& touches);
    // The rope card's area: its box grown by the card hanging below it.
    lumen::Rect ropeCardArea() const;
    lumen::Vec2 parentSpacePoint(const lumen::Vec2& location) const;

    void showFrame(const std::string& frameName);
    void showNumberedFrame(int number);
    void endStage(bool cleared, const std::string& text);

    // Kept so the destructor can unregister it even when the node dies without a cleanup.
    lumen::Retained<lumen::EventListener> touchListener;
};
