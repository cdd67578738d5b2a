/*
 * Models an audio player without making sound: calls are written down as text lines, and the music
 * and effect states they imply are updated beside them. A call is recorded before its effect on
 * the state is decided, so calls that change nothing still show in the record. Music is a single
 * channel with three states, while effects sit in a list ordered by id. Music changes and started
 * effects also go to the trace.
 */
#include "AudioEngine.h"

#include <algorithm>
#include <cstdio>

#include "Trace.h"

namespace lumen {

namespace {
// %g drops trailing zeros, so 1.0 is recorded as 1 and 0.3 as 0.3.
std::string number(float value) {
    char text[32];
    snprintf(text, sizeof text, "%g", value);
    return text;
}
// Brings -0.5 to 0 and 1.5 to 1; the order of the arguments also turns a NaN into 0.
float clampVolume(float volume) { return std::min(1.f, std::max(0.f, volume)); }
}  // namespace

AudioEngine* AudioEngine::getInstance() {
    static AudioEngine engine;
    return &engine;
}

// Ids keep counting across resets: an id handed out once is never handed out again.
void AudioEngine::reset() {
    calls_.clear();
    preloadedEffects_.clear();
    preloadedMusic_.clear();
    effects_.clear();
    musicState_ = MusicState::STOPPED;
    musicFile_.clear();
    musicLoop_ = false;
    musicVolume_ = 1.f;
    effectsVolume_ = 1.f;
}

template <class T>
void AudioEngine::keepLatest(std::vector<T>& list) {
    // Trimming in bulk keeps the cost of appending low: the list grows to 20000 entries, and the
    // next one cuts it back to the latest 10000.
    if (list.size() > 2 * kKept) list.erase(list.begin(), list.end() - static_cast<long>(kKept));
}

void AudioEngine::record(const std::string& line) {
    calls_.push_back(line);
    keepLatest(calls_);
}

void AudioEngine::preloadBackgroundMusic(const std::string& file) {
    record("preloadBackgroundMusic " + file);
    if (std::find(preloadedMusic_.begin(), preloadedMusic_.end(), file) == preloadedMusic_.end())
        preloadedMusic_.push_back(file);
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    record("playBackgroundMusic " + file + " loop=" + (loop ? "1" : "0"));
    // The new file takes over from any state; the trace gets no stop line for music it replaces.
    musicFile_ = file;
    musicLoop_ = loop;
    musicState_ = MusicState::PLAYING;
    Trace::emit("music", "play " + file);
}

void AudioEngine::stopBackgroundMusic(bool release) {
    record(std::string("stopBackgroundMusic release=") + (release ? "1" : "0"));
    // Stopping twice traces one stop. The file name is kept afterwards, so getMusicFile still
    // gives the last music played.
    if (musicState_ == MusicState::STOPPED) return;
    musicState_ = MusicState::STOPPED;
    Trace::emit("music", "stop " + musicFile_);
}

void AudioEngine::pauseBackgroundMusic() {
    record("pauseBackgroundMusic");
    if (musicState_ != MusicState::PLAYING) return;
    musicState_ = MusicState::PAUSED;
    Trace::emit("music", "pause " + musicFile_);
}

void AudioEngine::resumeBackgroundMusic() {
    record("resumeBackgroundMusic");
    // Only paused music resumes; after a stop it has to be played again.
    if (musicState_ != MusicState::PAUSED) return;
    musicState_ = MusicState::PLAYING;
    Trace::emit("music", "resume " + musicFile_);
}

void AudioEngine::rewindBackgroundMusic() { record("rewindBackgroundMusic"); }

bool AudioEngine::isBackgroundMusicPlaying() const { return musicState_ == MusicState::PLAYING; }

void AudioEngine::setBackgroundMusicVolume(float volume) {
    record("setBackgroundMusicVolume " + number(volume));
    // The record shows the volume asked for, the field the clamped one: 1.5 is written down as 1.5
    // and kept as 1.
    musicVolume_ = clampVolume(volume);
}

void AudioEngine::setEffectsVolume(float volume) {
    record("setEffectsVolume " + number(volume));
    effectsVolume_ = clampVolume(volume);
}

void AudioEngine::preloadEffect(const std::string& file) {
    record("preloadEffect " + file);
    if (std::find(preloadedEffects_.begin(), preloadedEffects_.end(), file) ==
        preloadedEffects_.end())
        preloadedEffects_.push_back(file);
}

void AudioEngine::unloadEffect(const std::string& file) {
    record("unloadEffect " + file);
    // Only the preloaded list changes; effects already played from this file keep their state.
    preloadedEffects_.erase(std::remove(preloadedEffects_.begin(), preloadedEffects_.end(), file),
                            preloadedEffects_.end());
}

unsigned AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan,
                                 float gain) {
    record("playEffect " + file + " loop=" + (loop ? "1" : "0") + " pitch=" + number(pitch) +
           " pan=" + number(pan) + " gain=" + number(gain));
    if (nextId_ == 0) {  // only after wrapping around: the kept ids would no longer follow
        nextId_ = 1;
        effects_.clear();
    }
    const unsigned id = nextId_++;
    effects_.push_back({id, file, loop, pitch, pan, gain, EffectState::PLAYING});
    // Trimmed from the front after the append, so the new effect is among those kept and the
    // remaining ids still follow each other.
    keepLatest(effects_);
    Trace::emit("effect", file);
    return id;
}

// The kept effects have consecutive ids, so the id is an index.
const AudioEngine::Effect* AudioEngine::findEffect(unsigned id) const {
    if (effects_.empty() || id < effects_.front().id) return nullptr;
    // After 20001 effects with ids from 1, the list starts at id 10002, so id 10005 is index 3.
    // Smaller ids were turned away above, which keeps the unsigned subtraction from wrapping.
    const size_t index = id - effects_.front().id;
    return index < effects_.size() ? &effects_[index] : nullptr;
}

AudioEngine::Effect* AudioEngine::effectById(unsigned id) {
    return const_cast<Effect*>(static_cast<const AudioEngine*>(this)->findEffect(id));
}

void AudioEngine::stopEffect(unsigned id) {
    record("stopEffect " + std::to_string(id));
    if (Effect* effect = effectById(id)) effect->state = EffectState::STOPPED;
}

void AudioEngine::pauseEffect(unsigned id) {
    record("pauseEffect " + std::to_string(id));
    Effect* effect = effectById(id);
    // Only a playing effect can pause, so a pause followed by a resume does not bring back a
    // stopped one.
    if (effect && effect->state == EffectState::PLAYING) effect->state = EffectState::PAUSED;
}

void AudioEngine::resumeEffect(unsigned id) {
    record("resumeEffect " + std::to_string(id));
    Effect* effect = effectById(id);
    if (effect && effect->state == EffectState::PAUSED) effect->state = EffectState::PLAYING;
}

void AudioEngine::pauseAllEffects() {
    record("pauseAllEffects");
    for (Effect& effect : effects_)
        if (effect.state == EffectState::PLAYING) effect.state = EffectState::PAUSED;
}

void AudioEngine::resumeAllEffects() {
    record("resumeAllEffects");
    // This also resumes effects that were paused one by one with pauseEffect.
    for (Effect& effect : effects_)
        if (effect.state == EffectState::PAUSED) effect.state = EffectState::PLAYING;
}

void AudioEngine::stopAllEffects() {
    record("stopAllEffects");
    // Stopped effects stay in the list: taking them out would leave gaps in the ids and break the
    // lookup by index.
    for (Effect& effect : effects_) effect.state = EffectState::STOPPED;
}

}  // namespace lumen
