#include "ClearLayer.h"

#include "Scene.h"

ClearLayer* ClearLayer::createWithResult(bool cleared, std::string text) {
    auto* layer = new ClearLayer();
    return lumen::finishCreate(layer, layer->initWithResult(cleared, std::move(text)));
}

lumen::Scene* ClearLayer::sceneWithResult(bool cleared, std::string text) {
    lumen::Scene* scene = lumen::Scene::create();
    if (!scene) return nullptr;
    if (ClearLayer* layer = createWithResult(cleared, std::move(text))) scene->addChild(layer, 1, 1);
    return scene;
}

bool ClearLayer::initWithResult(bool cleared, std::string text) {
    if (!lumen::Node::init()) return false;
    isClear = cleared;
    exContent = std::move(text);
    return true;
}
