#pragma once

namespace lumen {

// The application object the platform creates once; the host or the platform calls its three
// callbacks.
class Application {
public:
    static Application* getInstance();
    virtual ~Application();
    virtual bool onLaunched() = 0;
    virtual void onEnteredBackground() = 0;
    virtual void onEnteringForeground() = 0;

protected:
    Application();
};

// Defined by the game's start hook (jni/): creates the one application object.
void createApplication();

}  // namespace lumen
