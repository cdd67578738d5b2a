#pragma once
#include <string>

#include "Harness.h"
#include "Lumen.h"

namespace coretest {

// A frame of the given size in points (content scale 2.0 after the launch).
inline void addFrame(const std::string& name, float widthPoints, float heightPoints) {
    const float scale = lumen::Director::getInstance()->getContentScaleFactor();
    lumen::SpriteFrameCache::getInstance()->addSpriteFrame(
        lumen::SpriteFrame::create(name, "test_core.png",
                                   lumen::Size(widthPoints * scale, heightPoints * scale)),
        name);
}

// A plain scene of our own replacing the title, so only the nodes a test adds take touches.
inline lumen::Scene* runBareScene(host::Harness& harness) {
    lumen::Scene* scene = lumen::Scene::create();
    lumen::Director::getInstance()->replaceScene(scene);
    harness.step(1);
    return scene;
}

}  // namespace coretest
