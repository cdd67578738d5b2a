#pragma once

namespace lumen {
class Sprite;
}

class ShaderFunction {
public:
    // Gives the sprite the grey program ("gray.vsh", "gray.fsh"); a null sprite or missing
    // shader files leave it unchanged.
    static void graySprite(lumen::Sprite* sprite);
};
