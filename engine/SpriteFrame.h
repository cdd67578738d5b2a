#pragma once
#include <string>

#include "RefCounted.h"
#include "Types.h"

namespace lumen {

// A named picture: a rectangle of a sheet's texture, with its size in points.
class SpriteFrame : public RefCounted {
public:
    // sizeInPixels is divided by the director's content scale factor.
    static SpriteFrame* create(const std::string& name, const std::string& textureFile,
                               const Size& sizeInPixels);
    const std::string& getName() const { return name_; }
    const std::string& getTextureFile() const { return textureFile_; }
    const Size& getSizeInPixels() const { return sizeInPixels_; }
    // Size in points.
    const Size& getOriginalSize() const { return size_; }

private:
    SpriteFrame() = default;
    std::string name_;
    std::string textureFile_;
    Size sizeInPixels_;
    Size size_;
};

}  // namespace lumen
