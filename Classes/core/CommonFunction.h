#pragma once
#include <ctime>
#include <string>
#include <vector>

#include "Animation.h"
#include "Types.h"

namespace lumen {
class Node;
class SpriteMenuItem;
}  // namespace lumen

// Small shortcuts over sound, layout, animation and random numbers, plus a few helpers.
class CommonFunction {
public:
    static int myEffectPlayWithFile(const char* file);
    static int myEffectPlayWithFile(const char* file, bool loop);
    static void myEffectSetVolume(float volume);
    static void stopEffect(unsigned int soundId);
    static void myBackgroundMusicPlayWithFile(const char* file);
    static void myBackgroundMusicPlayWithFile(const char* file, bool loop);
    static void myBackgroundMusicSetVolume(float volume);
    static void stopBackPlayMusic();
    static void stopAllMyEffects();
    // The silent stage's way in: music 0.8, 0.5, 0.2 at 0.2 s steps, then music and effects
    // silent, run on the runner.
    static void musicFadeOut(lumen::Node* runner);
    // Its way out: music 0.2 at once, then 0.5, 0.8 and 1.0 at 0.2 s steps.
    static void musicFadeIn(lumen::Node* runner);

    static lumen::Size getBGScaleRate();
    static float getAdHeight();
    static bool isOrientationPortrait();

    static lumen::Animation* getAnimation(const char* pattern, int first, int last, float delay);
    static lumen::Animation* getAnimation(std::vector<std::string> frameNames, float delay);
    static lumen::Animate* getAnimate(const char* pattern, int first, int last, float delay);
    static lumen::Animate* getAnimate(std::vector<std::string> frameNames, float delay);
    // The node shows the frame from the next frame on; null arguments do nothing.
    static void setNodeFrameName(lumen::Node* node, const char* frameName);
    // Normal, selected and disabled images, skipping absent ones.
    static void setNodeFrameName(lumen::SpriteMenuItem* item, const char* frameName);

    static int getRandInt(int min, int max);
    static bool coinToss();
    static int getRandomByWeight(const int* weights, int count);
    template <class T>
    static void randomizedArray(std::vector<T>& values);

    // "%02d:%02d": whole seconds and hundredths.
    static std::string getFormatTimerString(float seconds);
    // 9 September 2013, 00:00:00 local time.
    static time_t getEntryReleaseDate();
    // Degrees from the positive y axis toward the positive x axis.
    static float getAngle(lumen::Vec2 from, lumen::Vec2 to);
};

#include "Utils/RandomHelper.h"

template <class T>
void CommonFunction::randomizedArray(std::vector<T>& values) {
    RandomHelper::randomizedArray(values);
}
