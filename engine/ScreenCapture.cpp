#include "ScreenCapture.h"

#include "Director.h"
#include "FileUtils.h"
#include "RasterPainter.h"
#include "Scene.h"
#include "View.h"

namespace lumen {

namespace {

std::string capturePath(const std::string& fileName) {
    if (fileName.find('/') != std::string::npos) return fileName;
    return FileUtils::getInstance()->getWritablePath() + fileName;
}

}  // namespace

bool renderSceneToPng(const std::string& fullPath) {
    Director* director = Director::getInstance();
    const View* view = director->getView();
    const Scene* scene = director->getRunningScene();
    if (!view || !scene || fullPath.empty()) return false;
    const Size frame = view->getFrameSize();
    RasterPainter painter(static_cast<int>(frame.width), static_cast<int>(frame.height),
                          view->getScaleX());
    painter.paint(*scene);
    return painter.writePng(fullPath);
}

// As on a device, the picture is taken when the next frame is drawn and the callback follows it
// on the game thread.
void captureScreen(const std::function<void(bool succeeded, const std::string& path)>& done,
                   const std::string& fileName) {
    Director::getInstance()->runOnGameThread([done, fileName] {
        const std::string path = capturePath(fileName);
        const bool written = renderSceneToPng(path);
        if (done) done(written, written ? path : std::string());
    });
}

}  // namespace lumen
