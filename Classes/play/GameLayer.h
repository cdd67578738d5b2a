#pragma once
#include <string>

#include "Node.h"
#include "Types.h"
#include "play/TouchDelegate.h"

class GameScene;
class GameStage;
class InputLayer;

// The stage host inside the play scene: creates the stage of the current stage number and
// carries the end of the play to the scene.
class GameLayer : public lumen::Node, public TouchDelegate {
public:
    static GameLayer* create();
    bool init() override;
    const char* getClassName() const override { return "GameLayer"; }
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    // Creates, keeps and adds (tag 1, drawing order 1) the stage for the number; none
    // outside 1..10.
    void initGameStage(int stageNumber);
    GameStage* getStage() const { return stageHost; }
    // The parent when it is the play scene, else null.
    GameScene* getGameScene() const;
    void gameStart();
    void gameEnd(bool cleared, std::string text);
    InputLayer* getInputLayer() const;

    void nodeRemoveFromParentAndCleanup(lumen::Node* node);
    void showDebugView(const lumen::Rect& rect, const lumen::Color4B& color, int tag);
    void showDebugView(const lumen::Rect& rect, uint8_t r, uint8_t g, uint8_t b, uint8_t a,
                       int tag);

    void changeTouchStatus(InputLayer::TouchStatus status) override;
    void changeTouchMoved(lumen::Vec2 delta) override;
    void touchBegan(lumen::Vec2 position) override;
    void touchMoved(lumen::Vec2 position) override;
    void touchEnded(lumen::Vec2 position) override;

protected:
    GameLayer() = default;

private:
    static GameStage* createStage(int stageNumber);
    GameStage* stageHost = nullptr;
};
