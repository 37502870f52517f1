// The particle system node in a running scene: files and textures,
// auto-remove, one draw call per system, visibility and what reaches the
// screen.
#include <gtest/gtest.h>

#include <vector>

#include "EngineFixture.h"
#include "ParticleFiles.h"
#include "engine/app/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"

using contenttest::particleXml;
using eng::ParticleSystem;

// Writes small particle plists into a temporary folder and runs the systems made from them in a
// live scene, checking texture fallback, life span, draw calls, pixels and frame requests. SetUp
// puts a new folder on the search path and starts an empty scene. A test then calls writeEffect,
// passes the same short name to ParticleSystem::create, and usually adds the node to m_scene and
// steps frames before it looks at the outcome. The expected counts follow from the emission rate,
// the particle cap and the time stepped.
class ParticleSystemTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        m_dir = testsupport::makeTempDir("particles");
        // With the folder on the search path, create() finds an effect by the short name that
        // writeEffect returns, such as "fx/dot.plist".
        eng::FileUtils::getInstance()->addSearchPath(m_dir, true);
        m_scene = eng::Scene::create();
        runScene(m_scene);
    }

    // Writes a particle file (and optionally a red 8x8 texture beside it).
    std::string writeEffect(const std::string& name, const contenttest::ParticleKeys& keys, bool withTexture) {
        const std::string xml = particleXml(keys);
        // EXPECT rather than ASSERT: a gtest ASSERT returns without a value, which a function
        // returning a string cannot do.
        EXPECT_TRUE(eng::FileUtils::getInstance()->writeFileAtomically(m_dir + name, xml.data(), xml.size()));
        if (withTexture) {
            std::vector<uint8_t> rgba(8 * 8 * 4, 0);
            // Sets bytes 0 and 3 of each four-byte pixel, red and alpha; green and blue stay 0,
            // which gives opaque red.
            for (size_t i = 0; i < rgba.size(); i += 4) rgba[i] = rgba[i + 3] = 255;
            eng::Image* image = new eng::Image();
            EXPECT_TRUE(image->initWithRawData(rgba.data(), 8, 8));
            // The path is fixed whatever name is, so withTexture suits a plist in fx, and the
            // caller creates that folder first.
            EXPECT_TRUE(image->saveToPng(m_dir + "fx/red.png"));
            image->release();
        }
        return name;
    }

    // Each call moves the scene on by one frame. The count covers the whole frame, so anything
    // else drawn in the scene would add to it.
    unsigned drawCallsOfOneFrame() {
        stepFrames(1);
        return eng::Director::getInstance()->getRenderer()->getDrawCallsLastFrame();
    }

    // Must end in a slash, as file names are appended to it directly.
    std::string m_dir;
    // Borrowed and set anew by SetUp for each test; the fixture itself neither retains nor
    // releases it.
    eng::Scene* m_scene = nullptr;
};

TEST_F(ParticleSystemTest, TextureBesideTheFileOrASoftDot) {
    eng::FileUtils::getInstance()->createDirectory(m_dir + "fx");
    writeEffect("fx/red.plist", {{"textureFileName", "<string>red.png</string>"}}, true);
    // The plist says only red.png, and that picture lies in fx, so finding it shows that the name
    // is taken relative to the plist's own folder.
    ParticleSystem* found = ParticleSystem::create("fx/red.plist");
    ASSERT_NE(nullptr, found);
    EXPECT_FALSE(found->isUsingSoftDot());
    EXPECT_EQ(8, found->getTexture()->getPixelsWide());

    struct Case {
        const char* texture;
        const char* logged;
    };
    // A texture that cannot be used must not cost the whole effect: each case still yields a
    // system with the 32-pixel soft dot, and the log gives the reason.
    const Case cases[] = {
        {"<string>nothere.png</string>", "not found"},
        {"<string>../../etc/passwd</string>", "leaves the content folders"},
        {"<string>/abs/red.png</string>", "leaves the content folders"},
        {"", "no textureFileName"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        writeEffect("fx/dot.plist", {{"textureFileName", c.texture}}, false);
        ParticleSystem* ps = ParticleSystem::create("fx/dot.plist");
        ASSERT_NE(nullptr, ps);
        EXPECT_TRUE(ps->isUsingSoftDot());
        ASSERT_NE(nullptr, ps->getTexture());
        EXPECT_EQ(32, ps->getTexture()->getPixelsWide());
        EXPECT_TRUE(logContains(c.logged));
    }
    // A missing plist, unlike a missing texture, gives no system at all.
    EXPECT_EQ(nullptr, ParticleSystem::create("fx/absent.plist"));
    EXPECT_TRUE(logContains("fx/absent.plist"));
}

TEST_F(ParticleSystemTest, SourcePositionPlacesTheNode) {
    // One coordinate is a real and the other an integer, so both plist number types have to be
    // read.
    writeEffect("placed.plist", {{"sourcePositionx", "<real>160</real>"}, {"sourcePositiony", "<integer>240</integer>"}},
                false);
    ParticleSystem* ps = ParticleSystem::create("placed.plist");
    ASSERT_NE(nullptr, ps);
    EXPECT_EQ(eng::Vec2(160, 240), ps->getPosition());
}

TEST_F(ParticleSystemTest, AutoRemoveOnFinish) {
    // 0.5 s of emission, particles of 0.5 s: done within about 1 s.
    writeEffect("burst.plist", {{"duration", "<real>0.5</real>"}, {"particleLifespan", "<real>0.5</real>"},
                                {"emissionRate", "<real>60</real>"}},
                false);
    // Both come from one file and differ only in the auto-remove flag, so any difference at the
    // end is due to it.
    ParticleSystem* removing = ParticleSystem::create("burst.plist");
    ParticleSystem* staying = ParticleSystem::create("burst.plist");
    ASSERT_TRUE(removing && staying);
    removing->setAutoRemoveOnFinish(true);
    m_scene->addChild(removing);
    m_scene->addChild(staying);
    // 0.25 s at 60 a second is about 15 births, and none has reached its 0.5 s of life yet.
    stepSeconds(0.25f);
    EXPECT_GT(removing->getParticleCount(), 10u);
    EXPECT_TRUE(removing->isActive());
    // Now at 0.75 s: emission ended at 0.5 s, but particles born after 0.25 s are still alive, so
    // the node may not leave yet.
    stepSeconds(0.5f);
    EXPECT_FALSE(removing->isActive());
    EXPECT_EQ(m_scene, removing->getParent()) << "still has living particles";
    // Now at 1.25 s, past the last death at about 1 s. From here on the test does not use
    // removing, since the scene has let go of it and the pointer may dangle.
    stepSeconds(0.5f);
    EXPECT_EQ(2u - 1u, m_scene->getChildrenCount());
    EXPECT_EQ(m_scene, staying->getParent()) << "without auto-remove the finished system stays";
    EXPECT_EQ(0u, staying->getParticleCount());

    // A finished system can be started again in place; at 60 a second, three frames of 1/60 s bear
    // three particles.
    staying->resetSystem();
    stepFrames(3);
    EXPECT_TRUE(staying->isActive());
    EXPECT_EQ(3u, staying->getParticleCount());
}

TEST_F(ParticleSystemTest, OneDrawCallPerSystemWhateverTheParticleCount) {
    writeEffect("many.plist", {{"emissionRate", "<real>6000</real>"}, {"maxParticles", "<integer>500</integer>"},
                               {"sourcePositionVariancex", "<real>200</real>"}},
                false);
    ParticleSystem* ps = ParticleSystem::create("many.plist");
    ASSERT_NE(nullptr, ps);
    ps->setPosition(320, 480);
    m_scene->addChild(ps);
    EXPECT_EQ(1u, drawCallsOfOneFrame()) << "first frame";
    // 6000 a second is 100 a frame, so the cap of 500 is reached in five frames and ten leave a
    // margin.
    stepFrames(10);
    EXPECT_EQ(500u, ps->getParticleCount());
    EXPECT_EQ(1u, drawCallsOfOneFrame());

    // A second system with other blending is a second draw call, not 500 more.
    ParticleSystem* other = ParticleSystem::create("many.plist");
    ASSERT_NE(nullptr, other);
    other->setBlendFunc(eng::BlendFunc::ALPHA_PREMULTIPLIED);
    m_scene->addChild(other);
    stepFrames(10);
    EXPECT_EQ(2u, drawCallsOfOneFrame());
    // Taken out so that the counts below belong to ps alone.
    other->removeFromParent();

    // Hidden: not drawn, but it keeps running.
    ps->setVisible(false);
    EXPECT_EQ(0u, drawCallsOfOneFrame());
    ps->setVisible(true);
    // The system has already run longer than 0 s, so the next update ends its emission.
    ps->setDuration(0.f);
    stepSeconds(0.1f);
    EXPECT_FALSE(ps->isActive()) << "duration set at run time";
}

TEST_F(ParticleSystemTest, ParticlesReachTheScreenWhereTheSystemIs) {
    // 600 a second is 10 a frame, so the cap of 20 is full after two of the five frames stepped
    // below.
    writeEffect("dot.plist", {{"emissionRate", "<real>600</real>"}, {"maxParticles", "<integer>20</integer>"},
                              {"startParticleSize", "<real>40</real>"},
                              {"blendFuncSource", "<integer>1</integer>"},
                              {"blendFuncDestination", "<integer>771</integer>"}},
                false);
    ParticleSystem* ps = ParticleSystem::create("dot.plist");
    ASSERT_NE(nullptr, ps);
    ps->setPosition(200, 300);
    m_scene->addChild(ps);
    stepFrames(5);
    const eng::Color4B centre = screenPixel(200, 300);
    // 200 across and 300 up from the system, far beyond the reach of a particle of size 40, so
    // only background is read here.
    const eng::Color4B away = screenPixel(400, 600);
    EXPECT_GT(centre.r, 200) << "a soft white dot at the system's position";
    EXPECT_EQ(0, away.r);
}

TEST_F(ParticleSystemTest, FreeParticlesStayBehindGroupedOnesFollow) {
    writeEffect("trail.plist", {{"emissionRate", "<real>600</real>"}, {"maxParticles", "<integer>5</integer>"},
                                {"startParticleSize", "<real>30</real>"},
                                {"blendFuncSource", "<integer>1</integer>"},
                                {"blendFuncDestination", "<integer>771</integer>"}},
                false);
    for (ParticleSystem::PositionType type : {ParticleSystem::PositionType::Free, ParticleSystem::PositionType::Grouped}) {
        const bool free = type == ParticleSystem::PositionType::Free;
        SCOPED_TRACE(free ? "free" : "grouped");
        ParticleSystem* ps = ParticleSystem::create("trail.plist");
        ASSERT_NE(nullptr, ps);
        ps->setPositionType(type);
        ps->setPosition(100, 100);
        m_scene->addChild(ps);
        stepFrames(2);  // all five particles born at (100, 100)
        // The cap of five is already full, so while those particles live none can be born at the
        // new place and blur the difference.
        ps->setPosition(400, 400);
        stepFrames(1);
        // Each comparison checks both ways: a free system must be bright at the old place and dark
        // at the new one, a grouped system the reverse.
        EXPECT_EQ(free, screenPixel(100, 100).r > 200);
        EXPECT_EQ(!free, screenPixel(400, 400).r > 200);
        // Removed so that its dots do not show up in the pixels of the next round.
        ps->removeFromParent();
    }
}

// A particle system is ambient animation while it emits or has particles
// alive, and asks for no frame once it is done (a finished system left in
// the scene keeps nothing moving); paused with its scene, it asks for none.
TEST_F(ParticleSystemTest, AsksForAmbientFramesOnlyWhileAnythingMoves) {
    writeEffect("short.plist", {{"duration", "<real>0.25</real>"}, {"particleLifespan", "<real>0.25</real>"},
                                {"emissionRate", "<real>60</real>"}},
                false);
    eng::Director* director = eng::Director::getInstance();
    stepFrames(2);
    // The baseline: were the empty scene already asking for frames, the checks below would say
    // nothing about the particle system.
    ASSERT_EQ(director->getFrameNeed(), eng::FrameNeed::kNone) << "an empty scene";
    ParticleSystem* ps = ParticleSystem::create("short.plist");
    ASSERT_NE(ps, nullptr);
    m_scene->addChild(ps);
    stepFrames(1);
    EXPECT_EQ(director->getFrameNeed(), eng::FrameNeed::kAmbient) << "emitting";
    // About 0.32 s in: emission stopped at 0.25 s, while the last particles live until about 0.5
    // s.
    stepSeconds(0.3f);
    EXPECT_FALSE(ps->isActive());
    EXPECT_GT(ps->getParticleCount(), 0u);
    EXPECT_EQ(director->getFrameNeed(), eng::FrameNeed::kAmbient) << "particles still alive";
    stepSeconds(0.3f);
    EXPECT_EQ(ps->getParticleCount(), 0u);
    EXPECT_EQ(director->getFrameNeed(), eng::FrameNeed::kNone) << "done";
    ps->resetSystem();
    // No frame is stepped between the reset and this check, so the answer has to follow the
    // system's present state and not the last frame.
    EXPECT_EQ(director->getFrameNeed(), eng::FrameNeed::kAmbient) << "started again";
    // The system is still active here, but a paused target gets no updates, so new frames would
    // change nothing.
    director->getScheduler()->pauseTarget(ps);
    EXPECT_EQ(director->getFrameNeed(), eng::FrameNeed::kNone) << "paused";
}
