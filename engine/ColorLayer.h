#pragma once
#include "Layer.h"

namespace lumen {

// A filled rectangle of one colour and opacity.
class ColorLayer : public Layer {
public:
    static ColorLayer* create();                      // transparent black, window size
    static ColorLayer* create(const Color4B& color);  // window size
    static ColorLayer* create(const Color4B& color, float width, float height);
    bool initWithColor(const Color4B& color, float width, float height);
    const char* getClassName() const override { return "ColorLayer"; }
    void draw(Painter& painter, const Transform& world, uint8_t opacity) const override;

protected:
    ColorLayer();
};

}  // namespace lumen
