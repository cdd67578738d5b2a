#pragma once
#include <vector>

#include "ColorLayer.h"
#include "Event.h"
#include "Layer.h"
#include "Touch.h"

class GameLayer;

// Base of every stage: the input-enabled flag the room objects test, the way up to the host,
// the touch barrier of pop-ups and the found-panel test.
class GameStage : public lumen::Layer {
public:
    bool init() override;
    const char* getClassName() const override { return "GameStage"; }

    virtual bool onTouchBegan(lumen::Touch* touch, lumen::Event* event);
    virtual void onTouchMoved(lumen::Touch* touch, lumen::Event* event);
    virtual void onTouchEnded(lumen::Touch* touch, lumen::Event* event);
    virtual void onTouchesBegan(const std::vector<lumen::Touch*>& touches, lumen::Event* event);
    virtual void onTouchesMoved(const std::vector<lumen::Touch*>& touches, lumen::Event* event);
    virtual void onTouchesEnded(const std::vector<lumen::Touch*>& touches, lumen::Event* event);

    virtual bool getisTouchedStart() const { return isTouchedStart; }
    virtual void setisTouchedStart(bool value) { isTouchedStart = value; }
    virtual int getstage() const { return stage; }
    virtual void setstage(int value) { stage = value; }
    virtual void gameStart() {}
    virtual void retryStage() {}

    // Adds (true) or removes (false) a swallowing touch barrier on a pop-up's colour layer.
    void setSwallowForLayer(lumen::ColorLayer* layer, bool swallow);
    // The hosting stage layer (the parent).
    GameLayer* getGameLayer() const;
    // Whether the current stage's hidden panel has been found.
    bool checkPanelExists() const;

    void callClearLayer() {}
    void reportGameCenter(int) {}
    void callGameClearLayer() {}
    void nextStage() {}
    void changeStageWithNumber(int) {}

    bool isTouchedStart = false;
    int stage = 0;
    bool isConstructed = false;
    bool inputEnabled = false;

protected:
    GameStage();
    ~GameStage() override;
};
