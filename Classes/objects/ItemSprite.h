#pragma once
// A collectable item: lies in a room (or hidden in an object), is tapped into the item box and
// dragged from there onto its drop targets.
#include <string>
#include <vector>

#include "Sprite.h"
#include "Types.h"

namespace lumen {
class Event;
class Touch;
}  // namespace lumen

class GameStage;
class GameScene;
class ObjectSprite;

enum class GItemType {
    Key = 1,
    MissKey = 2,
    Block1 = 3,
    Block2 = 4,
    Block3 = 5,
    Cucumber = 6,
    Bone = 7,
    Shovel = 8,
    DogDoll = 9,
    Money = 10,
    Coin = 11,
    Hammer = 12,
    Panel = 13,
    AgingKey = 14,
    Alarm = 15,
    Screwdriver = 16,
};

class ItemSprite : public lumen::Sprite {
public:
    // Null for a kind outside 1 to 16 or when a frame of the kind is missing.
    static ItemSprite* create(int room, GItemType type, bool touchable, bool multiTouch,
                              std::vector<ObjectSprite*> dropTargets);

    const char* getClassName() const override { return "ItemSprite"; }

    // Installs the one swallowing touch listener; create calls it once.
    void addEvents();
    // The nearest ancestor that is a stage, or null (an item in flight or detached has none).
    GameStage* getGameStage() const;
    // Dormant: an eased fall to a fixed point of the screen.
    void dropAnimation();

    bool onItemTouchBegan(lumen::Touch* touch, lumen::Event* event);
    void onItemTouchMoved(lumen::Touch* touch, lumen::Event* event);
    void onItemTouchEnded(lumen::Touch* touch, lumen::Event* event);

    bool isInItemBox = false;
    bool canTouch = true;
    std::string roomFrameName;
    std::string altFrameName;
    std::string boxFrameName;
    int room = 0;
    bool touchable = true;
    bool multiTouch = false;
    lumen::Rect boxFrameRect;
    GItemType type = GItemType::Key;
    int blockTapCount = 0;
    int blockNumber = 0;
    lumen::Vec2 homePosition;
    lumen::Vec2 offscreenPosition{-1000.f, -1000.f};
    lumen::Vec2 restPosition;
    std::vector<ObjectSprite*> dropTargets;
    float baseScale = 1.f;
    bool isMovingToBox = false;
    lumen::Vec2 dragStartPoint;
    lumen::Vec2 dragPoint;
    lumen::Rect itemBoxRect;
    bool isUncovered = false;
    float keyAge = 7.f;

protected:
    ItemSprite() = default;
    ~ItemSprite() override;

private:
    bool initWithKind(int room, GItemType type, bool touchable, bool multiTouch,
                      std::vector<ObjectSprite*> dropTargets);
    GameScene* getGameScene() const;
    lumen::Vec2 touchPoint(const lumen::Touch* touch) const;

    // Began rules by kind (the touch is claimed whatever they do).
    void keyTapped(int stage, const lumen::Vec2& p);
    void panelTapped(int stage);
    void cabinetItemTapped();
    void blockTapped(int stage);
    void roomItemTapped(int stage);

    // Ended rules.
    void endInItemBox(int stage, const lumen::Vec2& p);
    void dropOnTarget(int stage, ObjectSprite* target);
    void dropKey(int stage, ObjectSprite* target);
    void dropBlock(int stage);
    void endStage5Key(const lumen::Vec2& p);
    void endWornKey(int stage, const lumen::Vec2& p);
    lumen::Rect targetHitRect(const ObjectSprite* target) const;

    void slideHome();
    void showStageComment(const std::string& text);
    void useOnTarget(ObjectSprite* target);
    void openItemPopUp();
    void removeFromStageList();
};
