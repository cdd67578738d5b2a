/*
 * Checks SoundManager against the harness's audio engine, which records effects, music state and
 * the calls it receives. A test acts through the manager, then reads a state or the length of the
 * call list; an unchanged length means that the manager held the request back. The stored switch
 * flags are inverted: true means off.
 */
#include <gtest/gtest.h>

#include <string>

#include "CoreTestSupport.h"
#include "core/SoundManager.h"

namespace {

using Audio = lumen::AudioEngine;

class Sound : public ::testing::Test {
protected:
    Audio& audio() { return harness.audio(); }
    // The id must come from a play that returned non-zero, since the result is dereferenced at
    // once.
    const Audio::Effect& effect(int id) { return *audio().findEffect(static_cast<unsigned>(id)); }
    int play(const char* file, bool loop = false) {
        return sound->playSound(file, loop, 1.f, 0.f, 1.f);
    }

    // Declared before sound: members are built in order, so getInstance runs with the harness in
    // place.
    host::Harness harness;
    SoundManager* sound = SoundManager::getInstance();
};

TEST_F(Sound, FullGainPlaysAtThreeTenthsAndOtherGainsUnchanged) {
    const struct {
        float asked, played;
    } cases[] = {{1.0f, 0.3f}, {0.99f, 0.99f}, {0.3f, 0.3f}, {0.f, 0.f}, {1.5f, 1.5f}};
    // Exactly 1 is the special value, so 0.99 plays louder than 1 does, and 1.5 passes through
    // without a limit.
    for (const auto& c : cases) {
        const int id = sound->playSound("SE_btn.mp3", false, 1.25f, -0.5f, c.asked);
        ASSERT_NE(id, 0);
        EXPECT_EQ(effect(id).gain, c.played) << c.asked;
        EXPECT_EQ(effect(id).pitch, 1.25f);
        EXPECT_EQ(effect(id).pan, -0.5f);
    }
}

TEST_F(Sound, FreshInstallHasSoundAndMusicOn) {
    EXPECT_TRUE(sound->isSoundEnable());
    EXPECT_TRUE(sound->isBackgroundMusicEnable());
}

TEST_F(Sound, StopByFileStopsOnlyTheLastPlayOfThatFile) {
    // Looping keeps the effects from ending by themselves. The second play takes over the file
    // name, so a stop by name no longer reaches the first one, though its own id still can.
    const int first = play("SE_door_1.mp3", true);
    const int second = play("SE_door_1.mp3", true);
    const int other = play("SE_cat.mp3", true);
    sound->stopSound("SE_door_1.mp3");
    EXPECT_EQ(effect(first).state, Audio::EffectState::PLAYING);
    EXPECT_EQ(effect(second).state, Audio::EffectState::STOPPED);
    EXPECT_EQ(effect(other).state, Audio::EffectState::PLAYING);
    // Forgotten: a second stop reaches nothing.
    const size_t calls = audio().getCalls().size();
    sound->stopSound("SE_door_1.mp3");
    EXPECT_EQ(audio().getCalls().size(), calls);
}

TEST_F(Sound, StopByIdForgetsThatIdEvenWhenMuted) {
    const int chirp = play("SE_chick.mp3", true);
    // Stopping by id also drops the entry for the file name, so the stop by name below makes no
    // engine call.
    sound->stopSound(chirp);
    EXPECT_EQ(effect(chirp).state, Audio::EffectState::STOPPED);
    const size_t calls = audio().getCalls().size();
    sound->stopSound("SE_chick.mp3");
    EXPECT_EQ(audio().getCalls().size(), calls);

    // Muting stops every effect; a later stop by id still reaches the engine.
    const int loop = play("SE_rope.mp3", true);
    sound->setSoundEnable(false);
    EXPECT_EQ(effect(loop).state, Audio::EffectState::STOPPED);
    const size_t before = audio().getCalls().size();
    // An id that no play here returned is still passed on, which adds exactly one call.
    sound->stopSound(12345);
    EXPECT_EQ(audio().getCalls().size(), before + 1);
}

TEST_F(Sound, MutedEffectsPlayNothingAndResumeNothingButStillPause) {
    const int playing = play("SE_btn.mp3", true);
    sound->setSoundEnable(false);
    EXPECT_TRUE(harness.settings().getBoolForKey("sound_state"));
    EXPECT_TRUE(harness.settings().isFlushed());

    const size_t effects = audio().getEffects().size();
    // A muted play returns 0, which callers must not take for an effect id.
    EXPECT_EQ(play("SE_btn.mp3"), 0);
    EXPECT_EQ(audio().getEffects().size(), effects);

    const size_t calls = audio().getCalls().size();
    sound->resumeAllSound();
    sound->stopSound("SE_btn.mp3");
    EXPECT_EQ(audio().getCalls().size(), calls);
    sound->pauseAllSound();
    EXPECT_EQ(audio().getCalls().size(), calls + 1);

    // Turning effects on again restarts nothing.
    sound->setSoundEnable(true);
    EXPECT_FALSE(harness.settings().getBoolForKey("sound_state"));
    EXPECT_EQ(effect(playing).state, Audio::EffectState::STOPPED);
    EXPECT_NE(play("SE_btn.mp3"), 0);
}

TEST_F(Sound, MusicSwitchStoresFlushesAndPausesOrResumes) {
    sound->playBackgroundMusic("BGM_main.mp3");
    // Music loops when the loop argument is left out, unlike the effects played through the
    // fixture.
    EXPECT_TRUE(audio().isMusicLooping());
    // The result says whether paused music was resumed, not what the switch is now set to.
    // Switching off therefore gives false, and so does switching on after the music was stopped.
    EXPECT_FALSE(sound->setBackgroundMusicEnable(false));
    EXPECT_TRUE(harness.settings().getBoolForKey("music_state"));
    EXPECT_TRUE(harness.settings().isFlushed());
    EXPECT_EQ(audio().getMusicState(), Audio::MusicState::PAUSED);

    // Muted: neither play nor resume start it; pause still reaches the engine.
    sound->playBackgroundMusic("BGM_main.mp3", true);
    sound->resumeBackgroundMusic();
    EXPECT_EQ(audio().getMusicState(), Audio::MusicState::PAUSED);

    EXPECT_TRUE(sound->setBackgroundMusicEnable(true));
    EXPECT_EQ(audio().getMusicState(), Audio::MusicState::PLAYING);
}

TEST_F(Sound, MusicSwitchOnAfterAStopPlaysNothing) {
    sound->playBackgroundMusic("BGM_main.mp3", true);
    sound->stopBackgroundMusic();
    // The music was stopped, not paused, so the later switch-on has nothing to resume.
    sound->setBackgroundMusicEnable(false);
    EXPECT_FALSE(sound->setBackgroundMusicEnable(true));
    EXPECT_EQ(audio().getMusicState(), Audio::MusicState::STOPPED);
    // Off while nothing plays only stores the flag.
    const size_t calls = audio().getCalls().size();
    EXPECT_FALSE(sound->setBackgroundMusicEnable(false));
    EXPECT_EQ(audio().getCalls().size(), calls);
    EXPECT_TRUE(harness.settings().getBoolForKey("music_state"));
}

TEST_F(Sound, ResumeAllWithMusicMutedResumesTheEffectsOnly) {
    sound->playBackgroundMusic("BGM_main.mp3", true);
    const int loop = play("SE_chick.mp3", true);
    sound->pauseAll();
    // pauseAll has already paused the music when it is muted, so resumeAll has to look at the
    // switch and not simply resume whatever is paused.
    sound->setBackgroundMusicEnable(false);
    sound->resumeAll();
    EXPECT_EQ(effect(loop).state, Audio::EffectState::PLAYING);
    EXPECT_EQ(audio().getMusicState(), Audio::MusicState::PAUSED);
}

TEST_F(Sound, VibrateSwitchIsStoredAndFlushed) {
    sound->setVibrateEnable(false);
    EXPECT_TRUE(harness.settings().getBoolForKey("vibrate_state"));
    EXPECT_TRUE(harness.settings().isFlushed());
}

}  // namespace
