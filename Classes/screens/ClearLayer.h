/*
 * Declares the result screen with its child tags, button handlers and the state they share.
 * sceneWithResult wraps createWithResult, which runs initWithResult; that stores the result before
 * any child is built. The engine then drives onEnter, onEntryFinished and onExit, and further
 * control comes from menu callbacks and custom events. Child pointers are kept so that later
 * steps, such as the loading animation, can reach what the layout created.
 */
#pragma once
#include <array>
#include <string>
#include <vector>

#include "ColorLayer.h"
#include "Event.h"
#include "Label.h"
#include "Node.h"
#include "RefCounted.h"
#include "Scene.h"
#include "Sprite.h"
#include "Types.h"
#include "play/GameMode.h"

class MenuItemSpriteFrame;

// The result screen (a plain node, the only child of its scene): clear or game-over banner,
// replay, stage select, the next stage through the loading overlay, the hints after a game
// over, the door that shares the result (and on stage 10's game over is the true exit), and
// the ending after stage 10 is cleared.
class ClearLayer : public lumen::Node {
public:
    // The layout passes these tags as drawing order too, so a higher number is drawn in front
    // among siblings.
    static constexpr int kBackgroundTag = 2;
    static constexpr int kStageFrameTag = 3;
    static constexpr int kStageNumberTag = 4;
    static constexpr int kBannerTag = 5;
    static constexpr int kExplanationTag = 6;
    // Found through the background rather than this layer, and ordered only against the
    // background's other children.
    static constexpr int kDoorMenuTag = 18;    // on the background
    static constexpr int kShareBadgeTag = 19;  // on the background
    static constexpr int kBottomMenuTag = 20;
    static constexpr int kDoorItemTag = 22;
    // First and last tags bound a block of numbers, and the blocks do not overlap. A new child
    // needs a free number, or it falls into a neighbour's range.
    static constexpr int kFirstHintFirstTag = 23;
    static constexpr int kFirstHintLastTag = 27;
    static constexpr int kHintListFirstTag = 28;
    static constexpr int kHintListLastTag = 41;
    // Lies inside the hint list's own range of 28 to 41.
    static constexpr int kHintContentTag = 40;
    static constexpr int kVideoFirstTag = 42;
    static constexpr int kVideoLastTag = 46;
    static constexpr int kLoadingFirstTag = 47;  // the veil; 47 to 52
    static constexpr int kEndingFirstTag = 54;
    static constexpr int kEndingCaptionTag = 61;
    // Above the highest tag, 61, so the opening mark is drawn over children whose order is their
    // tag.
    static constexpr int kMarkZ = 100;
    // Seconds from entering to the end of the ending.
    static constexpr float kEndingDuration = 13.7f;
    static constexpr const char* kTrueExitText = "本当のドアはゲームオーバー画面のドアでした";

    // A plain scene holding the result layer (tag 1, drawing order 1).
    static lumen::Scene* sceneWithResult(bool cleared, std::string text);
    // The way to build the layer, as the constructor is protected: it creates and initialises in
    // one step.
    static ClearLayer* createWithResult(bool cleared, std::string text);
    // Returns false only if the base node fails; missing art is skipped and the rest of the screen
    // is still built.
    bool initWithResult(bool cleared, std::string text);
    void initPortraitLayout();
    const char* getClassName() const override { return "ClearLayer"; }

    void onEnter() override;
    void onEntryFinished() override;
    void onExit() override;

    // Whether a clear of the stage offers Next, with that many stages cleared in all.
    static bool isNextStageOffered(int clearedCount, int stage);

    void showInterstitialAd();
    void retryTouched(lumen::RefCounted* sender);
    void stageTouched(lumen::RefCounted* sender);
    // Raises the current stage and shows the overlay; the scene changes later, in goToNextStage.
    void nextTouched(lumen::RefCounted* sender);
    void twitterTouched(lumen::RefCounted* sender);
    // True also reports the loading scene and starts the animation; false just hides the overlay.
    void showLoading(bool show);
    void playLoadingAnim();
    void goToNextStage(lumen::RefCounted* sender);
    void setSwallowForLayer(lumen::ColorLayer* layer, bool on);
    // Chooses the picture's path or an empty one, and tweet then decides between image and text by
    // that path.
    void tweetWithPermission(bool granted);
    void tweet(const std::string& path);

    // --- hints (after a game over) --------------------------------------------------------------
    void hintTouched(lumen::RefCounted* sender);
    void showFirstHintPopUp(bool show);
    void showSecondHintPopUp(bool show);
    void showThirdHintPopUp(bool show);
    void closeFirstHintPopUp(lumen::RefCounted* sender);
    void closeSecondHintPopUp(lumen::RefCounted* sender);
    void closeThirdHintPopUp(lumen::RefCounted* sender);
    void yesTouchedThirdHintPopUp(lumen::RefCounted* sender);
    void hintStepTouched(lumen::RefCounted* sender);
    bool showVideoAd();
    void rewardVideoComplete(lumen::CustomEvent* event);
    void updateHintState();
    void setHintContent(lumen::Label* label, const std::string& text);
    int getSelectedHint() const { return selectedHint; }

    // --- the ending (stage 10 cleared) ----------------------------------------------------------
    void initGameEnd();
    void playIntroTextAnim(float elapsed);
    int getIntroTextIndex() const { return introTextIndex; }

    // --- accessors ------------------------------------------------------------------------------
    virtual GameMode getGameMode() const { return gameMode; }
    virtual bool getisClear() const { return isClear; }
    virtual std::string getexContent() const { return exContent; }
    virtual long long getScorePoint() const { return scorePoint; }
    virtual void setScorePoint(long long value) { scorePoint = value; }
    virtual std::string getFilePath() const { return filePath; }
    virtual void setFilePath(std::string path) { filePath = std::move(path); }
    virtual lumen::Label* getScoreTitleLabel() const { return scoreTitleLabel; }
    virtual lumen::Label* getScoreLabel() const { return scoreLabel; }
    virtual lumen::Label* getScorePtLabel() const { return scorePtLabel; }
    virtual lumen::Label* getBestTitleLabel() const { return bestTitleLabel; }
    virtual lumen::Label* getBestLabel() const { return bestLabel; }
    virtual lumen::Label* getBestPtLabel() const { return bestPtLabel; }
    virtual lumen::Node* getNewRecord() const { return newRecord; }

    const std::vector<lumen::Sprite*>& getGaugeSegments() const { return gaugeSegments; }
    MenuItemSpriteFrame* getNextButton() const { return nextButton; }
    lumen::Sprite* getLoadingIcon() const { return loadingIcon; }

protected:
    ClearLayer() = default;

private:
    void addOpeningMark();
    void buildBottomMenu();
    void buildFirstHintPopUp();
    void buildHintListPopUp();
    void buildVideoPopUp();
    void trueExit();
    // Depends on the live current stage as well as the stored result, so code that runs later
    // should keep the answer taken on entry.
    bool isEndingScreen() const;
    void deferredSceneEnter(bool ending);
    void onEnterStorageResult(lumen::CustomEvent* event);

    GameMode gameMode = GameMode::Normal;
    // Set once from the result, before the layout; it selects the banner, the third button, the
    // door's action and the shared text.
    bool isClear = false;
    // Shown under the banner after a clear only.
    std::string exContent;
    long long scorePoint = 0;
    // Empty until setFilePath is called, which makes the share text-only.
    std::string filePath;
    lumen::Label* scoreTitleLabel = nullptr;
    lumen::Label* scoreLabel = nullptr;
    lumen::Label* scorePtLabel = nullptr;
    lumen::Label* bestTitleLabel = nullptr;
    lumen::Label* bestLabel = nullptr;
    lumen::Label* bestPtLabel = nullptr;
    lumen::Node* newRecord = nullptr;
    // Taken from the director at initialisation and used by the builders, so it must be set before
    // them.
    lumen::Size winSize;
    lumen::Vec2 winCenter;
    // The three arrays have one slot per hint and start out null.
    std::array<lumen::Sprite*, 3> hintIcons{};
    std::array<MenuItemSpriteFrame*, 3> hintButtons{};
    std::array<lumen::Label*, 3> hintLabels{};
    lumen::Label* hintContentLabel = nullptr;
    int selectedHint = 0;
    // Plain pointers to the loading overlay's pieces, obtained when the layout builds it; they own
    // nothing.
    std::vector<lumen::Sprite*> gaugeSegments;
    MenuItemSpriteFrame* nextButton = nullptr;
    lumen::Sprite* loadingIcon = nullptr;
    lumen::Label* introTextLabel = nullptr;
    // Set back to 0 by initWithResult before the ending is prepared.
    int introTextIndex = 0;
};
