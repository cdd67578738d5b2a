#pragma once
#include <memory>
#include <string>

#include "Node.h"

namespace lumen {

class RasterPainter;

// An off-screen image that nodes are drawn into between begin and end.
class RenderTexture : public Node {
public:
    // Size in points; the image has the content scale factor's pixels per point.
    static RenderTexture* create(int widthPoints, int heightPoints);
    const char* getClassName() const override { return "RenderTexture"; }

    void begin();
    // Draws the node (and its descendants) as they would appear on screen.
    void drawNode(const Node& node);
    void end();
    // PNG with an alpha channel; a name without a folder goes to the writable path.
    bool saveToFile(const std::string& fileName);

protected:
    RenderTexture() = default;
    ~RenderTexture() override;

private:
    RasterPainter* painter_ = nullptr;
    bool drawing_ = false;
};

}  // namespace lumen
