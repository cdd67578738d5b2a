#include "TitleLayer.h"

TitleLayer* TitleLayer::create() {
    auto* layer = new TitleLayer();
    return lumen::finishCreate(layer, layer->init());
}

lumen::Scene* TitleLayer::scene() { return create(); }

bool TitleLayer::init() { return lumen::Scene::init(); }
