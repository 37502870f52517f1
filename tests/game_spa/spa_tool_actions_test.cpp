// What the spa tools do to the model: painting and wiping the bone canvases,
// froth balls, water drops, the hair animation, particles, the powder star
// and the tool sounds.
#include <gtest/gtest.h>

#include "SpaFixture.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/Bone.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/renderer/Image.h"
#include "engine/canvas/RenderTexture.h"
#include "engine/scene/Sprite.h"

using namespace eng;

namespace {

// Pixels of the canvas with any coverage.
int coveredPixels(ScribbleArmatureNode* node) {
    Image* image = node->getCanvas()->newImage();
    int count = 0;
    const uint8_t* p = image->getData();
    // Alpha is the fourth byte of each pixel. The pointer p reads the image's own memory, so the
    // release has to come after the loop.
    for (size_t i = 3; i < image->getDataLen(); i += 4) count += p[i] > 0;
    image->release();
    return count;
}

// Each test gets a new fixture object and with it a newly started scene of model 1, so canvases,
// froth and drops from one test do not reach the next.
class SpaToolActionsTest : public SpaFixture {
protected:
    void SetUp() override {
        SpaFixture::SetUp();
        m_spa = startSpa(1);
        // A fatal failure in SetUp keeps the test body from running, which is why the tests use
        // m_spa without checking it again.
        ASSERT_NE(m_spa, nullptr);
    }
    // A whole hold of a tool: down, one stroke across the face, up.
    void useTool(SpaTool* tool, const Vec2& from = Vec2(250, 470), const Vec2& to = Vec2(390, 470)) {
        m_spa->spaToolDown(tool, from);
        m_spa->spaToolMove(tool, from, to);
        m_spa->spaToolUp(tool, to);
    }

    // Borrowed: nothing in this class retains or releases it.
    Spa* m_spa = nullptr;
};

TEST_F(SpaToolActionsTest, ABrushOnAPrefilledBonePaintsOverItAndAnEraseToolWipesBoth) {
    ScribbleArmatureNode* canvas = m_spa->getEraseCanvas("hubble_bubble");
    ASSERT_NE(canvas, nullptr);
    // A copy of the pixels at this moment, which later painting does not alter. It is released at
    // the end together with the second copy.
    Image* before = canvas->getCanvas()->newImage();
    SpaTool* milk = toolWith(m_spa, "cleansingmilk");
    ASSERT_NE(milk, nullptr);
    m_spa->spaToolDown(milk, Vec2(250, 470));
    ASSERT_EQ(m_spa->getActiveCanvases().size(), 1u);
    // For a bone that is already covered, the brush paints straight onto the existing canvas, so
    // lather and picture share the same pixels and one wipe can take off both.
    EXPECT_EQ(m_spa->getActiveCanvases().at(0), canvas) << "the pre-filled canvas itself";
    m_spa->spaToolMove(milk, Vec2(250, 470), Vec2(390, 470));
    m_spa->spaToolUp(milk, Vec2(390, 470));
    EXPECT_TRUE(m_spa->getActiveCanvases().empty());
    EXPECT_EQ(m_spa->getBrushCanvas("hubble_bubble"), nullptr) << "not entered as a brush canvas";
    Image* painted = canvas->getCanvas()->newImage();
    EXPECT_GT(changedPixels(before, painted), 2000) << "the lather goes on";
    // The starting point for the wipe: the spray has to bring the count down from here.
    const int coveredAfterPaint = coveredPixels(canvas);

    // The spray washes where its mist comes down: held that far above the
    // lather's line, it rinses the lather off.
    SpaTool* spray = toolWith(m_spa, "water", "erase");
    ASSERT_NE(spray, nullptr);
    m_spa->spaToolDown(spray, Vec2(250, 470));
    // The offset from the nozzle to the spot where the mist lands, with a negative y.
    const Vec2 reach = m_spa->mistReach();
    EXPECT_LT(reach.y, -40.f) << "the mist comes down below the nozzle";
    // Subtracting the reach lifts the nozzle so that the mist falls on the lather. With a reach of
    // (0, -60), for example, the stroke would run at y 530 and wash at 470.
    m_spa->spaToolMove(spray, Vec2(250, 470) - reach, Vec2(390, 470) - reach);
    m_spa->spaToolUp(spray, Vec2(390, 470) - reach);
    // Only pixels rinsed down to zero alpha leave the count. A pixel that merely fades still
    // counts as covered, so more than 2000 must be wiped completely.
    EXPECT_LT(coveredPixels(canvas), coveredAfterPaint - 2000) << "the spray rinses it off";
    before->release();
    painted->release();
}

TEST_F(SpaToolActionsTest, ABrushOnABoneWithoutCanvasReplacesItsPictureByOneMadeOnceAndReused) {
    SpaTool* puff = toolWith(m_spa, "powder");
    ASSERT_NE(puff, nullptr);
    Bone* bone = m_spa->getArmature()->getBone("powder");
    ASSERT_NE(bone, nullptr);
    // Shows that the canvas does not exist until a brush first goes down on the bone.
    ASSERT_EQ(m_spa->getBrushCanvas("powder"), nullptr);
    m_spa->spaToolDown(puff, Vec2(250, 470));
    ScribbleArmatureNode* canvas = m_spa->getBrushCanvas("powder");
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(bone->getDisplayRenderNode(), canvas);
    // The canvas takes the bone's first display slot and is the one on show.
    EXPECT_EQ(bone->getDisplayIndex(), 0);
    // Going down only creates the canvas. The powder itself comes with the move below.
    EXPECT_EQ(coveredPixels(canvas), 0) << "starts transparent";
    EXPECT_FALSE(canvas->isEnabled());
    m_spa->spaToolMove(puff, Vec2(250, 470), Vec2(390, 470));
    m_spa->spaToolUp(puff, Vec2(390, 470));
    const int covered = coveredPixels(canvas);
    EXPECT_GT(covered, 2000);

    m_spa->spaToolDown(puff, Vec2(250, 470));
    // The same pointer means that the second hold found the first canvas instead of making
    // another. The active count of 1 also shows that the first release left nothing behind.
    EXPECT_EQ(m_spa->getBrushCanvas("powder"), canvas);
    EXPECT_EQ(m_spa->getActiveCanvases().size(), 1u);
    m_spa->spaToolUp(puff, Vec2(250, 470));
}

TEST_F(SpaToolActionsTest, AnEraseToolOfABoneWithoutCanvasesWipesNothingButStillSounds) {
    // Made by hand instead of taken from the shelf, so the test has to set the bone, type and data
    // itself.
    SpaTool* tool = SpaTool::create("content/spa/tool/sponge_default.png", "", "");
    tool->setBoneName("no_such_bone");
    tool->setType("erase");
    // The data word alone chooses the sounds, while bone and type choose the canvases. That is why
    // both sounds play although there is nothing to wipe.
    tool->setData("tweezers");
    m_audio->clear();
    m_spa->spaToolDown(tool, Vec2(300, 480));
    EXPECT_TRUE(m_spa->getActiveCanvases().empty());
    EXPECT_EQ(countEffects("Sound/Game/SPA/tweezers_pick.mp3"), 1u);
    EXPECT_EQ(countEffects("Sound/Game/SPA/tweezers_use.mp3"), 1u);
    m_spa->spaToolUp(tool, Vec2(300, 480));
}

TEST_F(SpaToolActionsTest, ShampooGrowsFrothAndTheRinseShrinksOnlyFullBalls) {
    SpaTool* shampoo = toolWith(m_spa, "shampoo");
    SpaTool* shower = toolWith(m_spa, "water", "shampoo_erase");
    ASSERT_TRUE(shampoo && shower);
    Sprite* ball = m_spa->getFrothBalls().at(5);
    const Vec2 at = ball->getPosition();

    // From and to are the same point: being over a ball is enough, no distance is needed. The
    // scale is set to 0.1 at once, before a frame has passed.
    m_spa->spaToolMove(shampoo, at, at);
    EXPECT_FLOAT_EQ(ball->getScale(), 0.1f);
    stepFrames(1);
    EXPECT_TRUE(ball->isVisible());
    EXPECT_GT(ball->getScale(), 0.1f);
    m_spa->spaToolMove(shower, at, at);  // still growing: left alone
    EXPECT_GT(ball->getScale(), 0.1f);
    EXPECT_LT(ball->getScale(), 1.0f);
    // Long enough for the growth from 0.1 to 1 to finish, which makes the ball full and ready to
    // be rinsed.
    stepSeconds(0.35f);
    EXPECT_FLOAT_EQ(ball->getScale(), 1.0f);
    m_spa->spaToolMove(shampoo, at, at);  // already visible: nothing
    // A running action here would mean that the shampoo had started the growth again on a ball
    // already showing.
    EXPECT_EQ(ball->getNumberOfRunningActions(), 0u);

    m_spa->spaToolMove(shower, at, at);
    // The rinse takes the ball to 0.95 at once. It no longer counts as full, so further rinse
    // moves during the shrinking leave it alone.
    EXPECT_FLOAT_EQ(ball->getScale(), 0.95f);
    stepSeconds(0.35f);
    EXPECT_FALSE(ball->isVisible());
    // The ball ends hidden at 0.1, the same scale from which the next growth starts.
    EXPECT_FLOAT_EQ(ball->getScale(), 0.1f);
    // Only the ball under the point changed.
    for (size_t i = 0; i < m_spa->getFrothBalls().size(); ++i) {
        if (i != 5) {
            EXPECT_FALSE(m_spa->getFrothBalls().at(i)->isVisible()) << i;
        }
    }
    // No ball lies at the corner, so the lookup by point returns null.
    EXPECT_EQ(m_spa->getShampooBall(Vec2(0, 0), false), nullptr);
}

TEST_F(SpaToolActionsTest, RinsingLeavesDropsThatTheDryerDriesWhileTheHairSwings) {
    SpaTool* shower = toolWith(m_spa, "water", "shampoo_erase");
    SpaTool* dryer = toolWith(m_spa, "hairdryer");
    ASSERT_TRUE(shower && dryer);
    ArmatureAnimation* animation = m_spa->getArmature()->getAnimation();

    // The dryer before any rinse only stops the hair at its first frame.
    m_spa->spaToolDown(dryer, Vec2(300, 700));
    EXPECT_EQ(animation->getCurrentMovementID(), "hair");
    EXPECT_TRUE(animation->isPlaying());
    stepFrames(10);
    m_spa->spaToolUp(dryer, Vec2(300, 700));
    EXPECT_TRUE(animation->isPaused());
    // After ten frames of swinging, the release both pauses the animation and returns it to frame
    // 0, so the hair does not stay caught in mid-swing.
    EXPECT_EQ(animation->getCurrentFrame(), 0.f);
    // The drops sprite is made by the first rinse, so until then there is none.
    EXPECT_EQ(m_spa->getWaterDrops(), nullptr);

    m_spa->spaToolDown(shower, Vec2(300, 700));
    ParticleSystem* spray = m_spa->getShower();
    ASSERT_NE(spray, nullptr);
    EXPECT_TRUE(spray->isVisible());
    EXPECT_EQ(spray->getPosition(), Vec2(300, 700));
    // The spray is placed at the first argument, the previous point (310, 710), and not at the new
    // point (330, 730).
    m_spa->spaToolMove(shower, Vec2(310, 710), Vec2(330, 730));
    EXPECT_EQ(spray->getPosition(), Vec2(310, 710)) << "one event behind the tool";
    m_spa->spaToolUp(shower, Vec2(330, 730));
    EXPECT_FALSE(spray->isVisible());
    // Besides being hidden, the spray is parked off the screen until the next hold.
    EXPECT_EQ(spray->getPosition(), Vec2(-100, -100));
    Sprite* drops = m_spa->getWaterDrops();
    ASSERT_NE(drops, nullptr);
    EXPECT_TRUE(drops->isVisible());
    // The drops lie at the middle of the design and not where the shower was released at (330,
    // 730).
    EXPECT_EQ(drops->getPosition(), Vec2(320, 480));
    stepSeconds(0.35f);
    // The drops fade in, and 0.35 seconds is enough to reach full opacity.
    EXPECT_EQ(drops->getOpacity(), 255);

    m_spa->spaToolDown(dryer, Vec2(300, 700));
    ASSERT_NE(m_spa->getDryer(), nullptr);
    EXPECT_TRUE(m_spa->getDryer()->isVisible());
    m_spa->spaToolUp(dryer, Vec2(300, 700));
    EXPECT_FALSE(m_spa->getDryer()->isVisible());
    stepSeconds(0.35f);
    // The drops end hidden and are not removed, so the pointer taken after the rinse can still be
    // read here.
    EXPECT_FALSE(drops->isVisible());
}

TEST_F(SpaToolActionsTest, EachDataWordPlaysItsPickAndUseSoundsAndReleaseStopsThem) {
    // One row for each data word. The eye tool has a use sound that plays once, and the acne
    // needle has a pick sound only; the other rows loop their use sound.
    struct Case {
        const char* data;
        const char* pick;
        const char* use;  // null: none
        bool loops;
    } cases[] = {
        {"eye", "Sound/Game/Makeup/eyeball_pick.mp3", "Sound/Game/Makeup/eyeball_use.mp3", false},
        {"water", "Sound/Game/SPA/showerhead_pick.mp3", "Sound/Game/SPA/showerhead_use2.mp3", true},
        {"hairdryer", "Sound/Game/SPA/hairdry_pick.mp3", "Sound/Game/SPA/hairdry_use_loop.mp3", true},
        {"cleansingmilk", "Sound/Game/SPA/cleansingmilk_pick.mp3", "Sound/Game/SPA/cleansingmilk_use.mp3", true},
        {"acnecream", "Sound/Game/SPA/acnecream_pick.mp3", "Sound/Game/SPA/acnecream_use.mp3", true},
        {"scrubcream", "Sound/Game/SPA/scrubcream_pick.mp3", "Sound/Game/SPA/scrubcream_use.mp3", true},
        {"mask", "Sound/Game/SPA/mask_pick.mp3", "Sound/Game/SPA/mask_use.mp3", true},
        {"powder", "Sound/Game/SPA/powder_pick.mp3", "Sound/Game/SPA/powder_use.mp3", true},
        {"shampoo", "Sound/Game/SPA/shampoo_pick.mp3", "Sound/Game/SPA/shampoo_use.mp3", true},
        {"acneneedle", "Sound/Game/SPA/acneneedle_pick.mp3", nullptr, false},
        {"tweezers", "Sound/Game/SPA/tweezers_pick.mp3", "Sound/Game/SPA/tweezers_use.mp3", true},
    };
    using Kind = RecordingAudioBackend::CallKind;
    for (const Case& c : cases) {
        SpaTool* tool = toolWith(m_spa, c.data);
        ASSERT_NE(tool, nullptr) << c.data;
        m_audio->clear();
        m_spa->spaToolDown(tool, Vec2(20, 20));
        const auto plays = m_audio->callsOf(Kind::PlayEffect);
        // This must be a fatal check, since plays[1] is read below whenever the row has a use
        // sound.
        ASSERT_EQ(plays.size(), c.use ? 2u : 1u) << c.data;
        // The calls are kept in order, so index 0 is the pick sound, which never loops, and index
        // 1 is the use sound.
        EXPECT_EQ(plays[0].path, c.pick);
        EXPECT_FALSE(plays[0].loop);
        if (c.use) {
            EXPECT_EQ(plays[1].path, c.use);
            EXPECT_EQ(plays[1].loop, c.loops);
        }
        // Only the id of a looping sound is kept, because only that one needs stopping by id. The
        // eye and needle rows expect 0. A row that loops also has a use sound, so plays[1] exists.
        const unsigned kept = c.loops ? plays[1].id : 0u;
        EXPECT_EQ(m_spa->getUseSoundId(), kept) << c.data;
        m_spa->spaToolUp(tool, Vec2(20, 20));
        // The release stops all effects once in every case; a looping sound is also stopped by its
        // own id.
        EXPECT_EQ(m_audio->callsOf(Kind::StopAllEffects).size(), 1u);
        const auto stops = m_audio->callsOf(Kind::StopEffect);
        EXPECT_EQ(stops.size(), c.loops ? 1u : 0u) << c.data;
        if (c.loops && !stops.empty()) {
            EXPECT_EQ(stops[0].id, kept);
        }
        // 0 stands for no sound held, so a second release would have no old id to stop.
        EXPECT_EQ(m_spa->getUseSoundId(), 0u);
        stepSeconds(1.6f);  // the powder star's flight ends
    }
}

TEST_F(SpaToolActionsTest, WithSoundOffTheMutedIdIsKeptAndStoppedHarmlessly) {
    // One call turns the sound off for the hold that follows.
    AudioUtil::getInstance()->switchAllAudio();
    SpaTool* tool = toolWith(m_spa, "shampoo");
    m_audio->clear();
    m_spa->spaToolDown(tool, Vec2(20, 20));
    EXPECT_TRUE(m_audio->effectsPlayed().empty());
    // Even when muted, the tool keeps the id it was given, here kNoSound, and the release clears
    // it to 0 in the same way as a real one.
    EXPECT_EQ(m_spa->getUseSoundId(), AudioUtil::kNoSound);
    m_spa->spaToolUp(tool, Vec2(20, 20));
    EXPECT_EQ(m_spa->getUseSoundId(), 0u);
}

TEST_F(SpaToolActionsTest, ThePowderSendsASpinningStarAlongACurve) {
    SpaTool* puff = toolWith(m_spa, "powder");
    Layer* content = m_spa->getContentLayer();
    // The star has no accessor, so it is found by the growth of the child count and then as the
    // last child.
    const size_t before = content->getChildrenCount();
    useTool(puff);
    ASSERT_EQ(content->getChildrenCount(), before + 1);
    Node* star = content->getChildren().back();
    EXPECT_EQ(star->getPosition(), Vec2(467, 419));
    // Whole numbers, so this holds when the star's order is equal to the model's or higher: 5
    // against 5 gives 6 > 5 and passes, 4 against 5 fails.
    EXPECT_GT(star->getLocalZOrder() + 1, m_spa->getModel()->getLocalZOrder());
    stepSeconds(0.75f);
    // About halfway through the flight the star must be below y 319, which a straight line between
    // its end points at 419 would never reach.
    EXPECT_LT(star->getPositionY(), 419.f - 100.f) << "dips down on its way";
    // The star removes itself at the end, so this reference keeps it readable until the last
    // check; the release below balances it.
    star->retain();
    stepSeconds(0.8f);
    // By now 1.55 seconds have passed. The star has landed 270 units to the left, at x 197 and its
    // starting height, after two full turns.
    EXPECT_NEAR(star->getPositionX(), 467.f - 270.f, 1.f);
    EXPECT_NEAR(star->getPositionY(), 419.f, 1.f);
    EXPECT_NEAR(star->getRotation(), 720.f, 1e-3);
    // It stays to be seen: a bounce where it landed, then it fades.
    EXPECT_NE(star->getParent(), nullptr) << "still shown where it landed";
    stepSeconds(0.25f);
    EXPECT_GT(star->getScale(), 1.2f) << "grows with a bounce";
    stepSeconds(0.5f);
    EXPECT_NE(star->getParent(), nullptr);
    // Counted from the start, the star is still there at 2.3 seconds and gone at 2.6.
    stepSeconds(0.3f);
    EXPECT_EQ(star->getParent(), nullptr) << "removes itself after fading";
    star->release();
}

TEST_F(SpaToolActionsTest, ADragFromTheShelfUpOntoTheFacePaints) {
    // The whole path: shelf mask, tool, scene callbacks, canvas.
    SpaTool* milk = toolWith(m_spa, "cleansingmilk");
    ScribbleArmatureNode* canvas = m_spa->getEraseCanvas("hubble_bubble");
    Image* before = canvas->getCanvas()->newImage();
    // Half the tool's width and 30 units above its lower edge, turned into world coordinates
    // because touches are given in those.
    const Vec2 start = milk->convertToWorldSpace(Vec2(milk->getContentSize().width / 2, 30));
    touchDown(start.x, start.y);
    touchMove(start.x, start.y + 10);
    EXPECT_EQ(m_spa->getPageControl()->getDragTool(), nullptr) << "still within the tap tolerance";
    // From 10 to 50 units the finger crosses the tolerance. This one move both puts the tool in
    // the hand and runs the scene's down callback, as the active canvas shows.
    touchMove(start.x, start.y + 50);
    EXPECT_EQ(m_spa->getPageControl()->getDragTool(), milk);
    EXPECT_EQ(m_spa->getActiveCanvases().size(), 1u);
    // The finger goes from x 220 to 400 in steps of 20 at a fixed height, ending where it is
    // lifted.
    for (int i = 1; i <= 10; ++i) touchMove(200 + 20 * i, 560);
    touchUp(400, 560);
    Image* after = canvas->getCanvas()->newImage();
    EXPECT_GT(changedPixels(before, after), 2000);
    // Lifting the finger puts the tool back on the shelf with its resting picture showing.
    EXPECT_TRUE(milk->getDefaultSprite()->isVisible());
    before->release();
    after->release();
}

}  // namespace
