/*
 * Turns frame names into animations by looking each one up in the sprite frame cache. Numbered
 * patterns and explicit name lists take separate loops but share appendFrame, so a missing frame
 * is logged and left out in both cases. The createAnimate overloads build the animation first and
 * then wrap it. Sheets must already be in the cache when these run, because nothing here loads
 * them.
 */
#include "core/AnimateCreator.h"

#include "Log.h"
#include "SpriteFrameCache.h"
#include "Utils/StringFormat.h"

namespace {

// Missing frames are skipped so a bad name shortens the animation instead of crashing it.
void appendFrame(std::vector<lumen::SpriteFrame*>& frames, const std::string& name) {
    lumen::SpriteFrame* frame = lumen::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (frame) {
        frames.push_back(frame);
    } else {
        lumen::logMessage("AnimateCreator: no sprite frame %s", name.c_str());
    }
}

}  // namespace

// A null pattern skips the loop and still creates an animation, from an empty frame list.
lumen::Animation* AnimateCreator::createAnimation(const char* pattern, int first, int last,
                                                  float delay) {
    std::vector<lumen::SpriteFrame*> frames;
    if (pattern) {
        const int step = first <= last ? 1 : -1;
        // The exit test sits after the append, so the last number is included in both directions
        // and i is never stepped past it: 3 to 1 gives 3, 2, 1, and 5 to 5 gives one frame.
        for (int i = first;; i += step) {
            appendFrame(frames, StringFormat::withInt(pattern, i));
            if (i == last) break;
        }
    }
    return lumen::Animation::create(frames, delay);
}

lumen::Animation* AnimateCreator::createAnimation(std::vector<std::string> frameNames,
                                                  float delay) {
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
