#pragma once

// Receives the buttons of the pause overlay.
class PauseDelegate {
public:
    PauseDelegate() = default;

    virtual void restartTouched() {}
    virtual void titleTouched() {}
    virtual void moreAppsTouched() {}
    virtual void playTouched() {}

protected:
    // Never deleted through this interface.
    ~PauseDelegate() = default;
};
