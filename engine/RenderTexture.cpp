/*
 * Draws nodes into an off-screen image and saves it as a PNG. create sizes a RasterPainter in
 * pixels, begin wipes it to transparent and opens drawing, drawNode paints only while drawing is
 * open, and saveToFile writes what the painter holds.
 */
#include "RenderTexture.h"

#include "Director.h"
#include "FileUtils.h"
#include "RasterPainter.h"

namespace lumen {

RenderTexture* RenderTexture::create(int widthPoints, int heightPoints) {
    auto* texture = new RenderTexture();
    const bool ok = widthPoints > 0 && heightPoints > 0;
    if (ok) {
        const float scale = Director::getInstance()->getContentScaleFactor();
        texture->setContentSize(
            Size(static_cast<float>(widthPoints), static_cast<float>(heightPoints)));
        // Fractions of a pixel are cut off: 101 points at scale 1.5 give 151 pixels.
        texture->painter_ = new RasterPainter(static_cast<int>(widthPoints * scale),
                                              static_cast<int>(heightPoints * scale), scale);
    }
    // For a refused size painter_ is still null, which the destructor may delete.
    return finishCreate(texture, ok);
}

RenderTexture::~RenderTexture() { delete painter_; }

void RenderTexture::begin() {
    painter_->clear({0, 0, 0, 0});
    drawing_ = true;
}

void RenderTexture::drawNode(const Node& node) {
    if (drawing_) painter_->paint(node);
}

void RenderTexture::end() { drawing_ = false; }

bool RenderTexture::saveToFile(const std::string& fileName) {
    const bool bare = fileName.find('/') == std::string::npos;
    const std::string path =
        bare ? FileUtils::getInstance()->getWritablePath() + fileName : fileName;
    return painter_->writePng(path);
}

}  // namespace lumen
