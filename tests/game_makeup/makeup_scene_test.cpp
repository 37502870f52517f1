// The makeup scene as built: the model and its pictures per model number,
// the hidden tools at home, the shelf and its dots, the side box, the
// scene's music, and what it releases when it goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "EyeColours.h"
#include "MakeUpFixture.h"
#include "MakeUpPalette.h"
#include "ui/ChoiceAdapter.h"
#include "engine/armature/ArmatureDataManager.h"
#include "base/scribble/ScribbleArmatureNode.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/PageView.h"
#include "ui/ZKGridView.h"

using namespace eng;

namespace {

using MakeUpSceneTest = MakeUpFixture;

// The cache knows textures by their resolved path.
bool endsWith(const std::string& text, const std::string& tail) {
    // The size test has to come first: the sizes are unsigned, so for a text shorter than the tail
    // the difference would wrap to a huge start position and compare would throw. A 22-character
    // path is compared with the 20 characters of "content/makeup/1.png" from position 2.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// A missing armature, a missing bone, a display node that is no sprite and a sprite without a
// texture all give null, so callers assert the result before they read its path.
Texture2D* boneTexture(MakeUp* scene, const std::string& bone) {
    auto* model = dynamic_cast<Armature*>(scene->getModel());
    Bone* b = model ? model->getBone(bone) : nullptr;
    auto* sprite = b ? dynamic_cast<Sprite*>(b->getDisplayRenderNode()) : nullptr;
    return sprite ? sprite->getTexture() : nullptr;
}

TEST_F(MakeUpSceneTest, BuiltWithNothingSelectedAndEveryToolHiddenAtHome) {
    SingleTon<GameController>::getInstance()->setEyeID(5);
    MakeUp* scene = startMakeUp(1);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getName(), "MakeUp");
    EXPECT_EQ(scene->getCategory(), "");
    EXPECT_EQ(scene->getCurScribble(), nullptr);
    EXPECT_EQ(SingleTon<GameController>::getInstance()->getEyeID(), 0);
    ASSERT_NE(scene->getMakeupBox(), nullptr);
    EXPECT_FALSE(scene->getMakeupBox()->isVisible());
    EXPECT_EQ(scene->getResultSize(), Size(61, 63));
    EXPECT_EQ(m_audio->getCurrentMusic(), "Sound/BG/new-happy-friends.mp3");

    // The tools rest on the hair by the right temple; the blusher's puff
    // lies off its picture's centre, so it has a place of its own.
    struct Tool { const char* name; Vec2 response, home; };
    const Tool tools[] = {{"eye_shadow", Vec2(0.14f, 0.46f), Vec2(540, 700)},
                          {"eyeliner", Vec2(0, 1), Vec2(540, 700)},
                          {"eyelash", Vec2(0, 0.9f), Vec2(540, 700)},
                          {"blusher", Vec2(0.4f, 0.6f), Vec2(548, 712)},
                          {"lipstick", Vec2(0, 1), Vec2(540, 700)}};
    for (const Tool& t : tools) {
        SCOPED_TRACE(t.name);
        MakeUpTool* tool = scene->getTool(t.name);
        ASSERT_NE(tool, nullptr);
        EXPECT_FALSE(tool->isVisible());
        EXPECT_EQ(tool->getHomePosition(), t.home);
        EXPECT_EQ(tool->getResponsePoint(), t.response);
        EXPECT_EQ(tool->getParent(), scene->getUILayer());
        EXPECT_EQ(tool->getLocalZOrder(), 51);
        // Big enough to pick up at rest: no side under 96 units.
        const Size resting = tool->getBoundingBox().size;
        EXPECT_GE(std::min(resting.width, resting.height), 96.f);
        // The placeholder of the canvas: a plain node, no canvas yet.
        Node* placeholder = armature(scene)->getBone(t.name)->getDisplayRenderNode();
        ASSERT_NE(placeholder, nullptr);
        EXPECT_EQ(std::string(placeholder->getTypeName()), "Node");
        EXPECT_EQ(scene->getScribble(t.name), nullptr);
    }
    EXPECT_EQ(scene->getToolNames(),
              (std::vector<std::string>{"eye_shadow", "eyeliner", "eyelash", "blusher", "lipstick"}));
    auto* spaBone = dynamic_cast<Sprite*>(armature(scene)->getBone("spa_makeup")->getDisplayRenderNode());
    ASSERT_NE(spaBone, nullptr);
    EXPECT_EQ(spaBone->getTexture(), nullptr);

    std::vector<std::string> shelf;
    for (ui::CheckBox* box : scene->getCheckBoxes()) shelf.push_back(box->getName());
    EXPECT_EQ(shelf, (std::vector<std::string>{"eye", "eye_shadow", "eyeliner", "eyelash", "blusher", "lipstick",
                                               "earring", "necklace"}));
    ZKGridView* grid = scene->getGridView();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->getParent(), scene->getMakeupBox());
    // The grid fills its box but for a 10-unit rim.
    const Size box = scene->getMakeupBox()->getContentSize();
    EXPECT_EQ(grid->getContentSize(), Size(box.width - 20, box.height - 20));
    EXPECT_EQ(grid->m_ColumnCount, 1);
    EXPECT_EQ(grid->m_LeftMargin, 5.f);
    EXPECT_EQ(grid->m_TopMargin, 5.f);
}

TEST_F(MakeUpSceneTest, EachModelShowsItsOwnHairBodyAndEyes) {
    for (int model = 1; model <= 4; ++model) {
        SCOPED_TRACE(model);
        MakeUp* scene = startMakeUp(model);
        ASSERT_NE(scene, nullptr);
        // The longest of these paths in the makeup folder, "content/makeup/model_4.png", has 26
        // characters, so 64 leaves ample room; snprintf would cut a longer one short and the path
        // checks would then fail.
        char hair[64], body[64], dressBody[64];
        std::snprintf(hair, sizeof hair, "content/makeup/%d.png", model);
        std::snprintf(body, sizeof body, "content/makeup/model_%d.png", model);
        std::snprintf(dressBody, sizeof dressBody, "content/dress/model_%d.png", model);
        // Model 1's export already shows its own pictures.
        Texture2D* hairTexture = boneTexture(scene, "hair_makeup");
        Texture2D* bodyTexture = boneTexture(scene, "model");
        ASSERT_NE(hairTexture, nullptr);
        ASSERT_NE(bodyTexture, nullptr);
        EXPECT_TRUE(endsWith(hairTexture->getPath(), hair)) << hairTexture->getPath();
        EXPECT_TRUE(endsWith(bodyTexture->getPath(), body)) << bodyTexture->getPath();

        // Her own eyes: the colour that her dress-up picture draws (its left
        // iris, below the pupil), also the eye id and the marked cell.
        const int own = testsupport::nearestEyeColour(testsupport::picturePixel(dressBody, 69, 52));
        // The expected id is read from the dress-up picture and not from the game's own table, so
        // the table, the controller and the eye texture are each held against the artwork.
        EXPECT_EQ(makeup_items::modelEyeId(model), own);
        EXPECT_EQ(SingleTon<GameController>::getInstance()->getEyeID(), own);
        Texture2D* eyeTexture = boneTexture(scene, "eye");
        ASSERT_NE(eyeTexture, nullptr);
        EXPECT_TRUE(endsWith(eyeTexture->getPath(), "content/makeup/eye/" + std::to_string(own) + ".png"))
            << eyeTexture->getPath();
        // The box is opened on the eye category so that the adapter holds the eye cells before
        // they are read.
        scene->showMakeupBox("eye");
        const auto& icons = scene->getAdapter()->getIcons();
        for (size_t i = 0; i < icons.size(); ++i) {
            Node* border = icons.at(i)->getChildByTag(ChoiceAdapter::kBorderTag);
            // Cells count from 0 like the eye ids, so with own = 3 just cell 3 may show its
            // border. A cell that has no border node counts as unmarked.
            EXPECT_EQ(border && border->isVisible(), int(i) == own) << i;
        }
        // A reset goes back to her own eyes.
        SingleTon<GameController>::getInstance()->setEyeID(6);
        // The id was changed just before; otherwise it would still be her own, and a reset that
        // did nothing would pass.
        scene->reset();
        EXPECT_EQ(SingleTon<GameController>::getInstance()->getEyeID(), own);
    }
}

// The row of dots is centred 3 units right of the middle of the screen.
TEST_F(MakeUpSceneTest, DotsFollowTheFormulaAndMarkTheCurrentPage) {
    struct Screen { int w, h; float visibleWidth; };
    // The design box is 640 x 960. At 1536 x 2048 the smaller scale is 2048 / 960 = 2.133, so the
    // visible width is 1536 / 2.133 = 720.
    const Screen screens[] = {{640, 960, 640}, {1536, 2048, 720}};
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.w);
        // The engine gets its new frame size before the scene is built, because the dots are
        // placed by the visible width.
        startGameEngine(s.w, s.h);
        MakeUp* scene = startMakeUp(1);
        ASSERT_NE(scene, nullptr);
        const float mid = s.visibleWidth / 2;
        const auto& dots = scene->getDots();
        ASSERT_EQ(dots.size(), 3u);  // three shelf pages
        // Dots stand 35 apart, so dot i of n lies at mid + 3 + 35 * (i - (n - 1) / 2). With three
        // dots and a width of 720 that gives 328, 363 and 398.
        const float expected[3] = {mid - 32, mid + 3, mid + 38};
        for (int i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(dots[i]->getPositionX(), expected[i]) << i;
            EXPECT_FLOAT_EQ(dots[i]->getPositionY(), 100.f);
            EXPECT_EQ(dots[i]->getParent(), scene->getUILayer());
            EXPECT_EQ(dots[i]->getChildByTag(1000)->isVisible(), i == 0);
        }
    }
    // Other page counts, added by the same step.
    MakeUp* scene = runningMakeUp();
    struct Row { int n; std::vector<float> offsets; };
    const Row rows[] = {{1, {3}}, {2, {-14.5f, 20.5f}}, {4, {-49.5f, -14.5f, 20.5f, 55.5f}}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.n);
        // initDots appends to the dots already there, so each row's new ones start at the old
        // size: the three shelf dots come first, and the rows begin at 3, 4 and 6.
        const size_t before = scene->getDots().size();
        scene->initDots(r.n);
        ASSERT_EQ(scene->getDots().size(), before + r.n);
        // 360 is half the visible width of 720, since the last screen of the loop above is still
        // the running one.
        for (int i = 0; i < r.n; ++i) EXPECT_FLOAT_EQ(scene->getDots()[before + i]->getPositionX(), 360 + r.offsets[i]);
    }
}

TEST_F(MakeUpSceneTest, TurningThePageMovesTheMarkDraggingClearsTheShelfOnly) {
    MakeUp* scene = startMakeUp(1);
    ASSERT_NE(scene, nullptr);
    ui::PageView* shelf = scene->getPageView();
    ASSERT_NE(shelf, nullptr);
    shelf->scrollToPage(1);
    // The scroll takes time, so the page index and the marks are read only after it has had a
    // second to finish.
    stepSeconds(1.f);
    ASSERT_EQ(shelf->getCurrentPageIndex(), 1);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(scene->getDots()[i]->getChildByTag(1000)->isVisible(), i == 1);

    pickCategory(scene, "lipstick");
    ASSERT_EQ(scene->getCategory(), "lipstick");
    auto* lipstick = dynamic_cast<ui::CheckBox*>(ui::Helper::seekWidgetByName(shelf, "lipstick"));
    // The box must be selected before the drag, or finding it cleared afterwards would prove
    // nothing.
    ASSERT_TRUE(lipstick->isSelected());
    // A horizontal drag on the shelf, near its lower edge, away from the
    // check boxes' centres.
    const Vec2 c = centreOf(shelf);
    // Going down 0.4 of the height from the centre leaves a tenth of the height above the lower
    // edge.
    const float low = c.y - shelf->getContentSize().height * 0.4f;
    drag(Vec2(c.x + 40, low), Vec2(c.x - 40, low), 8);
    stepSeconds(1.f);
    for (ui::CheckBox* box : scene->getCheckBoxes()) EXPECT_FALSE(box->isSelected()) << box->getName();
    // The drag clears just the check marks: the category, its tool and the side box must all stay
    // as the pick left them.
    EXPECT_EQ(scene->getCategory(), "lipstick");
    EXPECT_TRUE(scene->getTool("lipstick")->isVisible());
    EXPECT_TRUE(scene->getMakeupBox()->isVisible());
}

TEST_F(MakeUpSceneTest, LeavingDropsTheArmatureRegistration) {
    const char* exportFile = "studio/animation/makeup/ZEVA204_makeup.ExportJson";
    // The count is compared with its value before the scene, not with 0, so a reference held
    // elsewhere does not disturb the test.
    const int before = ArmatureDataManager::getInstance()->getFileRefCount(exportFile);
    ASSERT_NE(startMakeUp(2), nullptr);
    EXPECT_EQ(ArmatureDataManager::getInstance()->getFileRefCount(exportFile), before + 1);
    // An empty scene takes the place of the makeup scene, and two frames pass before the count is
    // read so that the change can run through.
    runScene(Scene::create());
    stepFrames(2);
    EXPECT_EQ(ArmatureDataManager::getInstance()->getFileRefCount(exportFile), before);
}

}  // namespace
