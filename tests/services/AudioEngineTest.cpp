/*
 * Checks the audio engine's bookkeeping: the effects it has handed out, the state of the music,
 * the volumes, the preload lists and its record of calls. The tests share one engine instance,
 * which the fixture resets before each of them. Two records are compared along the way: getCalls()
 * lists the calls made on the engine, while the trace sink receives only plays and real changes of
 * the music. Effects are looked up by the id that playEffect returned, and a stopped one can still
 * be found.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "AudioEngine.h"
#include "Trace.h"

using lumen::AudioEngine;

namespace {

class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes before the sink is set, so the traced list starts with the test's own
        // sounds.
        audio.reset();
        lumen::Trace::setSink([this](const std::string& kind, const std::string& detail) {
            traced.push_back(kind + " " + detail);
        });
    }
    // The sink holds a pointer to this fixture and must be gone before the fixture is destroyed.
    void TearDown() override { lumen::Trace::setSink(nullptr); }
    AudioEngine& audio = *AudioEngine::getInstance();
    std::vector<std::string> traced;
};

TEST_F(AudioEngineTest, EffectIdsAreNeverZeroNorReusedEvenAcrossResets) {
    // The set outlives the resets, so all 150 ids of the three rounds are compared with each
    // other.
    std::set<unsigned> seen;
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 50; ++i) {
            const unsigned id = audio.playEffect("SE_btn.mp3");
            EXPECT_NE(id, 0u);
            EXPECT_TRUE(seen.insert(id).second) << "id " << id << " handed out twice";
            audio.stopEffect(id);
        }
        audio.reset();
    }
}

TEST_F(AudioEngineTest, EffectStatesFollowStopPauseAndResume) {
    const unsigned a = audio.playEffect("a.mp3", true, 1.5f, -0.5f, 0.3f);
    const unsigned b = audio.playEffect("b.mp3");
    // The sum lies above both ids, so it can not match either effect.
    audio.stopEffect(a + b + 100);  // unknown: ignored
    ASSERT_NE(audio.findEffect(a), nullptr);
    EXPECT_EQ(audio.findEffect(a)->state, AudioEngine::EffectState::PLAYING);
    EXPECT_TRUE(audio.findEffect(a)->loop);
    EXPECT_FLOAT_EQ(audio.findEffect(a)->gain, 0.3f);

    // Stopped before the pause, b must pass through both pause and resume unchanged; only a moves
    // from playing to paused and back.
    audio.stopEffect(b);
    audio.pauseAllEffects();
    EXPECT_EQ(audio.findEffect(a)->state, AudioEngine::EffectState::PAUSED);
    EXPECT_EQ(audio.findEffect(b)->state, AudioEngine::EffectState::STOPPED);
    audio.resumeAllEffects();
    EXPECT_EQ(audio.findEffect(a)->state, AudioEngine::EffectState::PLAYING);
    EXPECT_EQ(audio.findEffect(b)->state, AudioEngine::EffectState::STOPPED)
        << "resume must not restart a stopped effect";
    audio.stopAllEffects();
    EXPECT_EQ(audio.findEffect(a)->state, AudioEngine::EffectState::STOPPED);

    EXPECT_EQ(audio.getCalls().front(), "playEffect a.mp3 loop=1 pitch=1.5 pan=-0.5 gain=0.3");
    // The stops, pauses and resumes of effects are not traced, just the two plays.
    EXPECT_EQ(traced, (std::vector<std::string>{"effect a.mp3", "effect b.mp3"}));
}

TEST_F(AudioEngineTest, MusicStateAndTraceFollowEachChange) {
    audio.pauseBackgroundMusic();  // nothing playing: no change
    audio.playBackgroundMusic("bgm.mp3", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_TRUE(audio.isMusicLooping());
    audio.pauseBackgroundMusic();
    EXPECT_EQ(audio.getMusicState(), AudioEngine::MusicState::PAUSED);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    audio.stopBackgroundMusic();
    audio.stopBackgroundMusic();
    EXPECT_EQ(audio.getMusicState(), AudioEngine::MusicState::STOPPED);
    EXPECT_EQ(traced, (std::vector<std::string>{"music play bgm.mp3", "music pause bgm.mp3",
                                                "music resume bgm.mp3", "music stop bgm.mp3"}));
    // Every call is recorded, also the first pause and the second stop, which change nothing. That
    // makes six calls against four traced changes.
    EXPECT_EQ(audio.getCalls().size(), 6u);
}

// A long play keeps a bounded record; the latest effects are still found by id.
TEST_F(AudioEngineTest, TheRecordKeepsTheLatestCallsAndEffectsWithinItsBound) {
    // Without a sink the traced list does not grow with the thousands of plays this loop may make.
    lumen::Trace::setSink(nullptr);
    // The extra 7 ends the run between two multiples of kKept, not exactly on one.
    constexpr size_t kPlayed = 5 * AudioEngine::kKept + 7;
    unsigned first = 0, last = 0;
    for (size_t i = 0; i < kPlayed; ++i) {
        last = audio.playEffect(i % 2 ? "SE_a.mp3" : "SE_b.mp3");
        if (i == 0) first = last;
    }
    audio.stopEffect(last);
    // The record may grow to twice kKept before it is cut, so its size is checked as a range.
    EXPECT_LE(audio.getCalls().size(), 2 * AudioEngine::kKept);
    EXPECT_GE(audio.getCalls().size(), AudioEngine::kKept);
    EXPECT_EQ(audio.getCalls().back(), "stopEffect " + std::to_string(last));
    EXPECT_LE(audio.getEffects().size(), 2 * AudioEngine::kKept);
    EXPECT_EQ(audio.getEffects().back().id, last);
    EXPECT_EQ(audio.findEffect(first), nullptr) << "no longer kept";
    // Walks the latest kKept ids, which relies on ids rising by one. With a kKept of 100 and a
    // last id of 507 it would be 408 to 507.
    for (unsigned id = last - AudioEngine::kKept + 1; id <= last; ++id) {
        const AudioEngine::Effect* effect = audio.findEffect(id);
        ASSERT_NE(effect, nullptr) << id;
        EXPECT_EQ(effect->id, id);
    }
    EXPECT_EQ(audio.findEffect(last)->state, AudioEngine::EffectState::STOPPED);
    EXPECT_EQ(audio.findEffect(last + 1), nullptr);
}

TEST_F(AudioEngineTest, VolumesStayWithinZeroAndOne) {
    audio.setBackgroundMusicVolume(1.7f);
    // Values outside the range are moved to its nearer end: 1.7 becomes 1 and -0.2 becomes 0.
    audio.setEffectsVolume(-0.2f);
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 1.f);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0.f);
    audio.setEffectsVolume(0.4f);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0.4f);
}

TEST_F(AudioEngineTest, PreloadsAreListedOnce) {
    audio.preloadEffect("a.mp3");
    audio.preloadEffect("a.mp3");
    audio.preloadBackgroundMusic("bgm.mp3");
    EXPECT_EQ(audio.getPreloadedEffects(), std::vector<std::string>{"a.mp3"});
    EXPECT_EQ(audio.getPreloadedMusic(), std::vector<std::string>{"bgm.mp3"});
    audio.unloadEffect("a.mp3");
    EXPECT_TRUE(audio.getPreloadedEffects().empty());
}

}  // namespace
