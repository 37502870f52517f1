// The audio service against the recording backend: switches, remembered
// track, muted effects and persistence across a restart.
#include <gtest/gtest.h>

#include "AudioTestSupport.h"

using Kind = eng::RecordingAudioBackend::CallKind;

namespace {

// The tests drive the service through AudioUtil::getInstance() and judge it by what reaches
// m_audio. Many call m_audio->clear() midway, after which the counts cover only the later steps.
class AudioUtilTest : public AudioFixture {};

// The key-value store is fresh, so none of the switches has been saved yet and each must fall back
// to on.
TEST_F(AudioUtilTest, FirstLaunchHasEverySwitchOnAndMusicLoops) {
    AudioUtil* audio = AudioUtil::getInstance();
    EXPECT_TRUE(audio->m_bAllAudio);
    EXPECT_TRUE(audio->m_bBgMusic);
    EXPECT_TRUE(audio->m_bEffectMusic);
    audio->playBackGroundMusic("Sound/BG/two-times-better.mp3");
    const auto plays = m_audio->callsOf(Kind::PlayMusic);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].path, "Sound/BG/two-times-better.mp3");
    EXPECT_TRUE(plays[0].loop);
    // The next scene asking for the same track: it keeps playing.
    audio->playBackGroundMusic("Sound/BG/two-times-better.mp3");
    EXPECT_EQ(count(Kind::PlayMusic), 1u);
    EXPECT_EQ(count(Kind::StopMusic), 0u);
    // Another track replaces it; the first one asked for again starts anew.
    audio->playBackGroundMusic("Sound/BG/new-happy-friends.mp3");
    audio->playBackGroundMusic("Sound/BG/two-times-better.mp3");
    // One play for the first request, none for the repeat, one for the other track and one for the
    // return to the first: 3.
    EXPECT_EQ(count(Kind::PlayMusic), 3u);
}

// The remembered track links the steps: playBackGroundMusic stores the path in m_curMusic even
// while sound is off, and switching sound on plays whatever is stored there.
TEST_F(AudioUtilTest, SoundOffThenSceneChangeThenOnStartsTheNewTrack) {
    AudioUtil* audio = AudioUtil::getInstance();
    audio->playBackGroundMusic("old.mp3");
    // A toggle: this call turns everything off and the second one below turns it on again.
    audio->switchAllAudio();
    EXPECT_FALSE(audio->m_bAllAudio);
    // At least one, because the test leaves open how many stop calls switching off makes.
    EXPECT_GE(count(Kind::StopMusic), 1u);
    m_audio->clear();
    audio->playBackGroundMusic("new.mp3");  // the next scene enters
    EXPECT_EQ(count(Kind::PlayMusic), 0u);
    EXPECT_EQ(audio->m_curMusic, "new.mp3");
    audio->switchAllAudio();
    const auto plays = m_audio->callsOf(Kind::PlayMusic);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].path, "new.mp3");
}

TEST_F(AudioUtilTest, MutedEffectsReturnTheNoSoundIdAndPlayNothing) {
    AudioUtil* audio = AudioUtil::getInstance();
    const unsigned id = audio->playEffect("Sound/UI/button_common1.mp3", false);
    // The largest 32-bit unsigned value is the id that means no sound was started, so a real
    // effect must get another one.
    EXPECT_NE(id, 4294967295u);
    const auto played = m_audio->callsOf(Kind::PlayEffect);
    ASSERT_EQ(played.size(), 1u);
    // Pitch 1, pan 0 and gain 1 leave the sound as recorded: normal speed, centred, full volume.
    EXPECT_EQ(played[0].pitch, 1.f);
    EXPECT_EQ(played[0].pan, 0.f);
    EXPECT_EQ(played[0].gain, 1.f);

    audio->switchAllAudio();
    // Cleared after the switch, so stops made by switching off don't count in the checks below.
    m_audio->clear();
    EXPECT_EQ(audio->playEffect("Sound/UI/button_common1.mp3", false), 4294967295u);
    // Passes the id of a real effect, so the stop count below shows that the mute check comes
    // before the stop.
    EXPECT_EQ(audio->playEffectWithStop("Sound/UI/button_common1.mp3", true, id), 4294967295u);
    audio->playRandomEffect({"a.mp3", "b.mp3"});
    audio->stopEffectBySoundId(4294967295u);  // harmless
    EXPECT_EQ(count(Kind::PlayEffect), 0u);
    EXPECT_EQ(count(Kind::StopEffect), 0u) << "a muted playEffectWithStop stops nothing";
}

TEST_F(AudioUtilTest, EffectsOffOnItsOwnMutesEffectsButNotMusic) {
    AudioUtil* audio = AudioUtil::getInstance();
    // Leaves the overall switch on, so the silence in the next check comes from the effects switch
    // alone.
    audio->closeAllEffect();
    EXPECT_EQ(audio->playEffect("x.mp3", false), 4294967295u);
    audio->playBackGroundMusic("m.mp3");
    EXPECT_EQ(count(Kind::PlayMusic), 1u);
    audio->closeBgMusic();
    m_audio->clear();
    audio->playBackGroundMusic("m.mp3");
    EXPECT_EQ(count(Kind::PlayMusic), 0u);
    // Opening everything again starts no music by itself.
    audio->openAllAudio();
    // Unlike switchAllAudio, which starts the remembered track when it turns sound on,
    // openAllAudio only sets the switches. m_curMusic is m.mp3 here, so there was a track it could
    // have started.
    EXPECT_EQ(count(Kind::PlayMusic), 0u);
    EXPECT_TRUE(audio->m_bBgMusic && audio->m_bEffectMusic && audio->m_bAllAudio);
}

TEST_F(AudioUtilTest, SwitchingOffStopsPlayingEffectsAtOnce) {
    AudioUtil* audio = AudioUtil::getInstance();
    // Looping, so the effect stays in the backend's set of looping ids until something stops it.
    const unsigned looping = audio->playEffect("Sound/Game/SPA/shower.mp3", true);
    ASSERT_EQ(m_audio->getLoopingIds().count(looping), 1u);
    audio->switchAllAudio();
    EXPECT_TRUE(m_audio->getLoopingIds().empty());
    // One call stops all effects together; the service doesn't stop them id by id.
    EXPECT_EQ(count(Kind::StopAllEffects), 1u);
}

TEST_F(AudioUtilTest, PlayEffectWithStopStopsTheOldEffectFirst) {
    AudioUtil* audio = AudioUtil::getInstance();
    const unsigned first = audio->playEffect("loop.mp3", true);
    const unsigned second = audio->playEffectWithStop("loop.mp3", true, first);
    EXPECT_NE(second, 4294967295u);
    // The first id gone and the second present also proves that the new effect got an id of its
    // own.
    EXPECT_EQ(m_audio->getLoopingIds().count(first), 0u);
    EXPECT_EQ(m_audio->getLoopingIds().count(second), 1u);
}

// The remembered track and the one being played part here: m_curMusic becomes empty while the
// backend receives no call and stays on m.mp3.
TEST_F(AudioUtilTest, EmptyPathIsRememberedAndStopsNothing) {
    AudioUtil* audio = AudioUtil::getInstance();
    audio->playBackGroundMusic("m.mp3");
    m_audio->clear();
    audio->playBackGroundMusic("");
    EXPECT_EQ(audio->m_curMusic, "");
    EXPECT_TRUE(m_audio->getCalls().empty());
    EXPECT_EQ(m_audio->getCurrentMusic(), "m.mp3");
}

TEST_F(AudioUtilTest, RandomVoiceLineComesFromTheListAndAnEmptyListPlaysNothing) {
    AudioUtil* audio = AudioUtil::getInstance();
    const std::vector<std::string> lines = {"a.mp3", "b.mp3", "c.mp3"};
    // The picks are random, so the test checks only that each comes from the list, not how often
    // or in what order.
    for (int i = 0; i < 20; ++i) audio->playRandomEffect(lines);
    const auto played = m_audio->effectsPlayed();
    ASSERT_EQ(played.size(), 20u);
    for (const std::string& p : played) EXPECT_TRUE(p == "a.mp3" || p == "b.mp3" || p == "c.mp3") << p;
    for (const auto& c : m_audio->callsOf(Kind::PlayEffect)) EXPECT_FALSE(c.loop);
    EXPECT_TRUE(logContains("================>index:"));

    m_audio->clear();
    // An empty list has no valid index, so the service must return without any call to the
    // backend.
    audio->playRandomEffect({});
    EXPECT_TRUE(m_audio->getCalls().empty());
}

// Turning everything off leaves the music switch itself on. After the restart the overall switch
// alone is therefore what keeps the music silent.
TEST_F(AudioUtilTest, SwitchesSurviveARestartOnTheSameStore) {
    AudioUtil::getInstance()->switchAllAudio();
    AudioUtil::getInstance()->closeAllEffect();
    restartApp();
    // Fetched again because the restart replaces the service, and a pointer taken before it must
    // not be used.
    AudioUtil* audio = AudioUtil::getInstance();
    EXPECT_FALSE(audio->m_bAllAudio);
    EXPECT_TRUE(audio->m_bBgMusic);
    EXPECT_FALSE(audio->m_bEffectMusic);
    audio->playBackGroundMusic("m.mp3");
    EXPECT_EQ(count(Kind::PlayMusic), 0u) << "relaunching with sound off starts silent";

    audio->openAllAudio();
    // A second restart checks the other direction: switches turned back on are stored too, not
    // just those turned off.
    restartApp();
    EXPECT_TRUE(AudioUtil::getInstance()->m_bAllAudio);
    EXPECT_TRUE(AudioUtil::getInstance()->m_bEffectMusic);
}

// The track is paused (not stopped) when the switches change, as when a
// store written by an earlier run is read again: only the guard keeps a
// paused track from resuming with sound or music off.
TEST_F(AudioUtilTest, ResumeOnlyWithMusicAllowed) {
    struct Case { bool all, music; size_t resumes; };
    // All four combinations: the track resumes only when both switches are on.
    const Case cases[] = {{true, true, 1}, {false, true, 0}, {true, false, 0}, {false, false, 0}};
    for (const Case& c : cases) {
        // Labels a failure with the two switches as digits, so 10 means sound on and music off.
        SCOPED_TRACE(std::to_string(c.all) + std::to_string(c.music));
        AudioUtil* audio = AudioUtil::getInstance();
        audio->playBackGroundMusic("m.mp3");
        audio->pauseBackgroundMusic();
        // Written straight to the store, because the service's own switch would stop the track and
        // leave nothing paused to resume.
        eng::UserDefault::getInstance()->setBoolForKey("AllAudio", c.all);
        eng::UserDefault::getInstance()->setBoolForKey("BgMusic", c.music);
        // The service keeps its switches in memory, so a change in the store has no effect until
        // they are loaded again.
        audio->loadAudioConfig();
        m_audio->clear();
        audio->resumeBackgroundMusic();
        EXPECT_EQ(count(Kind::ResumeMusic), c.resumes);
        EXPECT_EQ(count(Kind::StopMusic), 0u) << "the switches alone stop nothing";
        // Back to a playing track with every switch on for the next case.
        eng::UserDefault::getInstance()->setBoolForKey("AllAudio", true);
        eng::UserDefault::getInstance()->setBoolForKey("BgMusic", true);
        // Without this reload the next case would start with music still disallowed, and its
        // playBackGroundMusic would only remember the track.
        audio->loadAudioConfig();
    }
}

}  // namespace
