// The audio engine over the recording and null backends: what is played,
// under which ids, what is stopped, and the event lines the host prints.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/RecordingAudioBackend.h"

using eng::AudioEngine;
using eng::RecordingAudioBackend;
using Kind = eng::RecordingAudioBackend::CallKind;

// Drives the shared AudioEngine over a backend that records calls, then compares three views of
// the same action: the engine's own state, the recorded backend calls and the event lines. SetUp
// installs a new recorder and an event sink, and each test acts only through audio(). The engine
// owns the recorder, so m_rec is a borrowed pointer that holds only until another backend is set.
// Because the engine is a singleton that outlives the fixture, TearDown has to take both the sink
// and the recorder out again.
class AudioEngineTest : public contenttest::LogCapture {
protected:
    void SetUp() override {
        LogCapture::SetUp();
        auto backend = std::make_unique<RecordingAudioBackend>();
        // Taken before the move below, which leaves backend empty.
        m_rec = backend.get();
        audio()->setBackend(std::move(backend));
        // Kind and detail are joined with one space, so "music pause" arrives as the kind "music"
        // and the detail "pause".
        eng::setEventSink([this](const std::string& kind, const std::string& detail) {
            m_events.push_back(kind + " " + detail);
        });
    }
    void TearDown() override {
        // The sink's lambda holds this, so it has to go before the fixture is destroyed.
        eng::setEventSink(nullptr);
        audio()->setBackend(nullptr);
        LogCapture::TearDown();
    }
    static AudioEngine* audio() { return AudioEngine::getInstance(); }

    RecordingAudioBackend* m_rec = nullptr;
    std::vector<std::string> m_events;
};

TEST_F(AudioEngineTest, MusicStateAndEvents) {
    audio()->preloadBackgroundMusic("Sound/BG/home.mp3");
    audio()->pauseBackgroundMusic();   // nothing plays: no event
    audio()->resumeBackgroundMusic();  // nothing paused: no event
    audio()->stopBackgroundMusic();    // nothing plays: no event
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());

    audio()->playBackgroundMusic("Sound/BG/home.mp3");
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    audio()->pauseBackgroundMusic();
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    audio()->resumeBackgroundMusic();
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    // A new track first stops the old one.
    audio()->playBackgroundMusic("Sound/BG/spa.mp3");
    audio()->stopBackgroundMusic();
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    // Stopping does not forget the path: the last track stays readable although nothing plays.
    EXPECT_EQ("Sound/BG/spa.mp3", audio()->getCurrentMusic());

    // The whole list is compared, so order counts: "music stop" must come before the start of the
    // second track, and neither the preload nor the three idle calls may leave a line.
    EXPECT_EQ((std::vector<std::string>{"music start Sound/BG/home.mp3", "music pause", "music resume",
                                        "music stop", "music start Sound/BG/spa.mp3", "music stop"}),
              m_events);
    const auto plays = m_rec->callsOf(Kind::PlayMusic);
    ASSERT_EQ(2u, plays.size());
    EXPECT_TRUE(plays[0].loop) << "the background track loops by default";
    EXPECT_EQ(1u, m_rec->callsOf(Kind::PreloadMusic).size());
    // One stop comes from the change of track and one from the explicit call; the idle stop at the
    // beginning must not reach the backend.
    EXPECT_EQ(2u, m_rec->callsOf(Kind::StopMusic).size());
}

TEST_F(AudioEngineTest, EffectsGetDistinctIdsAndStopByIdOrAll) {
    const unsigned tap = audio()->playEffect("Sound/tap.mp3");
    // The last two arguments are pan and gain. They differ from each other, so swapping them on
    // the way to the backend would show below.
    const unsigned loop = audio()->playEffect("Sound/water.mp3", true, 1.f, -0.5f, 0.8f);
    const unsigned again = audio()->playEffect("Sound/tap.mp3");
    EXPECT_NE(AudioEngine::kInvalidSoundId, tap);
    EXPECT_NE(tap, loop);
    EXPECT_NE(loop, again);
    EXPECT_NE(tap, again) << "the same path twice is two sounds";
    EXPECT_TRUE(audio()->isEffectPlaying(loop));

    const auto plays = m_rec->callsOf(Kind::PlayEffect);
    ASSERT_EQ(3u, plays.size());
    EXPECT_EQ("Sound/water.mp3", plays[1].path);
    EXPECT_TRUE(plays[1].loop);
    EXPECT_EQ(loop, plays[1].id);
    EXPECT_FLOAT_EQ(-0.5f, plays[1].pan);
    EXPECT_FLOAT_EQ(0.8f, plays[1].gain);
    EXPECT_FALSE(plays[0].loop);

    audio()->stopEffect(loop);
    EXPECT_FALSE(audio()->isEffectPlaying(loop));
    audio()->stopAllEffects();

    // The ids are known only at run time, so the expected lines are built from the returned
    // values. Stopping everything gives a single "stopall" line, not one line per sound.
    const std::string t = std::to_string(tap), l = std::to_string(loop), a = std::to_string(again);
    EXPECT_EQ((std::vector<std::string>{"effect start Sound/tap.mp3 " + t, "effect start Sound/water.mp3 " + l,
                                        "effect start Sound/tap.mp3 " + a, "effect stop " + l, "effect stopall"}),
              m_events);
}

TEST_F(AudioEngineTest, StoppingUnknownOrInvalidIdsIsHarmless) {
    const unsigned id = audio()->playEffect("Sound/water.mp3", true);
    // Drops the traces of the valid play, so that the checks after the loop see only what the bad
    // ids cause.
    m_rec->clear();
    m_events.clear();
    for (unsigned bad : {AudioEngine::kInvalidSoundId, 0u, id + 1000u}) {
        SCOPED_TRACE(bad);
        audio()->stopEffect(bad);
        EXPECT_FALSE(audio()->isEffectPlaying(bad));
    }
    EXPECT_TRUE(m_rec->getCalls().empty()) << "no id the engine never gave out reaches the backend";
    EXPECT_TRUE(m_events.empty());
    EXPECT_TRUE(audio()->isEffectPlaying(id)) << "the playing loop is untouched";
}

TEST_F(AudioEngineTest, WhatCannotBePlayedReturnsTheInvalidIdAndNoEvent) {
    // The recorder now refuses this path, and the engine has to turn the refusal into the invalid
    // id.
    m_rec->setUnplayable("Sound/missing.mp3");
    EXPECT_EQ(AudioEngine::kInvalidSoundId, audio()->playEffect("Sound/missing.mp3"));
    EXPECT_EQ(AudioEngine::kInvalidSoundId, audio()->playEffect(""));
    audio()->playBackgroundMusic("Sound/missing.mp3");
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    audio()->playBackgroundMusic("");  // ignored, with a log line
    EXPECT_TRUE(m_events.empty());
    EXPECT_TRUE(logContains("without a path"));
}

TEST_F(AudioEngineTest, NullBackendRunsSilentButKeepsTheBookkeeping) {
    // Replaces the recorder, so m_rec must not be used in the rest of this test; only engine state
    // and events are checked.
    audio()->setBackend(nullptr);
    EXPECT_STREQ("null", audio()->getBackend()->getName());
    audio()->playBackgroundMusic("Sound/BG/home.mp3");
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    const unsigned loop = audio()->playEffect("Sound/water.mp3", true);
    const unsigned once = audio()->playEffect("Sound/tap.mp3");
    EXPECT_NE(AudioEngine::kInvalidSoundId, loop);
    EXPECT_NE(AudioEngine::kInvalidSoundId, once);
    EXPECT_TRUE(audio()->isEffectPlaying(loop));
    audio()->stopEffect(loop);
    EXPECT_FALSE(audio()->isEffectPlaying(loop));
    EXPECT_EQ("music start Sound/BG/home.mp3", m_events.front());
}
