#pragma once
#include <functional>
#include <string>

#include "RefCounted.h"
#include "Types.h"

namespace lumen {

enum class ResolutionPolicy { FIXED_WIDTH, FIXED_HEIGHT, SHOW_ALL, EXACT_FIT };

// The drawing surface: a frame in pixels mapped onto a design resolution in points.
class View : public RefCounted {
public:
    // A desktop-style view with the default frame size (640 x 1136 pixels).
    static View* create(const std::string& name);
    static View* createWithFrameSize(const std::string& name, const Size& frameSizeInPixels);
    const std::string& getName() const { return name_; }

    void setFrameSize(const Size& pixels);
    const Size& getFrameSize() const { return frameSize_; }
    // FIXED_WIDTH: scale = frame width / design width on both axes, and the design height
    // becomes ceil(frame height / scale).
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return designSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    // View pixels (origin top-left, y down) to design points (origin bottom-left, y up).
    Vec2 convertPixelsToPoints(const Vec2& pixels) const;
    // Runs after every change of the frame or the design size, on the thread that made it (the
    // platform resizes the view on the game thread).
    void setSizeObserver(const std::function<void()>& observer) { sizeObserver_ = observer; }

    static const Size kDefaultFrameSize;

private:
    View() = default;
    std::string name_;
    void applyPolicy();
    Size frameSize_;
    Size requestedDesign_;
    Size designSize_;
    ResolutionPolicy policy_ = ResolutionPolicy::FIXED_WIDTH;
    float scaleX_ = 1.f, scaleY_ = 1.f;
    std::function<void()> sizeObserver_;
};

}  // namespace lumen
