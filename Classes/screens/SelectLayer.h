#pragma once
#include <vector>

#include "ColorLayer.h"
#include "Layer.h"
#include "MenuItem.h"
#include "RefCounted.h"
#include "Retained.h"
#include "Scene.h"
#include "Sprite.h"
#include "Types.h"

class MenuItemSpriteFrame;

// The stage-select screen (a scene): the grid of the ten stages by stored state, the sound
// switch, help, the door back to the title and the loading overlay into a stage.
class SelectLayer : public lumen::Scene {
public:
    static constexpr int kBackgroundTag = 2;
    static constexpr int kStageFrameTag = 5;
    static constexpr int kCaptionTag = 6;
    static constexpr int kSoundItemTag = 7;
    static constexpr int kHelpItemTag = 8;
    static constexpr int kDoorItemTag = 8;
    static constexpr int kHeaderMenuTag = 11;
    static constexpr int kDoorMenuTag = 12;     // on the background
    static constexpr int kDoorCaptionTag = 13;  // on the background
    static constexpr int kGridMenuTag = 14;
    static constexpr int kLoadingFirstTag = 16;  // the veil; 16 to 21
    static constexpr int kHelpZ = 100;
    static constexpr int kGridSize = 12;
    // Seconds the taken key takes to reach the lower left.
    static constexpr float kKeyFlight = 0.5f;

    static SelectLayer* create();
    bool init() override;
    const char* getClassName() const override { return "SelectLayer"; }
    void onEnter() override;

    void initMainSelect();
    void titleTouched(lumen::RefCounted* sender);
    void helpTouched(lumen::RefCounted* sender);
    // Closes the key-item pop-up: the key flies from the centre to the lower left and is taken.
    void closeItemTouched(lumen::RefCounted* sender);
    void soundTouched(lumen::RefCounted* sender);
    void stageItemTouched(lumen::RefCounted* sender);
    void showLoading(bool show);
    void playLoadingAnim();
    void gotoGameScene(lumen::RefCounted* sender);
    void setSwallowForLayer(lumen::ColorLayer* layer, bool on);

    const std::vector<lumen::Retained<lumen::MenuItem>>& getStageItems() const {
        return stageItems;
    }
    const std::vector<lumen::Sprite*>& getGaugeSegments() const { return gaugeSegments; }
    MenuItemSpriteFrame* getNextButton() const { return nextButton; }
    lumen::Sprite* getLoadingIcon() const { return loadingIcon; }
    lumen::Layer* getKeyPopup() const { return keyPopup; }

protected:
    SelectLayer() = default;
    ~SelectLayer() override;

private:
    void buildHeader();
    void buildGrid();
    void showKeyPopup();

    lumen::Size winSize;
    std::vector<lumen::Retained<lumen::MenuItem>> stageItems;
    std::vector<lumen::Sprite*> gaugeSegments;
    MenuItemSpriteFrame* nextButton = nullptr;
    lumen::Sprite* loadingIcon = nullptr;
    lumen::Layer* keyPopup = nullptr;
};
