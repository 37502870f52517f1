// Where the spa's water tools clean, against where their water is seen to
// land, with the tools taken off the shelf and held by touches as a child
// does, on three screen shapes: the eye drops land on the mark under the
// dropper's tip and clear the eye white they land on, and the spray washes
// where its mist comes down, not at its nozzle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "SpaFixture.h"
#include "engine/app/Director.h"
#include "engine/armature/Bone.h"
#include "engine/canvas/RenderTexture.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Sprite.h"

using namespace eng;

namespace {

struct Shape {
    int w, h;
};
const Shape kShapes[] = {{1080, 1920}, {1200, 1200}, {1080, 2520}};

// The eye openings from the face's centre (units, y up): the pictures draw
// them around (+-72, +10), 34 wide and 40 high each way.
const Vec2 kEyeOffset[2] = {Vec2(-72, 10), Vec2(72, 10)};
const float kEyeRx = 34.f, kEyeRy = 40.f;

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

class SpaAimTest : public SpaFixture {
protected:
    void start(const Shape& shape) {
        startGameEngine(shape.w, shape.h);
        m_shape = shape;
        restart();
    }
    void restart() {
        m_spa = startSpa(1);
        ASSERT_NE(m_spa, nullptr);
        ASSERT_NE(m_spa->getArmature(), nullptr);
        m_face = m_spa->getArmature()->getPosition();
    }
    Vec2 eye(int side) const { return m_face + kEyeOffset[side]; }

    // Where the finger holds a tool whose working point is at `work`.
    static Vec2 fingerFor(const SpaTool* tool, const Vec2& work) {
        const Size s = tool->getUseSprite()->getContentSize();
        const Vec2 grip = tool->getDragPoint(), tip = tool->getResponsePoint();
        return work + Vec2((grip.x - tip.x) * s.width, (grip.y - tip.y) * s.height);
    }
    // Finger down on the resting tool and dragged, as a quick finger does,
    // to where it holds the tool's working point at `work`.
    void takeTo(SpaTool* tool, const Vec2& work) {
        const Vec2 from = centreOf(tool);
        const Vec2 to = fingerFor(tool, work);
        touchDown(from.x, from.y);
        stepFrames(1);
        const int moves = std::max(1, int((to - from).length() / 8.f));
        for (int i = 1; i <= moves; ++i) {
            const Vec2 at = from + (to - from) * (float(i) / float(moves));
            touchMove(at.x, at.y);
            if (i % 4 == 0) stepFrames(1);
        }
        stepFrames(1);
        ASSERT_EQ(m_spa->getPageControl()->getDragTool(), tool) << "the tool is in the hand";
    }

    // World position of canvas pixel (x, row) of a bone's canvas (rows from
    // the top, as read back); the canvas hangs centred on its bone.
    static Vec2 worldOf(Bone* bone, const Image* image, int x, int row) {
        const Vec2 half(float(image->getWidth()) / 2.f, float(image->getHeight()) / 2.f);
        const Vec2 local(float(x) + 0.5f, float(image->getHeight() - 1 - row) + 0.5f);
        return bone->getWorldTransform().apply(local - half);
    }
    // Red-vein pixels of the red-eye canvas inside each eye's opening.
    void veins(int out[2]) {
        out[0] = out[1] = 0;
        ScribbleArmatureNode* canvas = m_spa->getEraseCanvas("retina");
        Bone* bone = m_spa->getArmature()->getBone("retina");
        ASSERT_TRUE(canvas && bone);
        Image* image = canvas->getCanvas()->newImage();
        ASSERT_NE(image, nullptr);
        for (int row = 0; row < image->getHeight(); ++row) {
            for (int x = 0; x < image->getWidth(); ++x) {
                if (image->getData()[(size_t(row) * image->getWidth() + x) * 4 + 3] < 40) continue;
                const Vec2 w = worldOf(bone, image, x, row);
                for (int side = 0; side < 2; ++side) {
                    const Vec2 d = w - eye(side);
                    // A little past the opening: the lids' edge.
                    const float rx = kEyeRx + 4, ry = kEyeRy + 4;
                    if ((d.x / rx) * (d.x / rx) + (d.y / ry) * (d.y / ry) <= 1.f) out[side] += 1;
                }
            }
        }
        image->release();
    }
    std::vector<Sprite*> fallingDrops() const {
        std::vector<Sprite*> out;
        for (Node* n : m_spa->getUILayer()->getChildren()) {
            auto* sprite = dynamic_cast<Sprite*>(n);
            if (sprite && sprite->getTexture() && endsWith(sprite->getTexture()->getPath(), "content/spa/eye_drop.png"))
                out.push_back(sprite);
        }
        return out;
    }
    // Screen pixels inside an eye's opening that differ between the scene
    // drawn with and without the layer of tools in front of it.
    int eyePixelsCovered(int side) {
        for (Sprite* drop : fallingDrops()) drop->setVisible(false);
        if (m_spa->getEyeDropAim()) m_spa->getEyeDropAim()->setVisible(false);
        Image* with = captureScreen();
        m_spa->getUILayer()->setVisible(false);
        Image* without = captureScreen();
        m_spa->getUILayer()->setVisible(true);
        if (m_spa->getEyeDropAim()) m_spa->getEyeDropAim()->setVisible(true);
        int covered = -1;
        if (with && without) {
            covered = 0;
            const float px = float(m_shape.w) / Director::getInstance()->getWinSize().width;
            const Vec2 c = eye(side);
            for (float dy = -kEyeRy; dy <= kEyeRy; dy += 2.f) {
                for (float dx = -kEyeRx; dx <= kEyeRx; dx += 2.f) {
                    if ((dx / kEyeRx) * (dx / kEyeRx) + (dy / kEyeRy) * (dy / kEyeRy) > 1.f) continue;
                    const int x = int((c.x + dx) * px), row = m_shape.h - 1 - int((c.y + dy) * px);
                    if (x < 0 || x >= with->getWidth() || row < 0 || row >= with->getHeight()) continue;
                    const size_t i = (size_t(row) * with->getWidth() + x) * 4;
                    int diff = 0;
                    for (int k = 0; k < 3; ++k) diff += std::abs(int(with->getData()[i + k]) - int(without->getData()[i + k]));
                    covered += diff > 24;
                }
            }
        }
        if (with) with->release();
        if (without) without->release();
        return covered;
    }

    Shape m_shape{};
    Spa* m_spa = nullptr;
    Vec2 m_face;
};

// The dropper taken off the shelf and held still with the mark under its
// tip over a spot of the face: the drop let go there lands on the mark, and
// the eye white it lands on is cleared whole, the other eye left alone.
TEST_F(SpaAimTest, EyeDropsLandOnTheAimMarkAndClearTheEyeWhiteTheyFallOn) {
    struct Case {
        const char* where;
        int eye;        // the eye the spot is on, -1 none
        Vec2 offset;    // from that eye's centre (or the face's)
        bool checkClear;  // the bottle held there must leave the eye in view
    };
    const Case cases[] = {
        {"left pupil", 0, Vec2(0, -4), true},
        {"left eye white, towards the nose", 0, Vec2(24, 2), false},
        {"right eye white, outer corner", 1, Vec2(26, 4), false},
        {"left eye white, low", 0, Vec2(-6, -30), false},
        {"right eye white, high", 1, Vec2(8, 28), false},
        {"the nose, between the eyes", -1, Vec2(0, -50), false},
    };
    for (const Shape& shape : kShapes) {
        ASSERT_NO_FATAL_FAILURE(start(shape));
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << shape.w << "x" << shape.h << " " << c.where);
            ASSERT_NO_FATAL_FAILURE(restart());
            int before[2];
            ASSERT_NO_FATAL_FAILURE(veins(before));
            ASSERT_GT(before[0], 300);
            ASSERT_GT(before[1], 300);
            SpaTool* drops = toolWith(m_spa, "eye");
            ASSERT_NE(drops, nullptr);

            const Vec2 spot = (c.eye < 0 ? m_face : eye(c.eye)) + c.offset;
            const Vec2 tip = spot + Vec2(0, Spa::kEyeDropFall);
            const Vec2 finger = fingerFor(drops, tip);
            // The finger is near where the drop lands, so the child aims
            // where she holds the bottle.
            EXPECT_LT((finger - spot).length(), 140.f) << "the finger is far above where the drop lands";
            ASSERT_NO_FATAL_FAILURE(takeTo(drops, tip));

            Sprite* aim = m_spa->getEyeDropAim();
            ASSERT_NE(aim, nullptr) << "no mark shows where the drop will land";
            EXPECT_TRUE(aim->isVisible() && aim->getParent() && aim->getParent()->isVisible());
            EXPECT_NEAR(aim->getPositionX(), spot.x, 1.f);
            EXPECT_NEAR(aim->getPositionY(), spot.y, 1.f);
            if (c.checkClear) EXPECT_EQ(eyePixelsCovered(c.eye), 0) << "the bottle covers the eye it treats";

            // Held still until the next drop has left the tip and landed:
            // the lowest it was seen is where it landed.
            float lowest = 1e9f;
            const int frames = int((Spa::kEyeDropInterval + Spa::kEyeDropFallTime) * 60.f) + 6;
            for (int f = 0; f < frames; ++f) {
                stepFrames(1);
                for (Sprite* d : fallingDrops())
                    if (std::fabs(d->getPositionX() - spot.x) < 0.5f) lowest = std::min(lowest, d->getPositionY());
            }
            EXPECT_NEAR(lowest, spot.y, 1.f) << "the drop does not land on the mark";

            int after[2];
            ASSERT_NO_FATAL_FAILURE(veins(after));
            for (int side = 0; side < 2; ++side) {
                if (side == c.eye) {
                    EXPECT_LT(after[side], before[side] / 50) << "veins left in the eye the drop fell on, eye " << side;
                } else {
                    EXPECT_EQ(after[side], before[side]) << "veins cleared where no drop fell, eye " << side;
                }
            }
            touchUp(finger.x, finger.y);
            stepFrames(1);
            EXPECT_FALSE(aim->isVisible()) << "the mark stays after the dropper is let go";
        }
    }
}

// The spray taken off the shelf and swept a little over a lathered face:
// what it washes off is where its mist comes down, not under the nozzle.
TEST_F(SpaAimTest, TheSprayWashesWhereItsMistComesDown) {
    struct Case {
        const char* where;
        Vec2 nozzle;  // from the face's centre
    };
    const Case cases[] = {
        {"over the left eye, mist on the cheek", Vec2(-90, 20)},
        {"over the right eye, mist on the cheek", Vec2(100, 10)},
        {"over the brow, mist on the nose", Vec2(0, 60)},
        {"high on the forehead", Vec2(-20, 200)},
    };
    for (const Shape& shape : kShapes) {
        ASSERT_NO_FATAL_FAILURE(start(shape));
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << shape.w << "x" << shape.h << " " << c.where);
            ASSERT_NO_FATAL_FAILURE(restart());
            ScribbleArmatureNode* canvas = m_spa->getEraseCanvas("hubble_bubble");
            Bone* bone = m_spa->getArmature()->getBone("hubble_bubble");
            ASSERT_TRUE(canvas && bone);
            // Lather over the whole face first.
            SpaTool* milk = toolWith(m_spa, "cleansingmilk");
            ASSERT_NE(milk, nullptr);
            m_spa->spaToolDown(milk, m_face);
            for (float y = -150.f; y <= 190.f; y += 30.f)
                m_spa->spaToolMove(milk, m_face + Vec2(-170, y), m_face + Vec2(170, y));
            m_spa->spaToolUp(milk, m_face);

            SpaTool* spray = toolWith(m_spa, "water", "erase");
            ASSERT_NE(spray, nullptr);
            const Vec2 nozzle = m_face + c.nozzle;
            ASSERT_NO_FATAL_FAILURE(takeTo(spray, nozzle));
            Image* before = canvas->getCanvas()->newImage();
            ASSERT_NE(before, nullptr);
            // Swept a few units each way for half a second, longer
            // than a drop of the mist lives.
            const Vec2 finger = fingerFor(spray, nozzle);
            for (int f = 0; f < 30; ++f) {
                const Vec2 at = finger + Vec2(f % 2 ? 8.f : -8.f, 0);
                touchMove(at.x, at.y);
                stepFrames(1);
            }
            // Where the mist is seen to come down: its drops near the end of
            // their life.
            ParticleSystem* mist = m_spa->getShower();
            ASSERT_NE(mist, nullptr);
            Vec2 landing;
            int landed = 0;
            for (const Particle& p : mist->getEmitter().getParticles()) {
                if (p.timeToLive > 0.1f) continue;
                landing += p.birthPos + p.pos;
                ++landed;
            }
            ASSERT_GT(landed, 5) << "no mist comes down";
            landing = landing / float(landed);
            EXPECT_LT(landing.y, nozzle.y - 40.f) << "the mist falls below the nozzle";

            Image* after = canvas->getCanvas()->newImage();
            ASSERT_NE(after, nullptr);
            // The mist's stamp is 36 units round with a soft rim, swept 8
            // units each way, and its drops come down spread over a few
            // units: everything washed lies within 58 units of where they
            // land (the nozzle is over 80 away).
            int count = 0, atNozzle = 0, farFromMist = 0;
            for (int row = 0; row < after->getHeight(); ++row) {
                for (int x = 0; x < after->getWidth(); ++x) {
                    const size_t i = (size_t(row) * after->getWidth() + x) * 4 + 3;
                    if (int(before->getData()[i]) - int(after->getData()[i]) < 24) continue;
                    const Vec2 w = worldOf(bone, after, x, row);
                    ++count;
                    atNozzle += (w - nozzle).length() < 20.f;
                    farFromMist += (w - landing).length() > 58.f;
                }
            }
            before->release();
            after->release();
            touchUp(finger.x, finger.y);
            stepFrames(1);
            ASSERT_GT(count, 300) << "the spray washed nothing off";
            EXPECT_EQ(farFromMist, 0) << "washed away from where the mist lands, of " << count;
            EXPECT_EQ(atNozzle, 0) << "the spray washes under its nozzle";
        }
    }
}

// The hand shower shares the spray's mist: held with its mist coming down on
// a froth ball, that ball is rinsed; held with its head right on a ball (the
// mist falling past it), that ball stays.
TEST_F(SpaAimTest, TheShowerRinsesTheFrothWhereItsMistComesDown) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(testing::Message() << shape.w << "x" << shape.h);
        ASSERT_NO_FATAL_FAILURE(start(shape));
        SpaTool* shampoo = toolWith(m_spa, "shampoo");
        SpaTool* shower = toolWith(m_spa, "water", "shampoo_erase");
        ASSERT_TRUE(shampoo && shower);
        // The two balls at the top of the arc, grown whole.
        Sprite* underMist = m_spa->getFrothBalls().at(5);
        Sprite* underHead = m_spa->getFrothBalls().at(6);
        for (Sprite* ball : {underMist, underHead}) m_spa->spaToolMove(shampoo, ball->getPosition(), ball->getPosition());
        stepSeconds(0.35f);
        ASSERT_FLOAT_EQ(underMist->getScale(), 1.f);
        ASSERT_FLOAT_EQ(underHead->getScale(), 1.f);

        // Taken up away from the froth, then held over each spot.
        m_spa->spaToolDown(shower, m_face);
        const Vec2 reach = m_spa->mistReach();
        ASSERT_LT(reach.y, -60.f) << "the mist comes down below the head";
        const Vec2 head = underMist->getPosition() - reach;
        m_spa->spaToolMove(shower, head, head);
        m_spa->spaToolMove(shower, underHead->getPosition(), underHead->getPosition());
        m_spa->spaToolUp(shower, underHead->getPosition());
        stepSeconds(0.35f);
        EXPECT_FALSE(underMist->isVisible()) << "the froth the mist falls on stays";
        EXPECT_TRUE(underHead->isVisible()) << "the froth under the head is rinsed, not where the mist falls";
    }
}

}  // namespace
