// The makeup scene in play: choosing a category and a colour, painting with
// the tool's tip, the refresh icon, eye colour and jewellery, reset, and the
// finished makeup handed to the dress-up scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "ContentWithout.h"
#include "MakeUpFixture.h"
#include "base/scribble/Scribble.h"
#include "PopUpLayer.h"
#include "base/scribble/ScribbleArmatureNode.h"
#include "engine/canvas/RenderTexture.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/FileUtils.h"
#include "engine/renderer/Image.h"
#include "engine/ui/Button.h"
#include "ui/ChoiceAdapter.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "ui/ZKGridView.h"

using namespace eng;

namespace {

// Face geometry from the armature's origin (320, 550 on the design box), y up.
const Vec2 kFace(320, 550);
const Vec2 kLips(0, -120);
const Vec2 kForehead(0, 150);

class MakeUpPaintingTest : public MakeUpFixture {
protected:
    void SetUp() override {
        MakeUpFixture::SetUp();
        m_scene = startMakeUp(1);
        ASSERT_NE(m_scene, nullptr);
    }
    // Taps the grid cell of the index.
    void tapCell(int index) {
        for (Node* child : m_scene->getGridView()->getMenu()->getChildren()) {
            auto* text = dynamic_cast<ZKIndexText*>(child->getUserObject());
            if (text && text->intValue() == index) {
                scrollIntoView(m_scene, child);
                tapNode(child);
                stepFrames(1);
                return;
            }
        }
        ADD_FAILURE() << "no grid cell " << index;
    }
    // Picks up the category's tool at a point of its picture (normalised;
    // by default its anchor, the centre), lets it grow to full size and
    // moves it so that its drawn tip sweeps across the face point (relative
    // to the face centre), then lets go.
    void sweepTip(const std::string& category, const Vec2& facePoint, const Vec2& grip = Vec2(0.5f, 0.5f)) {
        MakeUpTool* tool = m_scene->getTool(category);
        const Size size = tool->getContentSize();
        const Vec2 response = tool->getResponsePoint();
        const Vec2 hold = tool->convertToWorldSpace(Vec2(grip.x * size.width, grip.y * size.height));
        touchDown(hold.x, hold.y);
        stepSeconds(0.35f);
        // Where the tip is drawn, seen from the finger, once the tool is full size.
        const Vec2 tipShift =
            tool->convertToWorldSpace(Vec2(response.x * size.width, response.y * size.height)) - hold;
        for (int i = 0; i <= 12; ++i) {
            const Vec2 tip = kFace + facePoint + Vec2(-30.f + 5.f * i, 0);
            const Vec2 finger = tip - tipShift;
            touchMove(finger.x, finger.y);
            stepFrames(1);
        }
        const Vec2 last = kFace + facePoint + Vec2(30, 0) - tipShift;
        touchUp(last.x, last.y);
        stepSeconds(0.4f);
    }
    // Alpha of the category's canvas at a face point.
    int canvasAlpha(const std::string& category, const Vec2& facePoint) {
        ScribbleArmatureNode* canvas = m_scene->getScribble(category);
        if (!canvas) return -1;
        const Size s = canvas->getCanvasSize();
        return canvasPixel(canvas->getCanvas(), int(s.width / 2 + facePoint.x), int(s.height / 2 + facePoint.y)).a;
    }
    std::string boneTexturePath(const std::string& bone) {
        Bone* b = armature(m_scene)->getBone(bone);
        auto* sprite = b ? dynamic_cast<Sprite*>(b->getDisplayRenderNode()) : nullptr;
        return sprite && sprite->getTexture() ? sprite->getTexture()->getPath() : "";
    }
    static bool endsWith(const std::string& text, const std::string& tail) {
        return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
    }
    std::vector<bool> borders() {
        std::vector<bool> shown;
        for (Sprite* icon : m_scene->getAdapter()->getIcons()) {
            Node* border = icon->getChildByTag(ChoiceAdapter::kBorderTag);
            shown.push_back(border && border->isVisible());
        }
        return shown;
    }
    static std::vector<bool> onlyAt(size_t n, int index) {
        std::vector<bool> v(n, false);
        if (index >= 0 && size_t(index) < n) v[size_t(index)] = true;
        return v;
    }
    ui::Button* button(const std::string& name) {
        return dynamic_cast<ui::Button*>(widget(m_scene, name));
    }

    MakeUp* m_scene = nullptr;
};

TEST_F(MakeUpPaintingTest, FirstLipstickMakesItsCanvasAndTheToolRevealsTheFirstColour) {
    pickCategory(m_scene, "lipstick");
    EXPECT_EQ(m_scene->getCategory(), "lipstick");
    ScribbleArmatureNode* canvas = m_scene->getScribble("lipstick");
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(m_scene->getCurScribble(), canvas);
    EXPECT_EQ(canvas->getCanvasSize(), Sprite::create("content/makeup/lipstick/0.png")->getContentSize());
    EXPECT_EQ(armature(m_scene)->getBone("lipstick")->getDisplayRenderNode(), canvas);
    EXPECT_FALSE(canvas->isEnabled()) << "the canvas never paints by itself";
    EXPECT_EQ(countEffects("Sound/Game/Makeup/lip_pick.mp3"), 1u);
    // The box: the refresh icon and 17 colours, the first colour marked.
    EXPECT_TRUE(m_scene->getMakeupBox()->isVisible());
    EXPECT_EQ(m_scene->getAdapter()->getCount(), 18);
    EXPECT_EQ(borders(), onlyAt(18, 1));
    for (const std::string& name : m_scene->getToolNames()) {
        EXPECT_EQ(m_scene->getTool(name)->isVisible(), name == "lipstick") << name;
    }
    EXPECT_EQ(canvasAlpha("lipstick", kLips), 0) << "a new canvas is transparent";

    sweepTip("lipstick", kLips);
    EXPECT_GT(canvasAlpha("lipstick", kLips), 200);
    EXPECT_EQ(canvasAlpha("lipstick", kForehead), 0) << "only the colour picture's lips show";
    // The looping use sound ran while the tool was held and stopped on release.
    EXPECT_EQ(countEffects("Sound/Game/Makeup/lip_use.mp3"), 1u);
    EXPECT_TRUE(m_audio->getLoopingIds().empty());
}

// The natural grip is the end of the handle, far from the anchor: the paint
// still lands under the tip that the player sees, and nowhere else.
TEST_F(MakeUpPaintingTest, PaintLandsUnderTheDrawnTipWhereverTheToolIsHeld) {
    pickCategory(m_scene, "lipstick");
    const Size size = m_scene->getTool("lipstick")->getContentSize();
    const Vec2 anchorToGrip(0.45f * size.width, -0.45f * size.height);
    sweepTip("lipstick", kLips, Vec2(0.95f, 0.05f));
    EXPECT_GT(canvasAlpha("lipstick", kLips), 200);
    EXPECT_GT(canvasAlpha("lipstick", kLips + Vec2(-25, 0)), 200);
    // Where the tip would have been had the finger held the anchor.
    EXPECT_EQ(canvasAlpha("lipstick", kLips + anchorToGrip), 0);
}

TEST_F(MakeUpPaintingTest, HoldingTheToolWithoutADragPlaysTheUseSoundUntilRelease) {
    pickCategory(m_scene, "blusher");
    MakeUpTool* tool = m_scene->getTool("blusher");
    touchDown(tool->getPositionX(), tool->getPositionY());
    stepFrames(5);
    EXPECT_EQ(m_audio->getLoopingIds().size(), 1u);
    touchUp(tool->getPositionX(), tool->getPositionY());
    stepFrames(1);
    EXPECT_TRUE(m_audio->getLoopingIds().empty());
    ScribbleArmatureNode* canvas = m_scene->getScribble("blusher");
    ASSERT_NE(canvas, nullptr);
    const Vec2 cheek(-100, -60);
    EXPECT_EQ(canvasAlpha("blusher", cheek), 0);
}

TEST_F(MakeUpPaintingTest, RefreshIconClearsAndStopsPaintingUntilAColourIsChosenAgain) {
    pickCategory(m_scene, "lipstick");
    sweepTip("lipstick", kLips);
    ASSERT_GT(canvasAlpha("lipstick", kLips), 200);

    tapCell(0);
    EXPECT_EQ(borders(), onlyAt(18, 0));
    EXPECT_EQ(canvasAlpha("lipstick", kLips), 0);
    sweepTip("lipstick", kLips);
    EXPECT_EQ(canvasAlpha("lipstick", kLips), 0);
    // Choosing the category again marks the first colour, and that colour
    // paints: what the box marks is what the tool paints.
    pickCategory(m_scene, "eyeliner");
    pickCategory(m_scene, "lipstick");
    EXPECT_EQ(borders(), onlyAt(18, 1));
    EXPECT_TRUE(m_scene->getScribble("lipstick")->isArmaturePaint());
    sweepTip("lipstick", kLips);
    EXPECT_GT(canvasAlpha("lipstick", kLips), 200);
    tapCell(0);
    ASSERT_EQ(canvasAlpha("lipstick", kLips), 0);

    const size_t voicesBefore = m_audio->effectsPlayed().size();
    tapCell(3);  // colour 2
    EXPECT_GT(m_audio->effectsPlayed().size(), voicesBefore) << "a voice line";
    EXPECT_TRUE(m_scene->getScribble("lipstick")->isArmaturePaint());
    sweepTip("lipstick", kLips);
    EXPECT_GT(canvasAlpha("lipstick", kLips), 200);
}

TEST_F(MakeUpPaintingTest, TappingTheSelectedCategoryAgainPutsEverythingAway) {
    pickCategory(m_scene, "eye_shadow");
    ASSERT_NE(m_scene->getCurScribble(), nullptr);
    pickCategory(m_scene, "eye_shadow");
    EXPECT_EQ(m_scene->getCurScribble(), nullptr);
    EXPECT_FALSE(m_scene->getMakeupBox()->isVisible());
    for (const std::string& name : m_scene->getToolNames()) EXPECT_FALSE(m_scene->getTool(name)->isVisible());
    for (ui::CheckBox* box : m_scene->getCheckBoxes()) EXPECT_FALSE(box->isSelected());
}

TEST_F(MakeUpPaintingTest, EyeColourIsRememberedJewelleryLeavesItAlone) {
    pickCategory(m_scene, "eye");
    EXPECT_EQ(m_scene->getCurScribble(), nullptr);
    EXPECT_EQ(m_scene->getAdapter()->getCount(), 7) << "no refresh icon for the eyes";
    EXPECT_EQ(borders(), onlyAt(7, 0));
    EXPECT_EQ(countEffects("Sound/Game/Makeup/eyeball_pick.mp3"), 1u);
    tapCell(3);
    EXPECT_EQ(SingleTon<GameController>::getInstance()->getEyeID(), 3);
    EXPECT_TRUE(endsWith(boneTexturePath("eye"), "content/makeup/eye/3.png")) << boneTexturePath("eye");
    EXPECT_EQ(countEffects("Sound/Game/Makeup/eyeball_use.mp3"), 1u);

    pickCategory(m_scene, "earring");
    EXPECT_EQ(m_scene->getAdapter()->getCount(), 7) << "refresh icon and six earrings";
    tapCell(2);
    EXPECT_TRUE(endsWith(boneTexturePath("earring"), "content/makeup/earring/2.png"));
    EXPECT_EQ(SingleTon<GameController>::getInstance()->getEyeID(), 3);

    pickCategory(m_scene, "eye");
    EXPECT_EQ(borders(), onlyAt(7, 3));
}

// Blusher goes on as a soft cloud: one stroke through the cheek lays on
// the whole blush of that cheek with its own soft rim, never a stripe of it
// with the stroke's straight sides, whichever colour or shape is chosen.
TEST_F(MakeUpPaintingTest, AStrokeThroughTheCheekLaysOnItsWholeBlush) {
    const Vec2 cheek(-100, -60);  // the girl's right cheek, from the face centre, y up
    const int colours[] = {1, 7, 12};  // grid cells: round blushes and a heart (colours 0, 6, 11)
    pickCategory(m_scene, "blusher");
    for (int cell : colours) {
        SCOPED_TRACE(cell);
        m_scene->itemClick(0, nullptr, 0);  // a clean cheek
        m_scene->itemClick(0, nullptr, cell);
        sweepTip("blusher", cheek);
        ScribbleArmatureNode* canvas = m_scene->getScribble("blusher");
        ASSERT_NE(canvas, nullptr);
        Image target;
        ASSERT_TRUE(target.initWithImageFile(
            FileUtils::getInstance()->fullPathForFilename("content/makeup/blusher/" + std::to_string(cell - 1) + ".png")));
        const Size size = canvas->getCanvasSize();
        int blush = 0, missing = 0;
        for (int dy = -80; dy <= 80; dy += 2) {
            for (int dx = -80; dx <= 80; dx += 2) {
                const int x = int(size.width / 2 + cheek.x) + dx, y = int(size.height / 2 + cheek.y) + dy;
                const int row = target.getHeight() - 1 - y;
                const int wanted = target.getData()[(size_t(row) * target.getWidth() + x) * 4 + 3];
                if (wanted < 24) continue;
                ++blush;
                missing += canvasPixel(canvas->getCanvas(), x, y).a * 10 < wanted * 9;
            }
        }
        ASSERT_GT(blush, 100) << "no blush on that cheek in colour " << cell - 1;
        EXPECT_EQ(missing, 0) << missing << " of " << blush << " blush pixels left out: a stripe";
    }
}

// A blusher stroke that passes below the cheek, so that only its upper
// side crosses the blush's outer part, blends into the blush: down each
// column no step between neighbouring canvas pixels is much more than the
// blush's own step there plus a fraction of its alpha (a stroke side that
// cuts the blush off jumps by the whole alpha: the faint line), on every
// girl and whichever colour or shape is chosen.
TEST_F(MakeUpPaintingTest, AStrokeGrazingTheCheekLeavesNoLineAtItsSide) {
    const Vec2 cheek(-100, -60);
    for (int model : {3, 4}) {
        m_scene = startMakeUp(model);
        ASSERT_NE(m_scene, nullptr);
        pickCategory(m_scene, "blusher");
        for (int cell : {1, 7, 12}) {
            SCOPED_TRACE(testing::Message() << "girl " << model << ", cell " << cell);
            m_scene->itemClick(0, nullptr, 0);
            m_scene->itemClick(0, nullptr, cell);
            sweepTip("blusher", cheek + Vec2(0, -100));
            ScribbleArmatureNode* canvas = m_scene->getScribble("blusher");
            ASSERT_NE(canvas, nullptr);
            Image target;
            ASSERT_TRUE(target.initWithImageFile(FileUtils::getInstance()->fullPathForFilename(
                "content/makeup/blusher/" + std::to_string(cell - 1) + ".png")));
            auto wanted = [&](int x, int y) {
                return int(target.getData()[(size_t(target.getHeight() - 1 - y) * target.getWidth() + x) * 4 + 3]);
            };
            const Size size = canvas->getCanvasSize();
            const int cx = int(size.width / 2 + cheek.x), cy = int(size.height / 2 + cheek.y);
            float worst = 0;
            int painted = 0;
            for (int x = cx - 24; x <= cx + 24; x += 4)
                for (int y = cy - 70; y < cy + 10; ++y) {
                    const int t0 = wanted(x, y), t1 = wanted(x, y + 1);
                    const int a0 = canvasPixel(canvas->getCanvas(), x, y).a;
                    const int a1 = canvasPixel(canvas->getCanvas(), x, y + 1).a;
                    painted += a0 > 0;
                    if (std::max(t0, t1) < 24) continue;
                    worst = std::max(worst, float(std::abs(a1 - a0) - std::abs(t1 - t0)) / float(std::max(t0, t1)));
                }
            ASSERT_GT(painted, 50) << "the stroke reached no blush";
            EXPECT_LT(worst, 0.35f) << "a step of " << worst << " of the blush's alpha at the stroke's side";
        }
    }
}

// The jewellery box marks what the girl wears, or nothing while she wears
// none: on opening, after a choice, after the refresh icon took it off.
TEST_F(MakeUpPaintingTest, JewelleryBoxMarksWhatIsWornOrNothing) {
    const struct {
        const char* category;
        int worn;
    } cases[] = {{"earring", 4}, {"necklace", 1}, {"earring", 2}, {"necklace", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.category) + " " + std::to_string(c.worn));
        pickCategory(m_scene, c.category);
        EXPECT_EQ(borders(), onlyAt(7, -1)) << "nothing worn, nothing marked";
        tapCell(c.worn);
        EXPECT_EQ(borders(), onlyAt(7, c.worn));
        pickCategory(m_scene, "lipstick");  // another box, then back
        pickCategory(m_scene, c.category);
        EXPECT_EQ(borders(), onlyAt(7, c.worn));
        EXPECT_EQ(m_scene->wornItem(c.category), c.worn);
        tapCell(0);  // the refresh icon: taken off
        EXPECT_TRUE(endsWith(boneTexturePath(c.category), std::string("content/makeup/") + c.category + "/0.png"));
        pickCategory(m_scene, "eye");
        pickCategory(m_scene, c.category);
        EXPECT_EQ(borders(), onlyAt(7, -1));
    }
}

// Starting over from the settings box takes off all that was put on the
// face, the jewellery too, and puts the settings box away.
TEST_F(MakeUpPaintingTest, ResetClearsCanvasesEyesAndJewelleryAndClosesTheSettings) {
    pickCategory(m_scene, "lipstick");
    sweepTip("lipstick", kLips);
    pickCategory(m_scene, "eye");
    tapCell(4);
    pickCategory(m_scene, "earring");
    tapCell(5);
    pickCategory(m_scene, "necklace");
    tapCell(3);
    ASSERT_GT(canvasAlpha("lipstick", kLips), 200);

    ui::Widget* settings = widget(m_scene, "settings_box");
    ASSERT_NE(settings, nullptr);
    tapNode(widget(m_scene, "public_btn_settings"));
    stepSeconds(0.5f);
    ASSERT_TRUE(settings->isVisible());
    tapNode(widget(m_scene, "settings_btn_reset"));
    stepSeconds(0.5f);
    // Yes in the reset dialog that popped up.
    std::function<Node*(Node*)> shownYes = [&](Node* n) -> Node* {
        if (!n->isVisible()) return nullptr;
        if (n->getName() == "popup_btn_yes") return n;
        for (Node* child : n->getChildren())
            if (Node* found = shownYes(child)) return found;
        return nullptr;
    };
    Node* yes = shownYes(m_scene);
    ASSERT_NE(yes, nullptr);
    tapNode(yes);
    stepSeconds(0.5f);
    EXPECT_FALSE(settings->isVisible()) << "the settings box stays open over the hair";
    EXPECT_EQ(canvasAlpha("lipstick", kLips), 0);
    EXPECT_EQ(SingleTon<GameController>::getInstance()->getEyeID(), 0);
    EXPECT_TRUE(endsWith(boneTexturePath("eye"), "content/makeup/eye/0.png"));
    for (const char* jewel : {"earring", "necklace"}) {
        EXPECT_TRUE(endsWith(boneTexturePath(jewel), std::string("content/makeup/") + jewel + "/0.png")) << jewel;
        EXPECT_EQ(m_scene->wornItem(jewel), 0) << jewel;
    }
    EXPECT_EQ(borders(), onlyAt(7, -1)) << "the open necklace box marks nothing";
    // The canvas still paints in the colour it had.
    pickCategory(m_scene, "lipstick");
    sweepTip("lipstick", kLips);
    EXPECT_GT(canvasAlpha("lipstick", kLips), 200);
}

TEST_F(MakeUpPaintingTest, NextTurnsPagesThenSavesTheMakeupAndLeavesForDressUp) {
    pickCategory(m_scene, "lipstick");
    sweepTip("lipstick", kLips);
    m_scene->getPageView()->setCurrentPageIndex(0);
    stepFrames(1);
    ui::Button* next = button("public_btn_next");
    ASSERT_NE(next, nullptr);
    for (int page = 1; page <= 2; ++page) {
        tapNode(next);
        stepSeconds(1.f);
        EXPECT_EQ(m_scene->getPageView()->getCurrentPageIndex(), page);
        EXPECT_FALSE(m_scene->isLeaving());
    }
    EXPECT_EQ(countEffects("Sound/UI/button_next.mp3"), 2u);
    tapNode(next);
    EXPECT_TRUE(m_scene->isLeaving());
    RenderTexture* result = game().controller().makeUpCanvas.get();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getPixelWidth(), 61);
    EXPECT_EQ(result->getPixelHeight(), 63);
    // The lips, scaled by 0.153 around the picture's centre (30.5, 31.5).
    EXPECT_GT(canvasPixel(result, 30, 13).a, 100);
    EXPECT_EQ(canvasPixel(result, 30, 55).a, 0);
    // Leaving is one-way: later taps do nothing.
    m_scene->clickCallback(next, ui::TouchEventType::ENDED);
    EXPECT_EQ(countEffects("Sound/UI/button_next.mp3"), 3u);
    // The finished makeup is cheered first, then dress-up slides in.
    EXPECT_TRUE(m_scene->isCelebrating());
    EXPECT_EQ(countEffectsOf(BaseGameLayer::praiseVoices()), 1u);
    stepSeconds(BaseGameLayer::kCelebrationTime + 0.05f);
    settle();
    EXPECT_EQ(runningName(), "Dress");

    // A second play-through reuses the canvas and starts it transparent.
    m_scene = startMakeUp(2);
    ASSERT_NE(m_scene, nullptr);
    m_scene->getPageView()->setCurrentPageIndex(2);
    stepFrames(1);
    tapNode(button("public_btn_next"));
    EXPECT_EQ(game().controller().makeUpCanvas.get(), result);
    EXPECT_EQ(canvasPixel(result, 30, 13).a, 0);
    settle();
}

TEST_F(MakeUpPaintingTest, BackAsksFirstAndYesReturnsToModelSelection) {
    tapNode(button("public_btn_back"));
    stepSeconds(0.5f);
    ASSERT_NE(m_scene->getBackDialog(), nullptr);
    EXPECT_TRUE(m_scene->getBackDialog()->isVisible());
    EXPECT_EQ(countEffects("Sound/UI/button_previous.mp3"), 1u);
    m_scene->yesToBack();
    settle();
    EXPECT_EQ(runningName(), "Choose");
}

// A colour whose icon is missing leaves its cell empty; the cells after it
// still choose their own colours.
TEST_F(MakeUpPaintingTest, AMissingIconLeavesItsCellEmptyAndTheOthersChooseTheirOwnColours) {
    startGameEngine(640, 960, testsupport::contentWithout({"content/makeup/lipstick/icon/1.png"}, "no_lip_icon"));
    m_scene = startMakeUp(1);
    ASSERT_NE(m_scene, nullptr);
    pickCategory(m_scene, "lipstick");
    EXPECT_EQ(m_scene->getAdapter()->getCount(), 18) << "every colour keeps its cell";
    std::map<int, Node*> cells;
    for (Node* child : m_scene->getGridView()->getMenu()->getChildren()) {
        if (auto* text = dynamic_cast<ZKIndexText*>(child->getUserObject())) cells[text->intValue()] = child;
    }
    EXPECT_EQ(cells.count(2), 0u) << "colour 1 has no icon: its cell is empty";
    ASSERT_TRUE(cells.count(0) && cells.count(1) && cells.count(3));
    // One column: cell 3 lies two rows below cell 1.
    EXPECT_FLOAT_EQ(cells[1]->getPositionY() - cells[3]->getPositionY(),
                    2 * (cells[0]->getPositionY() - cells[1]->getPositionY()));
    tapCell(3);
    Sprite* target = m_scene->getScribble("lipstick")->getScribble()->getTarget();
    ASSERT_NE(target, nullptr);
    ASSERT_NE(target->getTexture(), nullptr);
    EXPECT_TRUE(endsWith(target->getTexture()->getPath(), "content/makeup/lipstick/2.png"))
        << target->getTexture()->getPath();
    // The cell's own icon is colour 2's.
    EXPECT_TRUE(endsWith(m_scene->getAdapter()->getIcons().at(3)->getTexture()->getPath(),
                         "content/makeup/lipstick/icon/2.png"));
}

}  // namespace
