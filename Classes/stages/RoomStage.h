#pragma once
// The furniture every stage shares: room layers that slide side by side, the two room arrows,
// the item box at the bottom, the comment box above it and the five-node item pop-up. The ten
// stage classes derive from it, each with its own row of layout values and its own rooms.
#include <functional>
#include <string>
#include <vector>

#include "Types.h"
#include "play/GameStage.h"

namespace lumen {
class ColorLayer;
class Label;
class Layer;
class Menu;
class RefCounted;
class Sprite;
}  // namespace lumen

class GameScene;
class ItemSprite;
class ObjectSprite;
enum class GObjectType : int;

// One stage's row of the skeleton's layout values.
struct RoomStageParams {
    int stageNumber = 1;
    int roomCount = 1;
    int startRoom = 1;
    bool leftArrowShown = false;
    bool rightArrowShown = false;
    int itemFrameTag = 0;
    int commentTag = 0;  // the comment window and its icon
    int commentLabelTag = 0;
    int leftArrowTag = 0;
    int rightArrowTag = 0;
    int itemPopUpTag = 0;  // T: shade T, board T + 1, title T + 2, image T + 3, close T + 4

    // Where the stages' copies of the furniture differ.
    bool commentOffScreen = false;     // the comment box parked wholly outside the screen
    bool marksItemMoving = true;       // isMovingToBox set for the flight into the box
    bool straightensInFlight = false;  // the flight also turns the item back to 0 degrees
    int boxedItemTag = -1;             // drawing order and tag of a boxed item; -1 keeps its own
    bool popUpStoresPanel = true;      // a panel is stored as found when its pop-up opens
    bool popUpSound = true;            // "SE_item_get.mp3" when the pop-up opens
    bool closeRemovesPanel = true;     // false: the close boxes every item, panels too

    // The row of the stage with the number (1 to 10); stage 1's row outside that range.
    static const RoomStageParams& forStage(int stageNumber);
};

class RoomStage : public GameStage {
public:
    bool init() override;

    const RoomStageParams& getParams() const { return params; }

    virtual void leftTouched();
    virtual void rightTouched();
    virtual void addItemToList(ItemSprite* item);
    virtual void showComment(std::string text);
    virtual void hideComment();
    virtual void showItemPopUp(bool show, ItemSprite* item);
    virtual void closeItemTouched(lumen::RefCounted* sender);

    // Centre of item-box slot n for a box frame of the size, in the stage layer's space.
    lumen::Vec2 itemSlotPosition(int n, const lumen::Size& boxFrameSize) const;
    // The play scene above the host, or null while the stage is not hosted.
    GameScene* getGameScene();

    std::vector<lumen::Layer*> rooms;
    lumen::Sprite* itemFrame = nullptr;
    ObjectSprite* commentWindow = nullptr;
    ObjectSprite* door = nullptr;
    lumen::Sprite* commentIcon = nullptr;
    lumen::Label* commentLabel = nullptr;
    lumen::Menu* leftArrowMenu = nullptr;
    lumen::Menu* rightArrowMenu = nullptr;
    int currentRoom = 1;
    lumen::Size winSize;
    std::vector<ItemSprite*> items;
    ItemSprite* popupItem = nullptr;
    float baseScale = 1.f;

protected:
    explicit RoomStage(int stageNumber);

    // The stage's own rooms and objects, built between the comment box and the arrows; false
    // when something could not be created.
    virtual bool buildRooms() = 0;
    // A room layer of window size placed at the point, added with the tag.
    lumen::Layer* addRoom(int tag, const lumen::Vec2& position);
    // Empty rooms one window width apart, the start room at the visible area's bottom-left
    // corner, appended to rooms left to right.
    bool addRoomRow(const std::vector<int>& tags);
    // The room's door at its right edge, its foot 16 x baseScale below the middle, added with
    // the tag and kept in door; false when it could not be created.
    bool addDoor(lumen::Layer* room, GObjectType type, int tag);

    // Stages 3 to 10 make it public.
    virtual void removeItemFromList(ItemSprite* item);

    // Whether an arrow tap may move the rooms: not during a slide, not once the game is over.
    bool canShiftRooms();
    // Slides every room by dx; each room's slide ends in roomShiftDone (dx > 0: a left move).
    void shiftRooms(float dx);
    // One node's slide by dx over the room slide's time; done, when given, runs at its end.
    void startSlide(lumen::Node* node, float dx, std::function<void()> done = nullptr);
    // Ends the running slides at once, as their time running out would: every node at its
    // target, then what each slide runs at its end. A slide started over a running one would
    // leave the rooms out of place, so every move calls it before it reads or moves a room.
    void finishSlides();

    lumen::Node* popUpNode(int offset) const;
    // The time-up pop-up of the timed stages, hidden: a shade, a board and "時間切れ" in the
    // font size, on the tags from firstTag on.
    bool addTimeUpPopUp(int firstTag, float fontSize);

    // The slot point in the space the item flies in (its room's, by the item's room tag).
    virtual lumen::Vec2 slotInItemSpace(const ItemSprite* item, const lumen::Vec2& slot) const;
    // Called as the pop-up opens (true) or starts closing (false) on an item.
    virtual void itemPopUpShown(bool /*show*/) {}
    // An arrow's move is accepted and the arrows are set; the rooms start sliding next.
    virtual void roomShiftStarting(bool /*toLeft*/) {}
    // One room layer's slide has ended (so once per room and move); input is back.
    virtual void roomShiftDone(bool toLeft);
    // A panel's pop-up has closed: its ownership is the stored flag, so the node goes.
    virtual void panelPopUpClosed(ItemSprite* panel);

private:
    bool buildItemFrame();
    bool buildCommentBox();
    bool buildArrows();
    bool buildItemPopUp();
    void setItemPopUpVisible(bool visible);
    void itemPopUpClosed(ItemSprite* item);
    void itemBoxed(ItemSprite* item, const lumen::Vec2& slot);
    void setArrowsEnabled(bool enabled);
    void setTopMenuEnabled(bool enabled);
    void slideEnded(unsigned id);

    struct RunningSlide {
        unsigned id;
        lumen::Node* node;
        lumen::Vec2 target;
        std::function<void()> done;
    };

    RoomStageParams params;
    lumen::ColorLayer* itemPopUpShade = nullptr;
    lumen::Sprite* itemPopUpBoard = nullptr;
    // From the close tap until the item is handed on; further taps are ignored meanwhile.
    bool itemPopUpClosing = false;
    std::vector<RunningSlide> runningSlides;
    unsigned lastSlideId = 0;
};
