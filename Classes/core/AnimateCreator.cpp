#include "AnimateCreator.h"

#include <cstdio>

#include "Log.h"
#include "SpriteFrameCache.h"

namespace {

std::string formatFrameName(const char* pattern, int number) {
    const int length = std::snprintf(nullptr, 0, pattern, number);
    if (length < 0) return std::string();
    std::string name(static_cast<size_t>(length) + 1, '\0');
    std::snprintf(&name[0], name.size(), pattern, number);
    name.resize(static_cast<size_t>(length));
    return name;
}

// Missing frames are skipped so a bad name shortens the animation instead of crashing it.
void appendFrame(std::vector<lumen::SpriteFrame*>& frames, const std::string& name) {
    lumen::SpriteFrame* frame = lumen::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (frame) {
        frames.push_back(frame);
    } else {
        lumen::log("AnimateCreator: no sprite frame %s", name.c_str());
    }
}

}  // namespace

lumen::Animation* AnimateCreator::createAnimation(const char* pattern, int first, int last,
                                                  float delay) {
    std::vector<lumen::SpriteFrame*> frames;
    if (pattern) {
        const int step = first <= last ? 1 : -1;
        for (int i = first;; i += step) {
            appendFrame(frames, formatFrameName(pattern, i));
            if (i == last) break;
        }
    }
    return lumen::Animation::create(frames, delay);
}

lumen::Animation* AnimateCreator::createAnimation(std::vector<std::string> frameNames, float delay) {
    std::vector<lumen::SpriteFrame*> frames;
    for (const std::string& name : frameNames) appendFrame(frames, name);
    return lumen::Animation::create(frames, delay);
}

lumen::Animate* AnimateCreator::createAnimate(const char* pattern, int first, int last,
                                              float delay) {
    return lumen::Animate::create(createAnimation(pattern, first, last, delay));
}

lumen::Animate* AnimateCreator::createAnimate(std::vector<std::string> frameNames, float delay) {
    return lumen::Animate::create(createAnimation(std::move(frameNames), delay));
}
