/*
 * Keeps one counted reference for each named program, taken in addProgram and given back on
 * replacement or in removeAll. getProgram adds none.
 */
#include "ShaderCache.h"

namespace lumen {

ShaderCache* ShaderCache::getInstance() {
    static ShaderCache instance;
    return &instance;
}

void ShaderCache::addProgram(ShaderProgram* program, const std::string& name) {
    if (!program) return;
    // Retained before the old entry is released, so adding the same program under its name again
    // cannot free it.
    program->retain();
    auto it = programs_.find(name);
    if (it != programs_.end()) {
        it->second->release();
        it->second = program;
    } else {
        programs_[name] = program;
    }
}

ShaderProgram* ShaderCache::getProgram(const std::string& name) const {
    auto it = programs_.find(name);
    return it == programs_.end() ? nullptr : it->second;
}

void ShaderCache::removeAll() {
    for (auto& entry : programs_) entry.second->release();
    programs_.clear();
}

}  // namespace lumen
