/*
 * Builds a window-sized root node: create allocates it, init sets it up, and finishCreate
 * autoreleases it or deletes it on failure.
 */
#include "Scene.h"

#include "Director.h"

namespace lumen {

Scene::Scene() = default;

Scene* Scene::create() {
    Scene* scene = new Scene();
    return finishCreate(scene, scene->init());
}

bool Scene::init() {
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace lumen
