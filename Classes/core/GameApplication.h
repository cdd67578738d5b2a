#pragma once
#include "Application.h"

// The one application object: the launch sequence and the background and foreground handling.
class GameApplication : private lumen::Application {
public:
    GameApplication() = default;
    ~GameApplication() override = default;

    bool onLaunched() override;
    void onEnteredBackground() override;
    void onEnteringForeground() override;
};
