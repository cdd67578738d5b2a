#include "ShareChain.h"

#include <cstdio>

#include "Lumen.h"
#include "NativeInterface.h"

void ShareChain::capture(lumen::Node* owner,
                         const std::function<void(bool succeeded, const std::string& path)>& done) {
    showIndicator();
    owner->retain();
    lumen::captureScreen(
        [owner, done](bool succeeded, const std::string& path) {
            done(succeeded, path);
            owner->release();
        },
        "result.png");
}

void ShareChain::tweet(const std::string& path) {
    char text[256];
    std::snprintf(text, sizeof text, "%s%s%s", "やばい脱出ゲームはじめてしまった...", "#モロウベイン", "\n");
    if (path.empty()) {
        launchTwitterWithMessage(text);
    } else {
        launchTwitterWithImage(text, path.c_str());
    }
}
