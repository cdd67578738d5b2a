#include "SelectLayer.h"

SelectLayer* SelectLayer::create() {
    auto* layer = new SelectLayer();
    return lumen::finishCreate(layer, layer->init());
}

bool SelectLayer::init() {
    return lumen::Scene::init();
}
