/*
 * Stands between the game and the audio engine, letting calls through according to mute flags kept
 * in the settings. Starting and resuming check the flag of their channel, while pausing, stopping
 * everything and setting volumes do not, so a channel can be silenced even after its flag is set.
 * The flags are read when the instance is created and written back whenever one changes. Effects
 * are also remembered by file name, so that a caller without the id can stop them.
 */
#include "core/SoundManager.h"

#include "AudioEngine.h"
#include "UserSettings.h"

namespace {

SoundManager* instance = nullptr;

const char kSoundStateKey[] = "sound_state";
const char kMusicStateKey[] = "music_state";
const char kVibrateStateKey[] = "vibrate_state";

lumen::AudioEngine* audio() { return lumen::AudioEngine::getInstance(); }
lumen::UserSettings* store() { return lumen::UserSettings::getInstance(); }

}  // namespace

SoundManager* SoundManager::getInstance() {
    if (!instance) {
        // The instance is stored before init reads the flags. After destroyInstance the next call
        // comes through here again and reloads them from the settings.
        instance = new SoundManager();
        instance->init();
    }
    return instance;
}

void SoundManager::destroyInstance() {
    delete instance;
    instance = nullptr;
}

bool SoundManager::init() {
    // The stored flags mean "off", so the false default leaves everything on at first start.
    isSoundOff = store()->getBoolForKey(kSoundStateKey, false);
    isMusicOff = store()->getBoolForKey(kMusicStateKey, false);
    isVibrateOff = store()->getBoolForKey(kVibrateStateKey, false);
    return true;
}

int SoundManager::playSound(const char* file, bool loop, float pitch, float pan, float gain) {
    // The null check also protects the map below, since a std::string cannot be built from a null
    // pointer.
    if (isSoundOff || !file) return 0;
    // Full gain is too loud next to the music.
    const float played = gain == 1.0f ? 0.3f : gain;
    const int id = static_cast<int>(audio()->playEffect(file, loop, pitch, pan, played));
    // The map allows several entries per key, so the old id is erased before the new one goes in.
    // If a file plays as id 5 and then as id 8, only 8 is kept, and stopping by name no longer
    // reaches 5.
    soundIdMap.erase(file);
    soundIdMap.emplace(file, id);
    return id;
}

void SoundManager::pauseAllSound() { audio()->pauseAllEffects(); }

void SoundManager::resumeAllSound() {
    // While muted, paused effects stay paused.
    if (isSoundOff) return;
    audio()->resumeAllEffects();
}

void SoundManager::stopSound(const char* file) {
    if (isSoundOff || !file) return;
    auto found = soundIdMap.find(file);
    while (found != soundIdMap.end()) {
        // The id is copied first because the erase makes the iterator invalid. The search is then
        // repeated; as playSound keeps one entry per file, the loop body normally runs once.
        const int id = found->second;
        soundIdMap.erase(file);
        audio()->stopEffect(static_cast<unsigned>(id));
        found = soundIdMap.find(file);
    }
}

// Works while muted too, unlike stopping by name. Entries with this id are forgotten, so a later
// stop by name does not send a dead id to the engine.
void SoundManager::stopSound(int soundId) {
    audio()->stopEffect(static_cast<unsigned>(soundId));
    for (auto it = soundIdMap.begin(); it != soundIdMap.end();) {
        if (it->second == soundId) {
            it = soundIdMap.erase(it);
        } else {
            ++it;
        }
    }
}

void SoundManager::stopAllSound() { audio()->stopAllEffects(); }

void SoundManager::preLoadSound(const char* file) {
    if (file) audio()->preloadEffect(file);
}

void SoundManager::setSoundVolume(float volume) { audio()->setEffectsVolume(volume); }

void SoundManager::preLoadBackgroundMusic(const char* file) {
    if (file) audio()->preloadBackgroundMusic(file);
}

void SoundManager::playBackgroundMusic(const char* file) { playBackgroundMusic(file, true); }

void SoundManager::playBackgroundMusic(const char* file, bool loop) {
    if (isMusicOff || !file) return;
    audio()->playBackgroundMusic(file, loop);
}

void SoundManager::pauseBackgroundMusic() { audio()->pauseBackgroundMusic(); }

void SoundManager::resumeBackgroundMusic() {
    if (isMusicOff) return;
    audio()->resumeBackgroundMusic();
}

void SoundManager::stopBackgroundMusic() { audio()->stopBackgroundMusic(false); }

bool SoundManager::isBackgroundMusicPlaying() { return audio()->isBackgroundMusicPlaying(); }

void SoundManager::setBackgroundMusicVolume(float volume) {
    audio()->setBackgroundMusicVolume(volume);
}

void SoundManager::vibrate() {}

void SoundManager::pauseAll() {
    pauseBackgroundMusic();
    pauseAllSound();
}

// Each half checks its own flag, so a muted channel stays silent while the other comes back.
void SoundManager::resumeAll() {
    resumeAllSound();
    resumeBackgroundMusic();
}

void SoundManager::stopAll() {
    stopAllSound();
    stopBackgroundMusic();
}

void SoundManager::setSoundEnable(bool enable) {
    isSoundOff = !enable;
    saveSoundState();
    // stopAllSound ignores the flag and so still works after the mute is set. Enabling brings back
    // none of the stopped effects; it only lets new ones play.
    if (!enable) stopAllSound();
}

// Muting pauses the track instead of stopping it, so that enabling can carry on with it. The flag
// must change first, because resumeBackgroundMusic does nothing while it is set. The result tells
// whether music is playing afterwards; when enabling returns false, the caller has to start a
// track itself.
bool SoundManager::setBackgroundMusicEnable(bool enable) {
    isMusicOff = !enable;
    saveBackgroundMusicState();
    if (enable) {
        resumeBackgroundMusic();
        return isBackgroundMusicPlaying();
    }
    if (isBackgroundMusicPlaying()) pauseBackgroundMusic();
    return false;
}

void SoundManager::setVibrateEnable(bool enable) {
    isVibrateOff = !enable;
    saveVibrateState();
}

// Each flag is flushed at once: the player's choice must survive the app being killed.
void SoundManager::saveBackgroundMusicState() {
    store()->setBoolForKey(kMusicStateKey, isMusicOff);
    store()->flush();
}

void SoundManager::saveSoundState() {
    store()->setBoolForKey(kSoundStateKey, isSoundOff);
    store()->flush();
}

void SoundManager::saveVibrateState() {
    store()->setBoolForKey(kVibrateStateKey, isVibrateOff);
    store()->flush();
}
