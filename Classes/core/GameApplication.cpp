/*
 * Runs the launch sequence and the switches between background and foreground. Launch makes sure a
 * view exists, fixes the design resolution, sets the search paths, passes on the window size,
 * preloads sounds and sprite sheets, and finally runs the title scene. The order matters, since
 * the window size depends on the resolution and the preloads use bare file names. Going to the
 * background pauses the director and the sound, and coming back resumes both.
 */
#include "core/GameApplication.h"

#include <string>
#include <vector>

#include "AudioEngine.h"
#include "Director.h"
#include "FileUtils.h"
#include "Log.h"
#include "SpriteFrameCache.h"
#include "View.h"
#include "core/SoundManager.h"
#include "platform/NativeInterface.h"
#include "platform/WindowSizeRecord.h"
#include "screens/TitleLayer.h"

namespace {

// Repeats and the lower-case name are as the sound files are listed.
const char* const PRELOAD_EFFECTS[] = {
    "SE_block.mp3",  "SE_box.mp3",        "SE_btn.mp3",       "SE_cat.mp3",    "SE_chest.mp3",
    "SE_choice.mp3", "SE_dog_1.mp3",      "SE_dog_2.mp3",     "SE_door_1.mp3", "SE_door_2.mp3",
    "SE_fridge.mp3", "SE_gameover.mp3",   "SE_item_get.mp3",  "SE_key_1.mp3",  "SE_quiz_o.mp3",
    "SE_quiz_x.mp3", "SE_room_shift.mp3", "SE_rope.mp3",      "SE_shovel.mp3", "SE_start.mp3",
    "SE_stone.mp3",  "SE_switch.mp3",     "se_zoom.mp3",      "SE_box.mp3",    "SE_block.mp3",
    "SE_switch.mp3", "SE_keyfall.mp3",    "SE_explosion.mp3", "SE_chick.mp3",
};

// Loaded before the first scene is built, so code that looks frames up by name can find them in
// the cache.
const char* const PRELOAD_SPRITE_SHEETS[] = {
    "title_gameimage.plist",     "select_gameimage.plist",  "popup_gameimage.plist",
    "object_gameimage1.plist",   "object_gameimage2.plist", "common_gameimage.plist",
    "ending_gameimage.plist",    "op_ed_gameimage.plist",   "main_gameimage_loading.plist",
    "animation_gameimage.plist", "item_gameimage.plist",    "help_gameimage.plist",
};

// Picks a 320 x 480 or 480 x 320 design by the frame's shape. The content scale is 960 / 480 = 2
// in portrait and 640 / 320 = 2 in landscape.
void setUpResolution(lumen::Director* director, lumen::View* view) {
    const lumen::Size frame = view->getFrameSize();
    // A square frame counts as landscape.
    const bool portrait = frame.width < frame.height;
    const float designWidth = portrait ? 320.f : 480.f;
    const float designHeight = portrait ? 480.f : 320.f;
    view->setDesignResolutionSize(designWidth, designHeight, lumen::ResolutionPolicy::FIXED_WIDTH);
    // Two pixels per point in both orientations.
    director->setContentScaleFactor((portrait ? 960.f : 640.f) / designHeight);
}

// The Java side asks for the size from its own threads: each change is published for it.
void publishWindowSizeChanges(lumen::View* view) {
    // The callback captures nothing and asks the director for the size each time it runs, so it
    // reports the current value and keeps no pointer to the view.
    view->setSizeObserver([] {
        const lumen::Size window = lumen::Director::getInstance()->getWinSize();
        WindowSizeRecord::record(window.width, window.height);
    });
}

}  // namespace

bool GameApplication::onLaunched() {
    lumen::Director* director = lumen::Director::getInstance();
    lumen::View* view = director->getView();
    // A view that already exists is kept; one is created only when the director has none.
    if (!view) {
        view = lumen::View::create("Game");
        director->setView(view);
    }
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60.0);
    setUpResolution(director, view);

    // Set ahead of the preloads below, which name their files without folders.
    lumen::FileUtils::getInstance()->setSearchPaths(
        {"particle", "images", "images/loading", "data", "fonts", "sounds"});

    const lumen::Size window = director->getWinSize();
    lumen::logMessage("windowSize %f x %f", window.width, window.height);
    // The starting size is handed over here directly; the observer installed next covers later
    // changes.
    setWindowSize(window.width, window.height);
    publishWindowSizeChanges(view);

    // Straight to the audio engine: preloading happens whatever the mute flags say.
    if (lumen::AudioEngine* audio = lumen::AudioEngine::getInstance()) {
        audio->preloadBackgroundMusic("BGM_main.mp3");
        for (const char* effect : PRELOAD_EFFECTS) audio->preloadEffect(effect);
    }
    // As with the audio engine above, a missing cache skips its preloads and the launch goes on.
    if (lumen::SpriteFrameCache* cache = lumen::SpriteFrameCache::getInstance()) {
        for (const char* sheet : PRELOAD_SPRITE_SHEETS) cache->addSpriteFramesWithFile(sheet);
    }

    director->runWithScene(TitleLayer::scene());
    return true;
}

// Stops game time and drawing before pausing the sound. The foreground handler resumes the
// director and the sound before it restarts the animation.
void GameApplication::onEnteredBackground() {
    lumen::Director* director = lumen::Director::getInstance();
    director->pause();
    director->stopAnimation();
    SoundManager::getInstance()->pauseAll();
}

void GameApplication::onEnteringForeground() {
    lumen::Director* director = lumen::Director::getInstance();
    // Also undoes a pause left by a pop-up: the scene behind it runs again.
    director->resume();
    SoundManager::getInstance()->resumeAll();
    director->startAnimation();
}
