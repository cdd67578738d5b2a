/*
 * Stores source text, attribute locations and a linked flag, and logs bind, link and uniform steps
 * as text in call order. createWithFilenames builds through create and then notes the fragment
 * file, which drawsGrey compares once link has succeeded.
 */
#include "ShaderProgram.h"

#include "FileUtils.h"

namespace lumen {

namespace {
const char* const kGreyFragmentFile = "gray.fsh";
}  // namespace

ShaderProgram* ShaderProgram::create(const std::string& vertexSource,
                                     const std::string& fragmentSource) {
    auto* program = new ShaderProgram();
    program->vertex_ = vertexSource;
    program->fragment_ = fragmentSource;
    return finishCreate(program, true);
}

ShaderProgram* ShaderProgram::createWithFilenames(const std::string& vertexFile,
                                                  const std::string& fragmentFile) {
    const FileUtils* files = FileUtils::getInstance();
    const std::string vertex = files->getStringFromFile(vertexFile);
    const std::string fragment = files->getStringFromFile(fragmentFile);
    if (vertex.empty() || fragment.empty()) return nullptr;
    ShaderProgram* program = create(vertex, fragment);
    program->fragmentFile_ = fragmentFile;
    return program;
}

void ShaderProgram::bindAttribLocation(const std::string& name, int location) {
    // Binding a name again overwrites its location here, while the log below gains a second line.
    attributes_[name] = location;
    operations_.push_back("bind " + name + " " + std::to_string(location));
}

bool ShaderProgram::link() {
    linked_ = !vertex_.empty() && !fragment_.empty();
    // Logged even when linking fails, so the log alone does not tell success.
    operations_.push_back("link");
    return linked_;
}

void ShaderProgram::updateUniforms() { operations_.push_back("update uniforms"); }

int ShaderProgram::getAttribLocation(const std::string& name) const {
    const auto found = attributes_.find(name);
    return found == attributes_.end() ? -1 : found->second;
}

// Exact match on the name as passed in: "shaders/gray.fsh" would not count as grey.
bool ShaderProgram::drawsGrey() const { return linked_ && fragmentFile_ == kGreyFragmentFile; }

}  // namespace lumen
