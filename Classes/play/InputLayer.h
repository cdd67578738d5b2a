#pragma once
#include <vector>

#include "Event.h"
#include "Layer.h"
#include "Node.h"
#include "Touch.h"
#include "Types.h"

class GameScene;
class TouchDelegate;

// One finger's bookkeeping marker: its position and colour; it draws nothing.
class TouchPoint : public lumen::Node {
public:
    static TouchPoint* touchPointWithParent(lumen::Node* parent);
    const char* getClassName() const override { return "TouchPoint"; }

    virtual const lumen::Vec2& getTouchPos() const { return touchPos; }
    virtual void setTouchPos(const lumen::Vec2& pos) { touchPos = pos; }
    virtual const lumen::Color3B& getTouchColor() const { return touchColor; }
    virtual void setTouchColor(const lumen::Color3B& color) { touchColor = color; }

protected:
    TouchPoint() = default;

private:
    lumen::Vec2 touchPos;
    lumen::Color3B touchColor;
};

// Full-screen input layer: turns raw touches into halves, movements and began/moved/ended
// reports for a TouchDelegate. Its first tap before the game runs starts the game.
class InputLayer : public lumen::Layer {
public:
    enum class TouchStatus : int {
        None = 1,
        Left = 2,
        Right = 4,
    };

    static InputLayer* create();
    bool init() override;
    const char* getClassName() const override { return "InputLayer"; }

    TouchStatus getTouchStatus() const { return touchStatus; }
    virtual TouchDelegate* getTouchDelegate() const { return touchDelegate; }
    virtual void setTouchDelegate(TouchDelegate* delegate) { touchDelegate = delegate; }

    GameScene* getGameScene() const;
    bool isInGame() const;
    void setTouchStatus(const lumen::Vec2& position, bool touching);
    void setTouchMoved(const lumen::Vec2& position);

    // One-by-one delivery (the layer's own listener).
    bool onTouchBegan(lumen::Touch* touch, lumen::Event* event);
    void onTouchMoved(lumen::Touch* touch, lumen::Event* event);
    void onTouchEnded(lumen::Touch* touch, lumen::Event* event);

    // All-at-once delivery; no listener of this layer feeds them.
    void onTouchesBegan(const std::vector<lumen::Touch*>& touches, lumen::Event* event);
    void onTouchesMoved(const std::vector<lumen::Touch*>& touches, lumen::Event* event);
    void onTouchesEnded(const std::vector<lumen::Touch*>& touches, lumen::Event* event);
    void onTouchesCancelled(const std::vector<lumen::Touch*>& touches, lumen::Event* event);

    // Markers of the touches held in the all-at-once route (tests look at them).
    static size_t getActiveMarkerCount();
    static TouchPoint* getMarker(int touchId);

protected:
    InputLayer();
    ~InputLayer() override;

private:
    void tryStartGame();
    void removeMarker(int touchId, lumen::Vec2* positionIfCurrent, int currentId);

    bool isStarted = false;
    TouchStatus touchStatus = TouchStatus::None;
    lumen::Vec2 lastTouchPos;
    // A real touch may lie at (0, 0), so "no previous position" is its own flag.
    bool hasLastTouchPos = false;
    TouchDelegate* touchDelegate = nullptr;
};
