#pragma once
// A shader program: compiled from source text, its attributes bound to locations, linked, its
// standard uniforms updated. Nothing is compiled headless; the host records each step.
#include <map>
#include <string>
#include <vector>

#include "RefCounted.h"

namespace lumen {

class ShaderProgram : public RefCounted {
public:
    // The engine's standard vertex attributes and their locations.
    static constexpr const char* kAttributeNamePosition = "a_position";
    static constexpr const char* kAttributeNameColor = "a_color";
    static constexpr const char* kAttributeNameTexCoord = "a_texCoord";
    enum VertexAttrib {
        kVertexAttribPosition = 0,
        kVertexAttribColor = 1,
        kVertexAttribTexCoord = 2
    };

    static ShaderProgram* create(const std::string& vertexSource,
                                 const std::string& fragmentSource);
    // From shader files found through the search paths; null when either can not be read or
    // holds no text (it would not compile).
    static ShaderProgram* createWithFilenames(const std::string& vertexFile,
                                              const std::string& fragmentFile);

    void bindAttribLocation(const std::string& name, int location);
    // Answers whether the program is linked: both shaders have text.
    bool link();
    void updateUniforms();

    const std::string& getVertexSource() const { return vertex_; }
    const std::string& getFragmentSource() const { return fragment_; }
    // "" for a program made from source text.
    const std::string& getFragmentFile() const { return fragmentFile_; }
    bool isLinked() const { return linked_; }
    // Location of a bound attribute; -1 when it is not bound.
    int getAttribLocation(const std::string& name) const;
    // --- what the host saw: "bind a_position 0", "link", "update uniforms", in order ---
    const std::vector<std::string>& getOperations() const { return operations_; }

    // The grey program: linked from the grey fragment shader ("gray.fsh"). Without a GPU the
    // host draws its sprites in grey, as that shader does.
    bool drawsGrey() const;

private:
    ShaderProgram() = default;
    std::string vertex_, fragment_;
    std::string fragmentFile_;
    std::map<std::string, int> attributes_;
    std::vector<std::string> operations_;
    bool linked_ = false;
};

}  // namespace lumen
