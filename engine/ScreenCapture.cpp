#include "ScreenCapture.h"

#include "Director.h"

namespace lumen {

// Headless without a renderer: the capture fails, reported after the next frame as on a device.
void captureScreen(const std::function<void(bool succeeded, const std::string& path)>& done,
                   const std::string&) {
    if (!done) return;
    Director* director = Director::getInstance();
    director->runOnGameThread(
        [director, done] { director->runOnGameThread([done] { done(false, ""); }); });
}

bool renderSceneToPng(const std::string&) { return false; }

}  // namespace lumen
