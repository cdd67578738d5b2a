#pragma once
#include <string>
#include <unordered_map>

// The game's one way to play sound: the audio engine behind stored mute switches, with the id of
// the last effect played from each file.
class SoundManager {
public:
    static SoundManager* getInstance();
    static void destroyInstance();
    virtual ~SoundManager() = default;

    // Reads the stored mute flags; always true.
    bool init();

    // 0 when effects are muted. A gain of exactly 1.0 plays at 0.3.
    int playSound(const char* file, bool loop, float pitch, float pan, float gain);
    void pauseAllSound();
    void resumeAllSound();
    // The last play of that file; nothing while effects are muted.
    void stopSound(const char* file);
    void stopSound(int soundId);
    void stopAllSound();
    void preLoadSound(const char* file);
    void setSoundVolume(float volume);

    void preLoadBackgroundMusic(const char* file);
    void playBackgroundMusic(const char* file);
    void playBackgroundMusic(const char* file, bool loop);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void stopBackgroundMusic();
    bool isBackgroundMusicPlaying();
    void setBackgroundMusicVolume(float volume);

    void vibrate();
    void pauseAll();
    void resumeAll();
    void stopAll();

    void setSoundEnable(bool enable);
    bool setBackgroundMusicEnable(bool enable);
    void setVibrateEnable(bool enable);
    void saveBackgroundMusicState();
    void saveSoundState();
    void saveVibrateState();
    bool isSoundEnable() const { return !isSoundOff; }
    bool isBackgroundMusicEnable() const { return !isMusicOff; }

    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

private:
    SoundManager() = default;

    bool isMusicOff = false;
    bool isSoundOff = false;
    bool isVibrateOff = false;
    std::unordered_multimap<std::string, int> soundIdMap;
};
