// How the spa's water tools feel in play: eye drops clean the red veins of
// the eye they land on, and the spray's drops land on the face it is held
// over instead of falling off it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ContentWithout.h"
#include "SpaFixture.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/renderer/Image.h"
#include "engine/canvas/RenderTexture.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Sprite.h"

using namespace eng;

namespace {

// The girl's face centre on the design box, and her pupils (face pictures
// are drawn around it, y up here).
const Vec2 kFace(320, 480);
const Vec2 kLeftPupil(248, 486), kRightPupil(392, 486);

// The face outline of the close-up (face space, y down, from its centre).
const std::vector<Vec2> kFaceOutline = {
    {0, -196}, {70, -192}, {128, -168}, {166, -118}, {180, -40}, {176, 40},   {158, 110}, {118, 165}, {62, 196},
    {0, 204},  {-62, 196}, {-118, 165}, {-158, 110}, {-176, 40}, {-180, -40}, {-166, -118}, {-128, -168}, {-70, -192},
};

bool onFace(const Vec2& world) {
    const Vec2 p(world.x - kFace.x, kFace.y - world.y);
    bool inside = false;
    for (size_t i = 0, j = kFaceOutline.size() - 1; i < kFaceOutline.size(); j = i++) {
        const Vec2& a = kFaceOutline[i];
        const Vec2& b = kFaceOutline[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

class SpaFeelTest : public SpaFixture {
protected:
    void SetUp() override {
        SpaFixture::SetUp();
        m_spa = startSpa(1);
        ASSERT_NE(m_spa, nullptr);
    }
    // Vein pixels (any red coverage) of the red-eye canvas, left and right
    // of the face's middle line.
    void veins(int& left, int& right) {
        ScribbleArmatureNode* canvas = m_spa->getEraseCanvas("retina");
        left = right = 0;
        ASSERT_NE(canvas, nullptr);
        Image* image = canvas->getCanvas()->newImage();
        ASSERT_NE(image, nullptr);
        const int w = image->getWidth();
        for (int y = 0; y < image->getHeight(); ++y) {
            for (int x = 0; x < w; ++x) {
                if (image->getData()[(size_t(y) * w + x) * 4 + 3] < 40) continue;
                (x < w / 2 ? left : right) += 1;
            }
        }
        image->release();
    }
    Spa* m_spa = nullptr;
};

TEST_F(SpaFeelTest, EyeDropsCleanTheVeinsOfTheEyeTheyLandOn) {
    SpaTool* drops = toolWith(m_spa, "eye");
    ASSERT_NE(drops, nullptr);
    int left0 = 0, right0 = 0;
    veins(left0, right0);
    ASSERT_GT(left0, 300);
    ASSERT_GT(right0, 300);

    struct Landing {
        const char* where;
        Vec2 at;
        bool cleansLeft, cleansRight;
    };
    // Each case on a fresh scene; a drop that lands off the pupil by a few
    // units still runs over the eye.
    const Landing landings[] = {
        {"left pupil", kLeftPupil, true, false},
        {"right pupil", kRightPupil, false, true},
        {"right iris, a little low", kRightPupil + Vec2(4, -6), false, true},
        {"the nose, between the eyes", Vec2(320, 430), false, false},
    };
    for (const Landing& l : landings) {
        SCOPED_TRACE(l.where);
        m_spa = startSpa(1);
        ASSERT_NE(m_spa, nullptr);
        drops = toolWith(m_spa, "eye");
        // The bottle's tip held still over the spot: a drop falls onto it.
        const Vec2 tip = l.at + Vec2(0, Spa::kEyeDropFall);
        m_spa->spaToolDown(drops, tip);
        m_spa->spaToolMove(drops, tip + Vec2(0, 1), tip);
        m_spa->spaToolUp(drops, tip);
        stepSeconds(Spa::kEyeDropFallTime + 0.05f);
        int left = 0, right = 0;
        veins(left, right);
        if (l.cleansLeft) {
            EXPECT_LT(left, left0 / 50) << "veins left in the left eye";
        } else {
            EXPECT_EQ(left, left0);
        }
        if (l.cleansRight) {
            EXPECT_LT(right, right0 / 50) << "veins left in the right eye";
        } else {
            EXPECT_EQ(right, right0);
        }
    }
}

TEST_F(SpaFeelTest, WithoutTheirStampTheEyeDropsStillWipeAndNeverPaint) {
    startGameEngine(640, 960, testsupport::contentWithout({"content/spa/eye_drop_brush.png"}, "no-eye-stamp"));
    m_spa = startSpa(1);
    ASSERT_NE(m_spa, nullptr);
    int left0 = 0, right0 = 0;
    veins(left0, right0);
    ASSERT_GT(left0, 300);
    SpaTool* drops = toolWith(m_spa, "eye");
    ASSERT_NE(drops, nullptr);
    // A drop on the left pupil wipes with the round brush: some veins go;
    // the other eye keeps all of its own.
    const Vec2 tip = kLeftPupil + Vec2(0, Spa::kEyeDropFall);
    m_spa->spaToolDown(drops, tip);
    m_spa->spaToolUp(drops, tip);
    stepSeconds(Spa::kEyeDropFallTime + 0.05f);
    int left = 0, right = 0;
    veins(left, right);
    EXPECT_LT(left, left0 - 100);
    EXPECT_EQ(right, right0);
}

// Held over the eye, the dropper itself wipes nothing: the veins stay
// until a drop that left its tip has fallen onto them; held on, it lets a
// drop go every so often; let go, the drops in the air still land.
TEST_F(SpaFeelTest, EyeDropsFallFromTheTipAndCleanOnlyWhereTheyLand) {
    SpaTool* drops = toolWith(m_spa, "eye");
    ASSERT_NE(drops, nullptr);
    int left0 = 0, right0 = 0;
    veins(left0, right0);
    auto fallingDrops = [this] {
        std::vector<Node*> out;
        for (Node* n : m_spa->getUILayer()->getChildren()) {
            auto* sprite = dynamic_cast<Sprite*>(n);
            const std::string name = "content/spa/eye_drop.png";
            if (!sprite || !sprite->getTexture()) continue;
            const std::string& path = sprite->getTexture()->getPath();
            if (path.size() >= name.size() && path.compare(path.size() - name.size(), name.size(), name) == 0)
                out.push_back(n);
        }
        return out;
    };
    // Tip straight over the left pupil, then moved over the left eye and
    // brushed back and forth there, as a child holds it.
    const Vec2 tip = kLeftPupil + Vec2(0, Spa::kEyeDropFall);
    m_spa->spaToolDown(drops, tip);
    for (int i = 0; i < 6; ++i) {
        const Vec2 over = kLeftPupil + Vec2(i % 2 ? -20.f : 20.f, 0);
        m_spa->spaToolMove(drops, tip, over);
        m_spa->spaToolMove(drops, over, tip);
    }
    stepFrames(2);
    int left = 0, right = 0;
    veins(left, right);
    EXPECT_EQ(left, left0) << "the bottle wiped the eye under it";
    const auto inAir = fallingDrops();
    ASSERT_EQ(inAir.size(), 1u) << "one drop leaves the tip";
    EXPECT_LT(inAir[0]->getPositionY(), tip.y);
    EXPECT_GT(inAir[0]->getPositionY(), kLeftPupil.y) << "still falling";
    EXPECT_NEAR(inAir[0]->getPositionX(), tip.x, 0.5f);

    stepSeconds(Spa::kEyeDropFallTime);
    veins(left, right);
    EXPECT_LT(left, left0 / 50) << "the drop landed on the pupil";
    EXPECT_EQ(right, right0);

    // Moved over the right eye and held: the next drop falls there.
    const Vec2 tip2 = kRightPupil + Vec2(0, Spa::kEyeDropFall);
    m_spa->spaToolMove(drops, tip, tip2);
    stepSeconds(Spa::kEyeDropInterval);
    EXPECT_FALSE(fallingDrops().empty()) << "held on, it lets another drop go";
    m_spa->spaToolUp(drops, tip2);
    stepSeconds(Spa::kEyeDropFallTime + 0.3f);
    veins(left, right);
    EXPECT_LT(right, right0 / 50) << "the drop let go before the release still landed";
    EXPECT_TRUE(fallingDrops().empty()) << "the drops are gone once landed";
    stepSeconds(Spa::kEyeDropInterval * 2);
    EXPECT_TRUE(fallingDrops().empty()) << "no drop after the release";
}

TEST_F(SpaFeelTest, OneStrokeOfCleansingMilkLaysABroadBandOfLather) {
    ScribbleArmatureNode* canvas = m_spa->getEraseCanvas("hubble_bubble");
    SpaTool* milk = toolWith(m_spa, "cleansingmilk");
    ASSERT_TRUE(canvas && milk);
    Image* before = canvas->getCanvas()->newImage();
    m_spa->spaToolDown(milk, Vec2(230, 470));
    m_spa->spaToolMove(milk, Vec2(230, 470), Vec2(410, 470));
    m_spa->spaToolUp(milk, Vec2(410, 470));
    Image* after = canvas->getCanvas()->newImage();
    ASSERT_TRUE(before && after);
    // Rows of the canvas's middle column that the stroke changed: the band
    // is wider than the round brush (48) that would leave a thin stripe.
    const int w = after->getWidth(), col = w / 2;
    int first = -1, last = -1;
    for (int row = 0; row < after->getHeight(); ++row) {
        const size_t i = (size_t(row) * w + col) * 4;
        bool changed = false;
        for (int k = 0; k < 4; ++k) changed = changed || before->getData()[i + k] != after->getData()[i + k];
        if (!changed) continue;
        if (first < 0) first = row;
        last = row;
    }
    before->release();
    after->release();
    ASSERT_GE(first, 0) << "the milk lays nothing";
    EXPECT_GE(last - first + 1, 64);
}

TEST_F(SpaFeelTest, TheSprayLandsOnTheFaceItIsHeldOver) {
    SpaTool* spray = toolWith(m_spa, "water", "erase");
    ASSERT_NE(spray, nullptr);
    struct Spot {
        const char* where;
        Vec2 at;
    };
    const Spot spots[] = {
        {"forehead", Vec2(320, 640)}, {"left cheek", Vec2(220, 420)},
        {"right cheek", Vec2(420, 420)}, {"nose", Vec2(320, 440)},
    };
    for (const Spot& s : spots) {
        SCOPED_TRACE(s.where);
        m_spa->spaToolDown(spray, s.at);
        ParticleSystem* shower = m_spa->getShower();
        ASSERT_NE(shower, nullptr);
        // Held there for two thirds of a second: longer than a drop lives.
        for (int frame = 0; frame < 40; ++frame) {
            m_spa->spaToolMove(spray, s.at, s.at);
            stepFrames(1);
        }
        const auto& particles = shower->getEmitter().getParticles();
        EXPECT_GT(particles.size(), 20u) << "the spray shows";
        int off = 0;
        for (const Particle& p : particles) off += !onFace(p.birthPos + p.pos);
        EXPECT_EQ(off, 0) << "drops fall off the face";
        m_spa->spaToolUp(spray, s.at);
        stepFrames(30);
    }
}

}  // namespace
