/*
 * Builds a new shader program on each call and hands it to the sprite once it is linked and its
 * uniforms are looked up.
 */
#include "core/ShaderFunction.h"

#include "ShaderProgram.h"
#include "Sprite.h"

void ShaderFunction::graySprite(lumen::Sprite* sprite) {
    if (!sprite) return;
    using lumen::ShaderProgram;
    ShaderProgram* program = ShaderProgram::createWithFilenames("gray.vsh", "gray.fsh");
    if (!program) return;
    // In OpenGL an attribute binding takes effect at the next link, so all three come before link.
    // Uniform locations exist only in a linked program, so updateUniforms follows it.
    program->bindAttribLocation(ShaderProgram::kAttributeNamePosition,
                                ShaderProgram::kVertexAttribPosition);
    program->bindAttribLocation(ShaderProgram::kAttributeNameColor,
                                ShaderProgram::kVertexAttribColor);
    program->bindAttribLocation(ShaderProgram::kAttributeNameTexCoord,
                                ShaderProgram::kVertexAttribTexCoord);
    program->link();
    program->updateUniforms();
    sprite->setShaderProgram(program);
}
