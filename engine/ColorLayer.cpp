/*
 * Builds a layer from a colour and a size and paints it as one quad. The colour is split on the
 * way in, with alpha becoming the node's opacity, and joined again when drawn.
 */
#include "ColorLayer.h"

#include "Director.h"
#include "Painter.h"

namespace lumen {

ColorLayer::ColorLayer() = default;

ColorLayer* ColorLayer::create() { return create(Color4B(0, 0, 0, 0)); }

ColorLayer* ColorLayer::create(const Color4B& color) {
    // The window size is read once, here; without a view it is zero and so is the layer.
    const Size win = Director::getInstance()->getWinSize();
    return create(color, win.width, win.height);
}

ColorLayer* ColorLayer::create(const Color4B& color, float width, float height) {
    ColorLayer* layer = new ColorLayer();
    return finishCreate(layer, layer->initWithColor(color, width, height));
}

bool ColorLayer::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    setContentSize(Size(width, height));
    return true;
}

void ColorLayer::draw(Painter& painter, const Transform& world, uint8_t opacity) const {
    const Size& size = getContentSize();
    // Corners go round the edge in order, each transformed by itself, so a rotated layer keeps its
    // shape.
    const Vec2 corners[4] = {world.apply(Vec2(0.f, 0.f)), world.apply(Vec2(size.width, 0.f)),
                             world.apply(Vec2(size.width, size.height)),
                             world.apply(Vec2(0.f, size.height))};
    const Color3B color = getDisplayedColor();
    // The alpha is the opacity passed in by the caller, not the layer's own value.
    painter.fillQuad(corners, Color4B(color.r, color.g, color.b, opacity));
}

}  // namespace lumen
