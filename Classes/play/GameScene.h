#pragma once
#include <array>
#include <string>

#include "ColorLayer.h"
#include "Event.h"
#include "Label.h"
#include "Menu.h"
#include "Node.h"
#include "RefCounted.h"
#include "Scene.h"
#include "Sprite.h"
#include "play/GameMode.h"
#include "play/PauseDelegate.h"

class GameLayer;
class InputLayer;
class MenuItemSpriteFrame;

// The play scene: the stage frame and title, the top menu with its hint and menu pop-ups, the
// stage host, the end of a stage with the unlock rule, and the flags stages and objects read.
class GameScene : public lumen::Scene, public PauseDelegate {
public:
    // Child tags.
    static constexpr int kBackgroundTag = 1;
    static constexpr int kGameLayerTag = 2;
    static constexpr int kStageFrameTag = 5;
    static constexpr int kStageTitleTag = 6;
    static constexpr int kTopMenuTag = 9;
    static constexpr int kScoreLabelTag = 15;
    static constexpr int kMenuPopUpFirstTag = 16;  // dimmer
    static constexpr int kMenuPopUpLastTag = 21;
    static constexpr int kFirstHintFirstTag = 22;  // colour layer
    static constexpr int kFirstHintLastTag = 26;
    static constexpr int kHintListFirstTag = 27;  // colour layer
    static constexpr int kHintListLastTag = 40;
    static constexpr int kHintContentTag = 39;
    static constexpr int kVideoFirstTag = 41;  // colour layer
    static constexpr int kVideoLastTag = 45;
    static constexpr int kPauseMenuTag = 46;
    static constexpr int kStartDimmerTag = 47;
    static constexpr int kStartSignTag = 200;
    static constexpr int kStartHelpTag = 302;
    static constexpr int kPauseLayerTag = 303;
    // The one pending "pause behind a pop-up" action of the scene.
    static constexpr int kPendingPauseTag = 0x504155;

    static GameScene* sceneWithGameMode(GameMode mode);
    static GameScene* createWithGameMode(GameMode mode);
    bool initWithGameMode(GameMode mode);
    const char* getClassName() const override { return "GameScene"; }

    void onEnter() override;
    void onExitStarted() override;
    void onExit() override;
    void update(float dt) override;
    void clockUpdate(float dt);

    GameLayer* getGameLayer() const;
    void gameStart();
    // Ends the play once; later calls are ignored.
    void gameEnd(bool cleared, std::string text);
    void gameClear();

    // --- accessors ------------------------------------------------------------------------------
    virtual GameMode getGameMode() const { return gameMode; }
    virtual bool getisClear() const { return isClear; }
    virtual std::string getexContent() const { return exContent; }
    void restartTouched() override;
    void titleTouched() override;
    void moreAppsTouched() override;
    virtual long long getScore() const { return score; }
    virtual void setScore(long long value) { score = value; }
    virtual bool getIsGameStart() const { return isGameStart; }
    virtual void setIsGameStart(bool value) { isGameStart = value; }
    virtual bool getIsGameOver() const { return isGameOver; }
    virtual void setIsGameOver(bool value) { isGameOver = value; }
    virtual bool getisGameOverTMP() const { return isGameOverTMP; }
    virtual void setisGameOverTMP(bool value) { isGameOverTMP = value; }
    virtual bool getisShowComment() const { return isShowComment; }
    virtual void setisShowComment(bool value) { isShowComment = value; }

    // --- menu pop-up and sharing ----------------------------------------------------------------
    void menuTouched(lumen::RefCounted* sender);
    void showPopUp(bool visible);
    void closePopUp(lumen::RefCounted* sender);
    void resetGame(lumen::RefCounted* sender);
    void goToStageSelect(lumen::RefCounted* sender);
    void helpTouched(lumen::RefCounted* sender);
    void twitterTouched(lumen::RefCounted* sender);
    void tweetWithPermission(bool permitted);
    void afterCaptured(bool succeeded, const std::string& path);
    void tweet(const std::string& path);

    // --- hints ----------------------------------------------------------------------------------
    void hintTouched(lumen::RefCounted* sender);
    void showFirstHintPopUp(bool show);
    void closeFirstHintPopUp(lumen::RefCounted* sender);
    void showSecondHintPopUp(bool show);
    void closeSecondHintPopUp(lumen::RefCounted* sender);
    void showThirdHintPopUp(bool show);
    void closeThirdHintPopUp(lumen::RefCounted* sender);
    void yesTouchedThirdHintPopUp(lumen::RefCounted* sender);
    void hintStepTouched(lumen::RefCounted* sender);
    void updateHintState();
    void setHintContent(lumen::Label* label, const std::string& text);
    bool showVideoAd();
    void rewardVideoComplete(lumen::CustomEvent* event);
    void setSwallowForLayer(lumen::ColorLayer* layer, bool swallow);
    int getSelectedHint() const { return selectedHint; }
    // A pop-up's pause is waiting for its 0.1 s.
    bool isPausePending() const;

    // --- score bookkeeping ----------------------------------------------------------------------
    void addScore(long long points);
    void updateScore(long long value);
    lumen::Label* getScoreLabel() const;
    lumen::Node* getPauseMenu() const;
    InputLayer* getInputLayer() const;
    void gameTapStart();
    void nodeRemoveFromParent(lumen::Node* node);
    static long long getBestPoint(GameMode mode, int stage);
    static void setBestPoint(GameMode mode, int stage, long long score);
    void takeScreenCapture();

    // --- pause overlay --------------------------------------------------------------------------
    void pauseGame(bool isLoading);
    void pauseTouched(lumen::RefCounted* sender);

    // The top-bar menu (hint and menu buttons); stages disable it under their item pop-up.
    lumen::Menu* topMenu = nullptr;
    // Written and read by stage 7 only.
    bool isItemPopUpOpen = false;

protected:
    GameScene() = default;
    ~GameScene() override = default;

private:
    void buildHud();
    void buildMenuPopUp();
    void buildFirstHintPopUp();
    void buildHintListPopUp();
    void buildVideoPopUp();
    void setTagRangeVisible(int firstTag, int lastTag, bool visible);
    lumen::ColorLayer* colorLayerByTag(int tag) const;
    // Pauses the effects and the director 0.1 s from now, unless cancelled first.
    void schedulePendingPause();
    void cancelPendingPause();
    // Pauses the effects and the director; the music plays on.
    static void pauseBehindPopUp();
    void leaveScene();
    void showNativeAdAgainIfNeeded();
    void applyUnlockRule(int currentStage, bool cleared);

    GameMode gameMode = GameMode::Normal;
    bool isClear = false;
    std::string exContent;
    long long score = 0;
    bool isGameStart = false;
    bool isGameOver = false;
    bool isGameOverTMP = false;
    bool isShowComment = false;

    std::array<lumen::Sprite*, 3> hintIcons{};
    std::array<MenuItemSpriteFrame*, 3> hintButtons{};
    std::array<lumen::Label*, 3> hintLabels{};
    lumen::Label* hintContentLabel = nullptr;
    int selectedHint = 0;
};
