#pragma once
#include <string>
#include <vector>

#include "Animation.h"

// Frame animations over numbered or listed sprite frames, played once, last frame kept.
class AnimateCreator {
public:
    // The pattern takes one int; the range is inclusive and counts down when first > last.
    // Frames missing from the cache are skipped.
    static lumen::Animation* createAnimation(const char* pattern, int first, int last, float delay);
    static lumen::Animation* createAnimation(std::vector<std::string> frameNames, float delay);
    static lumen::Animate* createAnimate(const char* pattern, int first, int last, float delay);
    static lumen::Animate* createAnimate(std::vector<std::string> frameNames, float delay);
};
