// Particle files into configs, and the emitter's simulation on fixed steps
// (no GL needed).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "LogCapture.h"
#include "ParticleFiles.h"
#include "engine/particles/ParticleConfig.h"
#include "engine/particles/ParticleEmitter.h"

using contenttest::particleXml;
using eng::ParticleConfig;
using eng::ParticleEmitter;

namespace {

// Turns particle plist text into a ParticleConfig, then steps a ParticleEmitter by hand and checks
// counts, positions and state hashes. Most inputs come from particleXml, which takes a map of
// changed keys; an empty value leaves the key out, as the "missing key" cases show. load passes on
// whether parsing succeeded, for the tests of broken files, while config expects success and hands
// the result to the emitter. An emitter gets its config before the first update, and its time
// moves only through update, so a fixed step makes the counts predictable.
bool load(const std::string& xml, ParticleConfig& out) {
    return ParticleConfig::fromData(xml.data(), xml.size(), "plist/test.plist", out);
}

// Uses EXPECT_TRUE because a fatal ASSERT needs a function returning void. After a failed load the
// caller still gets c and carries on, so later failures in the same test may only be a
// consequence.
ParticleConfig config(const contenttest::ParticleKeys& changes = {}) {
    ParticleConfig c;
    EXPECT_TRUE(load(particleXml(changes), c));
    return c;
}

}  // namespace

class ParticleConfigTest : public contenttest::LogCapture {};

TEST_F(ParticleConfigTest, NumbersMayBeStoredAsIntegerRealOrText) {
    for (const char* form : {"<integer>50</integer>", "<real>50.0</real>", "<string>50</string>"}) {
        SCOPED_TRACE(form);
        ParticleConfig c = config({{"maxParticles", form}, {"angle", form}, {"gravityy", form}});
        EXPECT_EQ(50, c.maxParticles);
        EXPECT_FLOAT_EQ(50.f, c.angle);
        EXPECT_FLOAT_EQ(50.f, c.gravity.y);
    }
}

TEST_F(ParticleConfigTest, ReadsTheDesignerKeySet) {
    ParticleConfig c = config({{"emitterType", "<integer>1</integer>"},
                               {"duration", "<real>2.5</real>"},
                               {"maxRadius", "<real>80</real>"},
                               {"maxRadiusVariance", "<real>5</real>"},
                               {"minRadius", "<real>10</real>"},
                               {"rotatePerSecond", "<real>90</real>"},
                               {"sourcePositionx", "<real>160</real>"},
                               {"sourcePositionVariancey", "<real>7</real>"},
                               {"startColorVarianceGreen", "<real>0.25</real>"},
                               {"finishColorAlpha", "<real>0</real>"},
                               {"blendFuncSource", "<integer>1</integer>"},
                               {"blendFuncDestination", "<integer>771</integer>"},
                               {"textureFileName", "<string>star.png</string>"}});
    EXPECT_EQ(ParticleConfig::EmitterMode::Radial, c.mode);
    EXPECT_FLOAT_EQ(2.5f, c.duration);
    // The file speaks of maximum and minimum, the config of start and end: maxRadius becomes the
    // radius at birth and minRadius the radius at the end of life.
    EXPECT_FLOAT_EQ(80.f, c.startRadius);
    EXPECT_FLOAT_EQ(5.f, c.startRadiusVariance);
    EXPECT_FLOAT_EQ(10.f, c.endRadius);
    EXPECT_FLOAT_EQ(90.f, c.rotatePerSecond);
    // Only the x key is changed here and only the y key for the variance below, so the other axis
    // must stay 0.
    EXPECT_EQ(eng::Vec2(160, 0), c.sourcePosition);
    EXPECT_EQ(eng::Vec2(0, 7), c.sourcePositionVariance);
    EXPECT_FLOAT_EQ(0.25f, c.startColorVariance.g);
    EXPECT_FLOAT_EQ(0.f, c.finishColor.a);
    // The file stores raw GL numbers; 1 and 771 have to come out as these two constants.
    EXPECT_EQ(unsigned(eng::kBlendOne), c.blend.src);
    EXPECT_EQ(unsigned(eng::kBlendOneMinusSrcAlpha), c.blend.dst);
    EXPECT_EQ("star.png", c.textureFileName);
    EXPECT_TRUE(m_lines.empty());
}

TEST_F(ParticleConfigTest, RotationIsDirTakesFlagsNumbersAndTexts) {
    // The last entry leaves the key out: the flag is then false, and its absence is not worth a
    // log line.
    const std::pair<const char*, bool> cases[] = {
        {"<true/>", true}, {"<false/>", false}, {"<integer>1</integer>", true}, {"<real>0</real>", false},
        {"<string>true</string>", true}, {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        EXPECT_EQ(c.second, config({{"rotationIsDir", c.first}}).rotationIsDir);
    }
    EXPECT_TRUE(m_lines.empty());
}

TEST_F(ParticleConfigTest, EmissionRateDefaultsToMaxParticlesOverLifespan) {
    // With no emissionRate the rate is 30 / 1.5 = 20 particles per second, just enough to fill the
    // system within one lifespan.
    ParticleConfig c = config({{"emissionRate", ""}, {"maxParticles", "<integer>30</integer>"},
                               {"particleLifespan", "<real>1.5</real>"}});
    EXPECT_FLOAT_EQ(20.f, c.emissionRate);
}

TEST_F(ParticleConfigTest, BrokenFilesFailAndNameTheFile) {
    struct Case {
        contenttest::ParticleKeys changes;
        const char* logged;
    };
    // Each case spoils one key that the loader insists on: left out, of the wrong type, or with a
    // value it cannot accept. Optional keys behave differently and fall back to a default, as the
    // next test shows.
    const Case cases[] = {
        {{{"maxParticles", ""}}, "missing key \"maxParticles\""},
        {{{"duration", ""}}, "missing key \"duration\""},
        {{{"particleLifespan", ""}}, "missing key \"particleLifespan\""},
        {{{"maxParticles", "<string>many</string>"}}, "\"maxParticles\" is not a number"},
        {{{"duration", "<dict/>"}}, "\"duration\" is not a number"},
        {{{"emitterType", "<integer>2</integer>"}}, "unknown emitterType 2"},
        {{{"maxParticles", "<integer>-5</integer>"}}, "negative"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        // Without this, the file name logged by an earlier case would satisfy the check for the
        // current one.
        m_lines.clear();
        ParticleConfig out;
        EXPECT_FALSE(load(particleXml(c.changes), out));
        EXPECT_TRUE(logContains("plist/test.plist"));
        EXPECT_TRUE(logContains(c.logged));
    }
    // Here the structure itself is wrong: first a plist whose root is an array, then one that is
    // cut off inside the dictionary.
    ParticleConfig out;
    EXPECT_FALSE(load("<plist><array/></plist>", out));
    EXPECT_TRUE(logContains("does not hold a dictionary"));
    EXPECT_FALSE(load("<plist><dict>", out));
}

TEST_F(ParticleConfigTest, BadOptionalValuesAreLoggedAndDefaulted) {
    // Four bad values in one file, and config still expects the load to succeed. Too large a
    // maxParticles is cut to the limit, whereas a negative one makes the load fail.
    ParticleConfig c = config({{"angle", "<string>up</string>"},
                               {"blendFuncSource", "<integer>12345</integer>"},
                               {"textureFileName", "<integer>3</integer>"},
                               {"maxParticles", "<integer>5000000</integer>"}});
    EXPECT_FLOAT_EQ(0.f, c.angle);
    EXPECT_EQ(eng::BlendFunc::ADDITIVE, c.blend);
    EXPECT_EQ("", c.textureFileName);
    EXPECT_EQ(ParticleConfig::kMaxParticlesLimit, c.maxParticles);
    for (const char* what : {"\"angle\" is not a number", "not GL blend factors", "textureFileName is not a text",
                             "limited to"}) {
        EXPECT_TRUE(logContains(what)) << what;
    }
}

// --- emission over time (dt = 1/8 s is exact in binary) ---

TEST(ParticleEmitterTest, EmissionCountsOverTime) {
    struct Case {
        const char* name;
        contenttest::ParticleKeys changes;
        int steps;
        size_t count;
        bool active;
    };
    // Expected counts follow from rate times step. The unchanged file gives one particle per 0.125
    // s step, that is 8 per second. A rate of 16 gives 2 per step, so 10 after 5 steps; a rate of
    // 4 gives half a particle per step, so the fraction must be carried over to reach 5 after 10.
    // A duration of 1 s ends after 8 steps with 8 particles. The derived rate is 16 / 2 = 8 per
    // second, so 8 steps fill half of the 16 places.
    const Case cases[] = {
        {"one per step", {}, 10, 10, true},
        {"capped by maxParticles", {{"maxParticles", "<integer>4</integer>"}}, 10, 4, true},
        {"two per step", {{"emissionRate", "<real>16</real>"}}, 5, 10, true},
        {"one every other step", {{"emissionRate", "<real>4</real>"}}, 10, 5, true},
        {"duration ends emission", {{"duration", "<real>1</real>"}}, 20, 8, false},
        // A particle ages by its first step at once: 0.375 s of life is three
        // steps, the third of which ends it.
        {"short lives: old die as new come", {{"particleLifespan", "<real>0.375</real>"}}, 20, 2, true},
        {"derived rate fills in one lifespan",
         {{"emissionRate", ""}, {"maxParticles", "<integer>16</integer>"}, {"particleLifespan", "<real>2</real>"}},
         8, 8, true},
        {"zero rate emits nothing", {{"emissionRate", "<real>0</real>"}, {"particleLifespan", "<real>0</real>"}},
         10, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleEmitter e;
        e.setConfig(config(c.changes));
        for (int i = 0; i < c.steps; ++i) e.update(0.125f);
        EXPECT_EQ(c.count, e.getParticleCount());
        EXPECT_EQ(c.active, e.isActive());
    }
}

TEST(ParticleEmitterTest, StopResetAndRunTimeDuration) {
    ParticleEmitter e;
    e.setConfig(config({{"particleLifespan", "<real>0.5</real>"}}));
    for (int i = 0; i < 8; ++i) e.update(0.125f);
    // A life of 0.5 s is four steps, and the fourth ends it, so only the particles born in the
    // last three steps are left.
    EXPECT_EQ(3u, e.getParticleCount());
    e.stop();
    EXPECT_FALSE(e.isActive());
    for (int i = 0; i < 4; ++i) e.update(0.125f);
    EXPECT_EQ(0u, e.getParticleCount()) << "living particles play out, none are added";

    e.reset();
    EXPECT_TRUE(e.isActive());
    e.setDuration(0.5f);  // set at run time, counted from the reset
    // Ten steps are 1.25 s, well past the 0.5 s set above.
    for (int i = 0; i < 10; ++i) e.update(0.125f);
    EXPECT_FALSE(e.isActive());
    e.setDuration(-1.f);
    // The emitter has finished by now, so it is reset to start again with the endless duration;
    // the 100 steps that follow are 12.5 s.
    e.reset();
    for (int i = 0; i < 100; ++i) e.update(0.125f);
    EXPECT_TRUE(e.isActive()) << "-1 is endless";

    // Bad steps change nothing.
    const uint64_t before = e.stateHash();
    // The hash stands for the emitter's state, so an ignored step must leave it equal. A NaN added
    // to a time would stay NaN, and later comparisons with it would be false.
    e.update(-1.f);
    e.update(std::nanf(""));
    EXPECT_EQ(before, e.stateHash());
}

TEST(ParticleEmitterTest, SameSeedSameParticlesOtherSeedOthers) {
    // The variances make the particles depend on random draws; without them two seeds could give
    // the same picture.
    const ParticleConfig c = config({{"angleVariance", "<real>180</real>"},
                                     {"speed", "<real>50</real>"},
                                     {"speedVariance", "<real>20</real>"},
                                     {"sourcePositionVariancex", "<real>30</real>"},
                                     {"startParticleSizeVariance", "<real>8</real>"},
                                     {"particleLifespanVariance", "<real>2</real>"}});
    // Builds a new emitter for each run, so nothing but the seed can make two results differ.
    auto run = [&](uint32_t seed) {
        ParticleEmitter e;
        e.setSeed(seed);
        e.setConfig(c);
        for (int i = 0; i < 90; ++i) e.update(1.f / 60.f);
        return e.stateHash();
    };
    EXPECT_EQ(run(7), run(7));
    EXPECT_NE(run(7), run(8));

    ParticleEmitter e;
    e.setConfig(c);
    for (int i = 0; i < 30; ++i) e.update(1.f / 60.f);
    const uint64_t first = e.stateHash();
    e.reset();
    // Setting the seed it already has starts the random sequence over; reset is paired with it to
    // clear the particles and the clock.
    e.setSeed(e.getSeed());
    for (int i = 0; i < 30; ++i) e.update(1.f / 60.f);
    EXPECT_EQ(first, e.stateHash()) << "reset plus the same seed replays the effect";
}

TEST(ParticleEmitterTest, GravityModeMotion) {
    // Speed 40 straight up against gravity -80: after t seconds the particle
    // is near 40t - 40t^2 (explicit steps land within a step's error).
    ParticleEmitter e;
    e.setConfig(config({{"emissionRate", "<real>1</real>"}, {"speed", "<real>40</real>"},
                        {"gravityy", "<real>-80</real>"}}));
    // A power of two, so 1024 steps add up to exactly 1 s without rounding, and the single
    // particle appears on the last of them.
    const float dt = 1.f / 1024.f;
    for (int i = 0; i < 1024; ++i) e.update(dt);  // emitted at t = 1 s, at the last step
    ASSERT_EQ(1u, e.getParticleCount());
    for (int i = 0; i < 512; ++i) e.update(dt);  // 0.5 s later
    const eng::Particle& p = e.getParticles()[0];
    EXPECT_NEAR(0.f, p.pos.x, 1e-3f);
    // After 0.5 s this is 20 - 10 = 10. Stepping is off by about 80 * 0.5 / 1024 / 2 = 0.02, well
    // inside the tolerance. The next particle is not due until t = 2 s, so index 0 is the only
    // one.
    EXPECT_NEAR(40.f * 0.5f - 40.f * 0.25f, p.pos.y, 0.1f);
}

TEST(ParticleEmitterTest, RadialModeCirclesTheSourceAndShrinksItsRadius) {
    ParticleEmitter e;
    // The angle variance of 180 spreads the births round the whole circle, so the distance check
    // below holds for many directions and not just one.
    e.setConfig(config({{"emitterType", "<integer>1</integer>"},
                        {"angleVariance", "<real>180</real>"},
                        {"maxRadius", "<real>60</real>"},
                        {"minRadius", "<real>20</real>"},
                        {"rotatePerSecond", "<real>90</real>"},
                        {"particleLifespan", "<real>4</real>"}}));
    for (int i = 0; i < 8; ++i) e.update(0.125f);
    ASSERT_EQ(8u, e.getParticleCount());
    // Radius 60 -> 20 over 4 s: -10 per second. The oldest has lived 8
    // steps (1 s), the youngest one.
    float smallest = 1e9f, largest = 0.f;
    for (const eng::Particle& p : e.getParticles()) {
        EXPECT_NEAR(p.radius, p.pos.length(), 1e-3f) << "on its circle round the source";
        smallest = std::min(smallest, p.radius);
        largest = std::max(largest, p.radius);
    }
    // The oldest has shrunk for 1 s: 60 - 10 * 1 = 50. The youngest has aged one step: 60 - 10 *
    // 0.125 = 58.75.
    EXPECT_NEAR(50.f, smallest, 1e-3f);
    EXPECT_NEAR(58.75f, largest, 1e-3f);
}
