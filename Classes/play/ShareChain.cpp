#include "play/ShareChain.h"

#include <cstdio>

#include "Node.h"
#include "Retained.h"
#include "ScreenCapture.h"
#include "platform/NativeInterface.h"

void ShareChain::capture(lumen::Node* owner,
                         const std::function<void(bool succeeded, const std::string& path)>& done) {
    showIndicator();
    // Held by the pending capture itself: a capture that never answers (the engine torn down
    // first) lets the owner go with it.
    const lumen::Retained<lumen::Node> held(owner);
    lumen::captureScreen(
        [held, done](bool succeeded, const std::string& path) { done(succeeded, path); },
        "result.png");
}

void ShareChain::tweet(const std::string& path) {
    char text[256];
    std::snprintf(text, sizeof text, "%s%s%s", "やばい脱出ゲームはじめてしまった...",
                  "#モロウベイン", "\n");
    if (path.empty()) {
        launchTwitterWithMessage(text);
    } else {
        launchTwitterWithImage(text, path.c_str());
    }
}
