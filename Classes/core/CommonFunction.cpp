/*
 * Gathers static shortcuts that mostly forward to the sound, layout, animation and random helpers,
 * holding no state of their own. Playback and the fades go through SoundManager, while stopping
 * and the plain volume setters talk to AudioEngine directly. The fades queue timed volume changes
 * on a node the caller supplies. Only the timer text, the fixed date and the angle are worked out
 * here.
 */
#include "core/CommonFunction.h"

#include <cmath>
#include <cstdio>

#include "AudioEngine.h"
#include "InstantActions.h"
#include "IntervalActions.h"
#include "MenuItem.h"
#include "Node.h"
#include "SpriteFrameCache.h"
#include "SystemSeam.h"
#include "core/AnimateCreator.h"
#include "core/GameViewHelper.h"
#include "core/SoundManager.h"

// Plays once: the short form is the two-argument one with loop off.
int CommonFunction::myEffectPlayWithFile(const char* file) {
    return myEffectPlayWithFile(file, false);
}

int CommonFunction::myEffectPlayWithFile(const char* file, bool loop) {
    return SoundManager::getInstance()->playSound(file, loop, 1.0f, 0.0f, 1.0f);
}

void CommonFunction::myEffectSetVolume(float volume) {
    lumen::AudioEngine::getInstance()->setEffectsVolume(volume);
}

void CommonFunction::stopEffect(unsigned int soundId) {
    lumen::AudioEngine::getInstance()->stopEffect(soundId);
}

void CommonFunction::myBackgroundMusicPlayWithFile(const char* file) {
    SoundManager::getInstance()->playBackgroundMusic(file);
}

void CommonFunction::myBackgroundMusicPlayWithFile(const char* file, bool loop) {
    SoundManager::getInstance()->playBackgroundMusic(file, loop);
}

void CommonFunction::myBackgroundMusicSetVolume(float volume) {
    lumen::AudioEngine::getInstance()->setBackgroundMusicVolume(volume);
}

void CommonFunction::stopBackPlayMusic() {
    lumen::AudioEngine::getInstance()->stopBackgroundMusic(false);
}

void CommonFunction::stopAllMyEffects() { lumen::AudioEngine::getInstance()->stopAllEffects(); }

namespace {

// The volume is captured by value because the callback runs later, when the sequence reaches it
// and this call has long returned.
lumen::CallFunc* musicVolume(float volume) {
    return lumen::CallFunc::create(
        [volume] { SoundManager::getInstance()->setBackgroundMusicVolume(volume); });
}

}  // namespace

// With three waits of 0.2 s the steps fall at 0, 0.2 and 0.4 s, and silence at 0.6 s. A null
// runner leaves the volumes as they are.
void CommonFunction::musicFadeOut(lumen::Node* runner) {
    if (!runner) return;
    runner->runAction(lumen::Sequence::create(
        musicVolume(0.8f), lumen::DelayTime::create(0.2f), musicVolume(0.5f),
        lumen::DelayTime::create(0.2f), musicVolume(0.2f), lumen::DelayTime::create(0.2f),
        lumen::CallFunc::create([] {
            SoundManager::getInstance()->setBackgroundMusicVolume(0.f);
            SoundManager::getInstance()->setSoundVolume(0.f);
        })));
}

void CommonFunction::musicFadeIn(lumen::Node* runner) {
    if (!runner) return;
    // Set outside the sequence, so the music is audible at once instead of waiting for the runner
    // to process its first action.
    SoundManager::getInstance()->setBackgroundMusicVolume(0.2f);
    runner->runAction(lumen::Sequence::create(lumen::DelayTime::create(0.2f), musicVolume(0.5f),
                                              lumen::DelayTime::create(0.2f), musicVolume(0.8f),
                                              lumen::DelayTime::create(0.2f), musicVolume(1.f)));
}

// Repackages the factors: x becomes width and y becomes height.
lumen::Size CommonFunction::getBGScaleRate() {
    const lumen::Vec2 rate = GameViewHelper::getBGScaleRate();
    return lumen::Size(rate.x, rate.y);
}

float CommonFunction::getAdHeight() { return GameViewHelper::getAdHeight(); }

bool CommonFunction::isOrientationPortrait() { return GameViewHelper::isOrientationPortrait(); }

lumen::Animation* CommonFunction::getAnimation(const char* pattern, int first, int last,
                                               float delay) {
    return AnimateCreator::createAnimation(pattern, first, last, delay);
}

lumen::Animation* CommonFunction::getAnimation(std::vector<std::string> frameNames, float delay) {
    return AnimateCreator::createAnimation(std::move(frameNames), delay);
}

lumen::Animate* CommonFunction::getAnimate(const char* pattern, int first, int last, float delay) {
    return AnimateCreator::createAnimate(pattern, first, last, delay);
}

lumen::Animate* CommonFunction::getAnimate(std::vector<std::string> frameNames, float delay) {
    return AnimateCreator::createAnimate(std::move(frameNames), delay);
}

void CommonFunction::setNodeFrameName(lumen::Node* node, const char* frameName) {
    if (!node || !frameName) return;
    // The swap is a one-frame animation of a sixtieth of a second. It goes through the cache
    // lookup in AnimateCreator, so an unknown name is logged there and yields an animation without
    // frames.
    node->runAction(AnimateCreator::createAnimate(std::vector<std::string>{frameName}, 1.f / 60.f));
}

void CommonFunction::setNodeFrameName(lumen::SpriteMenuItem* item, const char* frameName) {
    if (!item || !frameName) return;
    for (lumen::Node* image :
         {item->getNormalImage(), item->getSelectedImage(), item->getDisabledImage()}) {
        // The loop variable is a plain Node pointer, which selects the node overload; this is not
        // recursion into the menu item version.
        if (image) setNodeFrameName(image, frameName);
    }
}

int CommonFunction::getRandInt(int min, int max) { return RandomHelper::getRandInt(min, max); }

bool CommonFunction::coinToss() { return RandomHelper::coinToss(); }

// With weights 1 and 3 the sum is 4: a draw of 0 picks index 0, and draws 1 to 3 pick index 1.
int CommonFunction::getRandomByWeight(const int* weights, int count) {
    return RandomHelper::getRandomByWeight(weights, count);
}

// Both parts are truncated, not rounded, and seconds are not split into minutes: 12.5 gives
// "12:50" and 75.25 gives "75:25".
std::string CommonFunction::getFormatTimerString(float seconds) {
    const int whole = static_cast<int>(seconds);
    const int hundredths = static_cast<int>(seconds * 100.f) % 100;
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", whole, hundredths);
    return text;
}

time_t CommonFunction::getEntryReleaseDate() {
    struct tm date = {};
    // The tm structure counts years from 1900 and months from 0, so these fields hold 113 and 8.
    date.tm_year = 2013 - 1900;
    date.tm_mon = 8;  // September
    date.tm_mday = 9;
    // A negative value leaves it to the conversion to work out whether daylight saving time
    // applied on that date.
    date.tm_isdst = -1;
    return lumen::SystemSeam::makeTime(&date);
}

// The arguments of atan2 are swapped from the usual y, x order, which puts zero on the positive y
// axis. From (0, 0) to (1, 0) gives 90, to (0, -1) gives 180 and to (-1, 0) gives -90. The factor
// converts radians to degrees.
float CommonFunction::getAngle(lumen::Vec2 from, lumen::Vec2 to) {
    const lumen::Vec2 d = to - from;
    return std::atan2(d.x, d.y) * 57.29578f;
}
