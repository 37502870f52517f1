// The settings box's separate music and sound-effect switches on the audio
// service: what each switch turns on and off from every starting state, what
// is stored under the three keys, and a track asked for again by the next
// scene that keeps playing.
#include <gtest/gtest.h>

#include "AudioTestSupport.h"

using Kind = eng::RecordingAudioBackend::CallKind;

namespace {

class AudioSwitchesTest : public AudioFixture {};

struct Switches {
    bool all, music, effects;
};

// Starting from each stored state, one switch changed; what is heard after,
// and the three stored switches.
TEST_F(AudioSwitchesTest, EachPartSwitchChangesOnlyWhatIsHeardOfThatPart) {
    enum Part { kMusic, kEffects };
    const struct Case {
        const char* what;
        Switches before;
        Part part;
        bool heard;
        Switches after;
    } cases[] = {
        {"music off, effects stay", {true, true, true}, kMusic, false, {true, false, true}},
        {"effects off, music stays", {true, true, true}, kEffects, false, {true, true, false}},
        {"the last part off is all off", {true, false, true}, kEffects, false, {false, true, true}},
        {"the last part off is all off (music)", {true, true, false}, kMusic, false, {false, true, true}},
        {"music on from all off brings music only", {false, true, true}, kMusic, true, {true, true, false}},
        {"effects on from all off brings effects only", {false, true, true}, kEffects, true, {true, false, true}},
        {"music on beside effects", {true, false, true}, kMusic, true, {true, true, true}},
        {"already heard: nothing changes", {true, true, true}, kMusic, true, {true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restartApp();
        AudioUtil* audio = AudioUtil::getInstance();
        audio->m_bAllAudio = c.before.all;
        audio->m_bBgMusic = c.before.music;
        audio->m_bEffectMusic = c.before.effects;
        if (c.part == kMusic) audio->setMusicHeard(c.heard);
        else audio->setEffectsHeard(c.heard);
        EXPECT_EQ(audio->m_bAllAudio, c.after.all);
        EXPECT_EQ(audio->m_bBgMusic, c.after.music);
        EXPECT_EQ(audio->m_bEffectMusic, c.after.effects);
        EXPECT_EQ(c.part == kMusic ? audio->isMusicHeard() : audio->isEffectsHeard(), c.heard);
        // What a new process reads back.
        restartApp();
        AudioUtil* again = AudioUtil::getInstance();
        EXPECT_EQ(again->m_bAllAudio, c.after.all);
        EXPECT_EQ(again->m_bBgMusic, c.after.music);
        EXPECT_EQ(again->m_bEffectMusic, c.after.effects);
    }
}

TEST_F(AudioSwitchesTest, MusicOffStopsTheTrackAndOnStartsTheSceneTrackWhileEffectsPlayOn) {
    AudioUtil* audio = AudioUtil::getInstance();
    audio->playBackGroundMusic("scene.mp3");
    ASSERT_TRUE(m_audio->isMusicPlaying());
    audio->setMusicHeard(false);
    EXPECT_FALSE(m_audio->isMusicPlaying());
    EXPECT_NE(audio->playEffect("tap.mp3"), AudioUtil::kNoSound) << "effects still heard";
    audio->playBackGroundMusic("next.mp3");  // the next scene enters
    EXPECT_FALSE(m_audio->isMusicPlaying());
    m_audio->clear();
    audio->setMusicHeard(true);
    const auto plays = m_audio->callsOf(Kind::PlayMusic);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].path, "next.mp3");

    const unsigned looping = audio->playEffect("loop.mp3", true);
    audio->setEffectsHeard(false);
    EXPECT_EQ(m_audio->getLoopingIds().count(looping), 0u) << "a playing effect stops at once";
    EXPECT_EQ(audio->playEffect("tap.mp3"), AudioUtil::kNoSound);
    EXPECT_TRUE(m_audio->isMusicPlaying()) << "music plays on";
}

TEST_F(AudioSwitchesTest, TheSameTrackAskedForAgainKeepsPlayingUnlessItStopped) {
    AudioUtil* audio = AudioUtil::getInstance();
    audio->playBackGroundMusic("a.mp3");
    audio->playBackGroundMusic("a.mp3");
    EXPECT_EQ(count(Kind::PlayMusic), 1u);
    // Stopped (sound off and on again): asked for again, it starts.
    audio->stopBackGroundMusic();
    audio->playBackGroundMusic("a.mp3");
    EXPECT_EQ(count(Kind::PlayMusic), 2u);
    // With music not heard it is only remembered.
    audio->setMusicHeard(false);
    audio->playBackGroundMusic("b.mp3");
    EXPECT_EQ(count(Kind::PlayMusic), 2u);
    EXPECT_EQ(audio->m_curMusic, "b.mp3");
}

}  // namespace
