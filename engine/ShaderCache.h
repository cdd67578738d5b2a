#pragma once
#include <map>
#include <string>

#include "RefCounted.h"

namespace lumen {

// A shader program slot: named, compiled from source text. Nothing is compiled headless.
class ShaderProgram : public RefCounted {
public:
    static ShaderProgram* create(const std::string& vertexSource, const std::string& fragmentSource);
    const std::string& getVertexSource() const { return vertex_; }
    const std::string& getFragmentSource() const { return fragment_; }

private:
    ShaderProgram() = default;
    std::string vertex_, fragment_;
};

class ShaderCache {
public:
    static ShaderCache* getInstance();
    void addProgram(ShaderProgram* program, const std::string& name);
    ShaderProgram* getProgram(const std::string& name) const;
    void removeAll();

private:
    std::map<std::string, ShaderProgram*> programs_;
};

}  // namespace lumen
