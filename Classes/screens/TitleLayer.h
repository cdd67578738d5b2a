#pragma once
#include <string>

#include "ColorLayer.h"
#include "Event.h"
#include "Label.h"
#include "Menu.h"
#include "MenuItem.h"
#include "RefCounted.h"
#include "Scene.h"
#include "Types.h"
#include "play/GameMode.h"

// The title screen (a scene): the door to stage select, the previous version's page, the
// tenth panel once the nine are held, and the first-launch intro.
class TitleLayer : public lumen::Scene {
public:
    static constexpr int kBackgroundTag = 1;
    static constexpr int kLogoTag = 7;
    static constexpr int kDoorMenuTag = 8;      // on the background
    static constexpr int kPrevVerMenuTag = 10;  // on the background
    static constexpr int kStartSignTag = 11;    // on the background
    static constexpr int kButtonItemTag = 15;   // the door and the previous-version button
    static constexpr int kBestLabelTag = 24;
    static constexpr int kPanel10MenuTag = 25;
    static constexpr int kPopUpDimTag = 26;
    static constexpr int kPopUpBackTag = 27;
    static constexpr int kPopUpCaptionTag = 28;    // on the pop-up background
    static constexpr int kPopUpPanelTag = 29;      // on the pop-up background
    static constexpr int kPopUpCloseMenuTag = 30;  // on the pop-up background
    static constexpr int kHelpTag = 31;
    static constexpr int kIntroCurtainTag = 32;
    static constexpr int kIntroLastTag = 39;
    // Seconds from the first run to the end of the intro.
    static constexpr float kIntroDuration = 9.4f;

    static TitleLayer* create();
    // The title screen as the scene to run.
    static lumen::Scene* scene();
    bool init() override;
    const char* getClassName() const override { return "TitleLayer"; }

    void onEnter() override;
    void onEntryFinished() override;
    void onExit() override;

    void setNewBadge();
    void startTouched(lumen::RefCounted* sender);
    void gameStart(GameMode mode);
    void prevVerTouched(lumen::RefCounted* sender);
    void showItemPopUp(bool show);
    void tweetWithPermission(bool granted);
    void afterCaptured(bool succeeded, const std::string& path);
    void tweet(const std::string& path);
    void setSwallowForLayer(lumen::ColorLayer* layer, bool on);
    void initGameIntro();

    // Unreached by any control.
    lumen::Label* getBestLabel() const;
    void setTitleMenusEnabled(bool enabled);
    void helpTouched(lumen::RefCounted* sender);
    void soundTouched(lumen::RefCounted* sender);
    void twitterTouched(lumen::RefCounted* sender);
    void resetTouched(lumen::RefCounted* sender);
    // The "Reset" text button calling resetTouched; the layout makes it and never places it.
    lumen::MenuItem* makeResetButton();
    // No key listener is registered.
    void onKeyPressed(int keyCode, lumen::Event* event);
    void onKeyReleased(int keyCode, lumen::Event* event);

    bool getIsIntroPlaying() const { return isIntroPlaying; }
    lumen::Menu* getPanel10Menu() const { return panel10Menu; }

protected:
    TitleLayer() = default;

private:
    void storeFirstLaunch();
    void initPortraitLayout();
    void initLandscapeLayout() {}
    void buildPanelPopUp();
    void introEnded();
    void onEnterStorageResult(lumen::CustomEvent* event);
    void onEnterMicResult(lumen::CustomEvent* event);

    bool isPortrait = true;
    lumen::Size winSize;
    bool isIntroPlaying = false;
    lumen::Menu* panel10Menu = nullptr;
};
