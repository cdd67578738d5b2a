/*
 * Declares a modal pop-up that is built around either a delegate or a plain callback, with one
 * create and one init for each form. The touch handlers share the sender signature of menu
 * callbacks, while the meter methods serve the loading variant. Children are told apart by the
 * tags below.
 */
#pragma once
#include <functional>

#include "Menu.h"
#include "RefCounted.h"
#include "core/ModalLayer.h"

class MeterSprite;
class PauseDelegate;

// The pause pop-up: back to the game or to the title; in its loading variant a meter fills
// over 4 to 5 s and then enables a start button.
class PauseLayer : public ModalLayer {
public:
    static PauseLayer* create(PauseDelegate* delegate, bool isLoading);
    static PauseLayer* create(const std::function<void()>& onPlay, bool isLoading);
    bool init(PauseDelegate* delegate, bool isLoading);
    bool init(const std::function<void()>& onPlay, bool isLoading);
    const char* getClassName() const override { return "PauseLayer"; }

    PauseDelegate* getDelegate() const { return delegate; }
    lumen::Menu* getMenu() const;

    void restartTouched(lumen::RefCounted* sender);
    void titleTouched(lumen::RefCounted* sender);
    void moreAppsTouched(lumen::RefCounted* sender);
    void playTouched(lumen::RefCounted* sender);

    void startMeterAnim();
    void meterUpdate(float dt);
    void prepareDone();

    // Tags must stay distinct, since a lookup by tag could otherwise return a different child.
    static constexpr int kDimmerTag = 1;
    static constexpr int kFrameTag = 2;
    static constexpr int kPauseMenuTag = 7;
    static constexpr int kStartMenuTag = 9;
    static constexpr int kStartButtonTag = 10;
    static constexpr int kMeterTag = 11;
    static constexpr int kCaptionTag = 12;
    static constexpr int kMeterDriverTag = 13;

protected:
    PauseLayer();
    ~PauseLayer() override;

private:
    std::function<void()> onPlay;
    // A bare pointer, which does not by itself keep the delegate alive; null until one is set.
    PauseDelegate* delegate = nullptr;
};
