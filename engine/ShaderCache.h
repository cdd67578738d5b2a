#pragma once
#include <map>
#include <string>

#include "ShaderProgram.h"

namespace lumen {

// Programs by name; each one kept alive while it is here.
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
