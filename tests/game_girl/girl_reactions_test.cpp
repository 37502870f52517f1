// The model girl comes alive in every play scene: she blinks now and then,
// her eyes follow the tool being held, she giggles when her face is tapped
// with no tool (not again for a few seconds) and smiles when a step is done,
// and the share screen greets a new look with a giggle. None of it ever
// covers paint or moves a canvas: what the canvases show stays on screen,
// pixel for pixel, while she reacts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "Dress.h"
#include "GameFixture.h"
#include "GirlReactions.h"
#include "MakeUp.h"
#include "MakeUpTool.h"
#include "PopUpLayer.h"
#include "Spa.h"
#include "SpaPageControl.h"
#include "SpaTool.h"
#include "base/scribble/ScribbleArmatureNode.h"
#include "engine/app/Director.h"
#include "engine/armature/Armature.h"
#include "engine/armature/Bone.h"
#include "engine/canvas/RenderTexture.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Helper.h"
#include "engine/ui/PageView.h"
#include "shell/GameController.h"

using namespace eng;
using Reaction = GirlReactions::Reaction;

namespace {

enum class Where { kSpa, kMakeUp, kDress };

const char* nameOf(Where where) {
    switch (where) {
        case Where::kSpa: return "spa";
        case Where::kMakeUp: return "makeup";
        case Where::kDress: return "dress-up";
    }
    return "?";
}

struct Case {
    Where where;
    int model;
};

std::vector<Case> everyGirlEverywhere() {
    std::vector<Case> cases;
    for (Where where : {Where::kSpa, Where::kMakeUp, Where::kDress})
        for (int model = 1; model <= 4; ++model) cases.push_back({where, model});
    return cases;
}

std::string label(const Case& c) { return std::string(nameOf(c.where)) + " girl " + std::to_string(c.model); }

int colourDistance(const Color4B& a, const Color4B& b) {
    return std::abs(int(a.r) - b.r) + std::abs(int(a.g) - b.g) + std::abs(int(a.b) - b.b);
}

class GirlReactionsTest : public testsupport::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        startGameEngine(640, 960);
    }

    BaseGameLayer* start(const Case& c) {
        BaseGameLayer* layer = nullptr;
        switch (c.where) {
            case Where::kSpa: layer = startLayer<Spa>(c.model); break;
            case Where::kMakeUp: layer = startLayer<MakeUp>(c.model); break;
            case Where::kDress: layer = startLayer<Dress>(c.model); break;
        }
        stepFrames(1);
        return layer;
    }
    static Armature* girlOf(BaseGameLayer* layer) { return dynamic_cast<Armature*>(layer->getModel()); }
    static Bone* bone(BaseGameLayer* layer, const char* name) {
        Armature* girl = girlOf(layer);
        return girl ? girl->getBone(name) : nullptr;
    }
    // Screen pixel under a point of a bone's own space.
    Color4B pixelOn(Bone* b, const Vec2& local) {
        const Vec2 at = b->getWorldTransform().apply(local);
        return screenPixel(int(std::lround(at.x)), int(std::lround(at.y)));
    }
    // The left iris below its pupil, in the eye bone's space (the eye
    // pictures' centre lies 10 close-up pixels above the face centre).
    static Vec2 leftIris() { return Vec2(-72.f, -26.f); }
    static Vec2 faceCentre(GirlReactions* girl) {
        const Rect box = girl->getFaceBox();
        return Vec2(box.getMidX(), box.getMidY());
    }

    // Holds a tool of the scene over the face with finger 0 (spa: the
    // cleansing milk; makeup: the lipstick); false when there is none.
    bool holdTool(BaseGameLayer* layer, Where where) {
        Vec2 start;
        if (where == Where::kSpa) {
            auto* spa = dynamic_cast<Spa*>(layer);
            SpaTool* milk = nullptr;
            for (SpaTool* tool : spa->getPageControl()->getTools())
                if (tool->getData() == "cleansingmilk") milk = tool;
            if (!milk) return false;
            start = centreOf(milk);
        } else if (where == Where::kMakeUp) {
            auto* makeup = dynamic_cast<MakeUp*>(layer);
            ui::PageView* shelf = makeup->getPageView();
            for (size_t page = 0; page < shelf->getPageCount(); ++page) {
                if (ui::Helper::seekWidgetByName(shelf->getPage(int(page)), "lipstick")) {
                    shelf->setCurrentPageIndex(int(page));
                    stepFrames(1);
                }
            }
            tapNode(ui::Helper::seekWidgetByName(shelf, "lipstick"));
            stepFrames(1);
            MakeUpTool* lipstick = makeup->getTool("lipstick");
            if (!lipstick || !lipstick->isVisible()) return false;
            start = centreOf(lipstick);
        } else {
            return false;
        }
        touchDown(start.x, start.y);
        stepFrames(1);
        touchMove(start.x, start.y + 30);
        stepFrames(1);
        touchMove(start.x, start.y + 80);
        stepSeconds(0.4f);
        return true;
    }
    // Steps until she blinks (at most ten seconds); false if she never does.
    bool stepUntilBlink(GirlReactions* girl) {
        for (int frame = 0; frame < 600; ++frame) {
            if (girl->isBlinking()) return true;
            stepFrames(1);
        }
        return false;
    }
};

TEST_F(GirlReactionsTest, EveryGirlBlinksNowAndThenInEveryScene) {
    for (const Case& c : everyGirlEverywhere()) {
        SCOPED_TRACE(label(c));
        BaseGameLayer* layer = start(c);
        ASSERT_NE(layer, nullptr);
        settle();
        GirlReactions* girl = layer->getGirl();
        ASSERT_NE(girl, nullptr) << "the girl has no reactions";
        Bone* eye = bone(layer, "eye");
        Bone* lids = bone(layer, "lids");
        ASSERT_TRUE(eye && lids);
        girl->seed(11);
        // Her eyes are open, their colour on screen.
        ASSERT_FALSE(girl->isBlinking());
        EXPECT_EQ(lids->getDisplayIndex(), -1);
        const Color4B open = pixelOn(eye, leftIris());

        // Over eleven seconds (two of her longest gaps): blinks now and
        // then, each one short, and shut eyes on screen while it lasts.
        int blinks = 0, longest = 0, run = 0;
        bool seenShut = false;
        for (int frame = 0; frame < 11 * 60; ++frame) {
            stepFrames(1);
            if (girl->isBlinking()) {
                if (run == 0) ++blinks;
                ++run;
                longest = std::max(longest, run);
                EXPECT_EQ(lids->getDisplayIndex(), 0);
                if (!seenShut) {
                    seenShut = true;
                    EXPECT_GT(colourDistance(pixelOn(eye, leftIris()), open), 60)
                        << "the iris still shows during a blink";
                }
            } else {
                run = 0;
                EXPECT_EQ(lids->getDisplayIndex(), -1);
            }
        }
        EXPECT_GE(blinks, 2);
        EXPECT_LE(blinks, 6) << "she blinks all the time";
        EXPECT_LE(longest, int(std::ceil(GirlReactions::kBlinkTime * 60)) + 1);
    }
}

TEST_F(GirlReactionsTest, TheSameSeedBlinksAtTheSameFrames) {
    auto blinkFrames = [this](unsigned seed) {
        std::vector<int> frames;
        BaseGameLayer* layer = start({Where::kSpa, 2});
        if (!layer || !layer->getGirl()) return frames;
        layer->getGirl()->seed(seed);
        bool was = false;
        for (int frame = 0; frame < 10 * 60; ++frame) {
            stepFrames(1);
            const bool now = layer->getGirl()->isBlinking();
            if (now && !was) frames.push_back(frame);
            was = now;
        }
        return frames;
    };
    const std::vector<int> first = blinkFrames(5);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(blinkFrames(5), first);
    EXPECT_NE(blinkFrames(6), first);
}

TEST_F(GirlReactionsTest, HerEyesFollowTheHeldToolAndComeBackWhenItIsPutDown) {
    for (const Case& c : everyGirlEverywhere()) {
        if (c.where == Where::kDress) continue;  // no tool is held in dress-up
        SCOPED_TRACE(label(c));
        BaseGameLayer* layer = start(c);
        ASSERT_NE(layer, nullptr);
        settle();
        GirlReactions* girl = layer->getGirl();
        Bone* eye = bone(layer, "eye");
        ASSERT_TRUE(girl && eye);
        const Vec2 rest = eye->getPosition();
        const Vec2 eyes = eye->getWorldTransform().apply(Vec2());
        ASSERT_TRUE(holdTool(layer, c.where));
        EXPECT_TRUE(girl->isFollowing());

        struct Look { Vec2 to; int across, upDown; };  // -1, 0, +1: which way the irises must go
        const Look looks[] = {{Vec2(40, eyes.y), -1, 0}, {Vec2(600, eyes.y), +1, 0},
                              {Vec2(eyes.x, 940), 0, +1}, {Vec2(eyes.x + 250, eyes.y - 300), +1, -1}};
        for (const Look& look : looks) {
            touchMove(look.to.x, look.to.y);
            stepSeconds(0.5f);
            const Vec2 moved = eye->getPosition() - rest;
            SCOPED_TRACE(std::to_string(look.to.x) + "," + std::to_string(look.to.y));
            if (look.across) {
                EXPECT_GT(moved.x * look.across, 3.f);
            }
            if (look.upDown) {
                EXPECT_GT(moved.y * look.upDown, 1.5f);
            }
            // A glance, never out of her eyes.
            EXPECT_LE(std::abs(moved.x), GirlReactions::kLookAcross + 0.01f);
            EXPECT_LE(std::abs(moved.y), GirlReactions::kLookUpDown + 0.01f);
        }
        const Vec2 last = looks[3].to;
        touchUp(last.x, last.y);
        stepSeconds(1.f);
        EXPECT_FALSE(girl->isFollowing());
        EXPECT_EQ(eye->getPosition(), rest);
    }
}

TEST_F(GirlReactionsTest, ATapOnHerFaceWithNoToolGigglesAtMostOnceEveryFewSeconds) {
    for (const Case& c : everyGirlEverywhere()) {
        SCOPED_TRACE(label(c));
        BaseGameLayer* layer = start(c);
        ASSERT_NE(layer, nullptr);
        settle();
        GirlReactions* girl = layer->getGirl();
        Bone* lids = bone(layer, "lids");
        Bone* smile = bone(layer, "smile");
        ASSERT_TRUE(girl && lids && smile);
        const Vec2 face = faceCentre(girl);
        const size_t voices = countEffects(GirlReactions::kGiggleVoice);

        tap(face.x, face.y);
        EXPECT_EQ(girl->getReaction(), Reaction::kGiggle);
        EXPECT_EQ(lids->getDisplayIndex(), 1) << "her eyes do not smile";
        EXPECT_EQ(smile->getDisplayIndex(), 0);
        EXPECT_EQ(countEffects(GirlReactions::kGiggleVoice), voices + 1);

        // Short: gone within a second.
        stepSeconds(GirlReactions::kReactionTime + 0.05f);
        EXPECT_EQ(girl->getReaction(), Reaction::kNone);
        EXPECT_EQ(smile->getDisplayIndex(), -1);
        EXPECT_NE(lids->getDisplayIndex(), 1);

        // Another tap soon after does nothing; once the few seconds are up
        // she giggles again.
        tap(face.x, face.y);
        EXPECT_EQ(girl->getReaction(), Reaction::kNone);
        EXPECT_EQ(countEffects(GirlReactions::kGiggleVoice), voices + 1);
        stepSeconds(GirlReactions::kReactionGap);
        tap(face.x, face.y);
        EXPECT_EQ(girl->getReaction(), Reaction::kGiggle);

        // A touch that drags across her face is no tap.
        stepSeconds(GirlReactions::kReactionGap + 0.1f);
        drag(face, face + Vec2(120, 0), 6);
        stepFrames(1);
        EXPECT_EQ(girl->getReaction(), Reaction::kNone);
    }
}

TEST_F(GirlReactionsTest, NoGiggleWhileAToolIsHeldOrADialogCoversHer) {
    for (Where where : {Where::kSpa, Where::kMakeUp}) {
        SCOPED_TRACE(nameOf(where));
        BaseGameLayer* layer = start({where, 3});
        ASSERT_NE(layer, nullptr);
        settle();
        GirlReactions* girl = layer->getGirl();
        ASSERT_NE(girl, nullptr);
        const Vec2 face = faceCentre(girl);
        // A finger on her face, then a tool taken with another finger: the
        // face touch ends while the tool is held.
        touchDown(face.x, face.y, 1);
        stepFrames(1);
        ASSERT_TRUE(holdTool(layer, where));
        touchUp(face.x, face.y, 1);
        stepFrames(1);
        EXPECT_EQ(girl->getReaction(), Reaction::kNone);
        // A second finger taps her face while the tool is held.
        touchDown(face.x, face.y, 1);
        stepFrames(1);
        touchUp(face.x, face.y, 1);
        stepFrames(1);
        EXPECT_EQ(girl->getReaction(), Reaction::kNone);
        touchUp(face.x, face.y);
        stepSeconds(0.5f);
    }
    for (const Case& c : everyGirlEverywhere()) {
        if (c.model != 2) continue;
        SCOPED_TRACE(label(c));
        BaseGameLayer* layer = start(c);
        ASSERT_NE(layer, nullptr);
        settle();
        GirlReactions* girl = layer->getGirl();
        ASSERT_TRUE(girl && layer->getBackDialog());
        layer->showDialog(BaseGameLayer::kDialogBack);
        stepSeconds(1.f);
        const Vec2 face = faceCentre(girl);
        tap(face.x, face.y);
        EXPECT_EQ(girl->getReaction(), Reaction::kNone) << "she reacts through the dialog";
    }
}

TEST_F(GirlReactionsTest, AStepDoneMakesHerSmileAndTheShareScreenGreetsTheNewLookWithAGiggle) {
    // The spa's and the makeup's step finished with something done smiles;
    // moved past with nothing done, she keeps her face.
    for (Where where : {Where::kSpa, Where::kMakeUp})
    for (bool done : {true, false}) {
        SCOPED_TRACE(nameOf(where));
        SCOPED_TRACE(done ? "step done" : "step skipped");
        BaseGameLayer* layer = start({where, 4});
        ASSERT_NE(layer, nullptr);
        settle();
        GirlReactions* girl = layer->getGirl();
        ASSERT_NE(girl, nullptr);
        ui::Button* next = dynamic_cast<ui::Button*>(ui::Helper::seekWidgetByName(layer->getRootWidget(), "public_btn_next"));
        ASSERT_NE(next, nullptr);
        if (done) layer->markStepDone();
        for (int press = 0; press < 8 && !layer->isCelebrating(); ++press) {
            layer->clickCallback(next, ui::TouchEventType::ENDED);
            if (!layer->isCelebrating()) stepSeconds(0.5f);
        }
        ASSERT_TRUE(layer->isCelebrating());
        EXPECT_EQ(girl->getReaction(), done ? Reaction::kSmile : Reaction::kNone);
        EXPECT_EQ(bone(layer, "smile")->getDisplayIndex() == 0, done);
        stepSeconds(2.f);
    }
    // The share screen opened a moment after she giggled at a tap.
    auto* dress = dynamic_cast<Dress*>(start({Where::kDress, 1}));
    ASSERT_NE(dress, nullptr);
    settle();
    GirlReactions* girl = dress->getGirl();
    ASSERT_NE(girl, nullptr);
    const Vec2 face = faceCentre(girl);
    tap(face.x, face.y);
    ASSERT_EQ(girl->getReaction(), Reaction::kGiggle);
    stepSeconds(GirlReactions::kReactionTime + 0.2f);
    const size_t voices = countEffects(GirlReactions::kGiggleVoice);
    ASSERT_TRUE(dress->nextStep());
    EXPECT_EQ(girl->getReaction(), Reaction::kGiggle);
    EXPECT_EQ(bone(dress, "lids")->getDisplayIndex(), 1);
    EXPECT_EQ(countEffects(GirlReactions::kGiggleVoice), voices + 1);
}

// Each canvas in turn filled with one opaque colour: wherever the screen
// shows that colour before she reacts, it still shows it, pixel for pixel,
// while she blinks, giggles and looks at a tool far away. A reaction part
// drawn over a canvas, or a canvas moved, changes some of those pixels.
TEST_F(GirlReactionsTest, ReactionsNeverHidePaintNorMoveACanvas) {
    const Color4B kPaint(3, 250, 6, 255);
    auto footprint = [&](Image* screen, std::vector<size_t>& at) {
        at.clear();
        const uint8_t* p = screen->getData();
        for (size_t i = 0; i + 3 < screen->getDataLen(); i += 4)
            if (colourDistance(Color4B(p[i], p[i + 1], p[i + 2], 255), kPaint) <= 3) at.push_back(i);
    };
    auto fill = [&](RenderTexture* canvas) {
        canvas->beginWithClear(kPaint.r / 255.f, kPaint.g / 255.f, kPaint.b / 255.f, 1.f);
        canvas->end();
        Director::getInstance()->getRenderer()->render();
    };
    auto check = [&](BaseGameLayer* layer, const std::string& which) {
        SCOPED_TRACE(which);
        GirlReactions* girl = layer->getGirl();
        ASSERT_NE(girl, nullptr);
        girl->seed(3);
        stepFrames(1);
        Image* before = captureScreen();
        ASSERT_NE(before, nullptr);
        std::vector<size_t> at;
        footprint(before, at);
        before->release();
        ASSERT_GT(at.size(), 200u) << "the canvas does not show";
        auto same = [&](const char* moment) {
            Image* now = captureScreen();
            ASSERT_NE(now, nullptr);
            size_t changed = 0;
            for (size_t i : at)
                if (colourDistance(Color4B(now->getData()[i], now->getData()[i + 1], now->getData()[i + 2], 255),
                                   kPaint) > 3)
                    ++changed;
            now->release();
            EXPECT_EQ(changed, 0u) << moment;
        };
        ASSERT_TRUE(stepUntilBlink(girl));
        same("during a blink");
        girl->react(Reaction::kGiggle, true);
        girl->lookAt(Vec2(0, 0));
        stepSeconds(0.4f);
        same("while she giggles and looks away");
        girl->react(Reaction::kSmile, true);
        girl->lookAt(Vec2(640, 960));
        stepSeconds(0.4f);
        same("while she smiles and looks the other way");
        girl->lookAhead();
    };

    for (int model = 1; model <= 4; ++model) {
        SCOPED_TRACE(model);
        // Makeup: every painted category's canvas.
        auto* makeup = dynamic_cast<MakeUp*>(start({Where::kMakeUp, model}));
        ASSERT_NE(makeup, nullptr);
        settle();
        // Each category's canvas is made when its shelf box is first picked.
        for (ui::CheckBox* box : makeup->getCheckBoxes()) makeup->toolClick(box, ui::CheckBoxEventType::SELECTED);
        for (const std::string& name : makeup->getToolNames()) {
            for (const std::string& other : makeup->getToolNames())
                if (ScribbleArmatureNode* canvas = makeup->getScribble(other)) canvas->resetCanvas();
            ScribbleArmatureNode* canvas = makeup->getScribble(name);
            ASSERT_NE(canvas, nullptr);
            fill(canvas->getCanvas());
            check(makeup, name);
        }
        // Spa: every pre-filled treatment canvas.
        auto* spa = dynamic_cast<Spa*>(start({Where::kSpa, model}));
        ASSERT_NE(spa, nullptr);
        settle();
        for (const char* name : {"hubble_bubble", "mask_2", "retina", "mask_1", "needle_1", "clamp"}) {
            for (const char* other : {"hubble_bubble", "mask_2", "retina", "mask_1", "needle_1", "needle_2", "clamp"})
                if (ScribbleArmatureNode* canvas = spa->getEraseCanvas(other)) canvas->getCanvas()->clear(0, 0, 0, 0);
            ScribbleArmatureNode* canvas = spa->getEraseCanvas(name);
            ASSERT_NE(canvas, nullptr);
            fill(canvas->getCanvas());
            check(spa, name);
        }
        // Dress-up: the makeup brought from the makeup scene.
        GameController& state = game().controller();
        if (!state.makeUpCanvas) {
            RenderTexture* canvas = RenderTexture::create(61, 63);
            ASSERT_NE(canvas, nullptr);
            canvas->retain();
            state.makeUpCanvas.reset(canvas);
        }
        fill(state.makeUpCanvas.get());
        auto* dress = dynamic_cast<Dress*>(start({Where::kDress, model}));
        ASSERT_NE(dress, nullptr);
        settle();
        check(dress, "make");
    }
}

}  // namespace
