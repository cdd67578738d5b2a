#pragma once
#include <functional>
#include <vector>

#include "Menu.h"
#include "RefCounted.h"
#include "Retained.h"
#include "Sprite.h"
#include "core/ModalLayer.h"

// The help sheet: a veil, a panel with the help picture and a close button. It pauses the
// director while shown and swallows every touch beneath it.
class HelpLayer : public ModalLayer {
public:
    static HelpLayer* create(const std::function<void()>& onClose);
    bool init(const std::function<void()>& onClose);
    bool init() override;
    const char* getClassName() const override { return "HelpLayer"; }
    void onEnter() override;
    void onEntryFinished() override;
    void onExit() override;

    void moveRight(lumen::RefCounted* sender);
    void moveLeft(lumen::RefCounted* sender);
    void moveByNavigation(lumen::RefCounted* sender);
    void closeHelp(lumen::RefCounted* sender);
    void moveHelpTo(int page);

    int getCurrentPage() const { return currentPage; }
    int getPageCount() const { return pageCount; }

    // Tag of the close-button menu.
    static constexpr int kCloseMenuTag = 3;

protected:
    HelpLayer() = default;
    ~HelpLayer() override;

private:
    void helpClosed();

    std::function<void()> onClose;
    int currentPage = 0;
    int pageCount = 0;
    float moveDuration = 0.5f;
    bool isShowPoint = false;
    bool isShowArrow = false;
    std::vector<lumen::Retained<lumen::Sprite>> helpPages;
    lumen::Sprite* pointMarker = nullptr;
    lumen::Menu* pointMenu = nullptr;
};
