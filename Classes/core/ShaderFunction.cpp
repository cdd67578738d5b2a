#include "ShaderFunction.h"

#include "FileUtils.h"
#include "ShaderCache.h"
#include "Sprite.h"

void ShaderFunction::graySprite(lumen::Sprite* sprite) {
    if (!sprite) return;
    const lumen::FileUtils* files = lumen::FileUtils::getInstance();
    const std::string vertex = files->getStringFromFile("gray.vsh");
    const std::string fragment = files->getStringFromFile("gray.fsh");
    if (vertex.empty() || fragment.empty()) return;
    lumen::ShaderProgram* program = lumen::ShaderProgram::create(vertex, fragment);
    if (!program) return;
    sprite->setShaderProgram(program);
}
