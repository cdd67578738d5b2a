#pragma once
// The simple audio engine: one music channel and any number of effects by id. On the host it
// plays nothing; it records the calls and the state they imply, keeping the latest ones.
#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace lumen {

class AudioEngine {
public:
    static AudioEngine* getInstance();
    // Forgets every call, effect and the music state.
    void reset();

    void preloadBackgroundMusic(const std::string& file);
    void playBackgroundMusic(const std::string& file, bool loop = false);
    // release is accepted for the engine's interface; the data stays loaded on the host.
    void stopBackgroundMusic(bool release = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    float getBackgroundMusicVolume() const { return musicVolume_; }
    void setBackgroundMusicVolume(float volume);

    float getEffectsVolume() const { return effectsVolume_; }
    void setEffectsVolume(float volume);
    void preloadEffect(const std::string& file);
    void unloadEffect(const std::string& file);
    // The id is never 0 and never reused.
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.f,
                        float pan = 0.f, float gain = 1.f);
    // Unknown ids are ignored.
    void stopEffect(unsigned id);
    void pauseEffect(unsigned id);
    void resumeEffect(unsigned id);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();

    // --- what the host saw ---
    enum class MusicState { STOPPED, PLAYING, PAUSED };
    enum class EffectState { PLAYING, PAUSED, STOPPED };
    struct Effect {
        unsigned id;
        std::string file;
        bool loop;
        float pitch, pan, gain;
        EffectState state;
    };
    // A long play must not grow the record without end: at least the latest kKept calls and
    // effects are kept, and at most twice as many (the oldest go in bulk).
    static constexpr size_t kKept = 10000;
    // Every call as a line, e.g. "playEffect SE_btn.mp3 loop=0 pitch=1 pan=0 gain=0.3".
    const std::vector<std::string>& getCalls() const { return calls_; }
    const std::vector<std::string>& getPreloadedEffects() const { return preloadedEffects_; }
    const std::vector<std::string>& getPreloadedMusic() const { return preloadedMusic_; }
    // Oldest first; their ids follow each other.
    const std::vector<Effect>& getEffects() const { return effects_; }
    // Null for an id never handed out or no longer kept.
    const Effect* findEffect(unsigned id) const;
    MusicState getMusicState() const { return musicState_; }
    const std::string& getMusicFile() const { return musicFile_; }
    bool isMusicLooping() const { return musicLoop_; }

private:
    Effect* effectById(unsigned id);
    void record(const std::string& line);
    template <class T>
    static void keepLatest(std::vector<T>& list);
    std::vector<std::string> calls_;
    std::vector<std::string> preloadedEffects_;
    std::vector<std::string> preloadedMusic_;
    std::vector<Effect> effects_;
    unsigned nextId_ = 1;
    MusicState musicState_ = MusicState::STOPPED;
    std::string musicFile_;
    bool musicLoop_ = false;
    float musicVolume_ = 1.f;
    float effectsVolume_ = 1.f;
};

}  // namespace lumen
