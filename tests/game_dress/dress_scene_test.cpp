// The dress-up scene as built: layout and handlers, the model and its
// bones for each model, the makeup from the makeup scene, the item panel
// and its grid, the category list arrows, and leaving the scene.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "Choose.h"
#include "ContentWithout.h"
#include "DressFixture.h"
#include "HangingDress.h"
#include "DressCatalogue.h"
#include "PopUpLayer.h"
#include "engine/app/Transition.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/Layer.h"
#include "engine/ui/ListView.h"
#include "ui/ZKGridView.h"

using namespace eng;

namespace {

// Starts each case on a 640 by 960 screen, which is where the expected centre of 320, 480 comes
// from. A test gets its scene from runDress, drives it by taps or by calling a handler directly,
// and reads the outcome from the bones, the panel, the played sounds and the running scene.
// Animated changes are reached by stepping the engine, so where a check stands between two steps
// decides which moment it sees. Two tests start the engine again on another content root, and they
// do so before they build a scene.
class DressSceneTest : public DressFixture {
protected:
    void SetUp() override {
        DressFixture::SetUp();
        startGameEngine(640, 960);
    }
};

TEST_F(DressSceneTest, BuildsModelAtTheCentreWithBackgroundLayoutAndMusic) {
    Dress* dress = runDress();
    ASSERT_NE(dress, nullptr);
    EXPECT_EQ(dress->getName(), "Dress");
    ASSERT_NE(dress->getRootWidget(), nullptr);
    EXPECT_EQ(dress->getRootWidget()->getParent(), dress->getUILayer());

    Armature* model = dress->getDressModel();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->getArmatureName(), "ZEVA204_dress");
    EXPECT_EQ(model->getParent(), dress->getContentLayer());
    EXPECT_EQ(model->getLocalZOrder(), 0);
    EXPECT_FLOAT_EQ(model->getPositionX(), 320);
    EXPECT_FLOAT_EQ(model->getPositionY(), 480);

    // The background picture, then the little dresses on its clothes rail.
    const auto& back = dress->getBgLayer()->getChildren();
    // One picture plus one child per rail dress. Any other node added to this layer breaks the
    // count, and the picture has to be added first because front() is read as the background
    // below.
    ASSERT_EQ(back.size(), 1u + dress->getRailDresses().size());
    auto* bg = dynamic_cast<Sprite*>(back.front());
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(picturePath(bg->getTexture()), "content/bg/bg_dress.jpg");
    for (HangingDress* rail : dress->getRailDresses()) EXPECT_EQ(rail->getParent(), dress->getBgLayer());

    EXPECT_EQ(m_audio->getCurrentMusic(), "Sound/BG/new-happy-friends.mp3");
    // One running scene accounts for one reference. The reset test further down sees the count at
    // 2 while two scenes overlap.
    EXPECT_EQ(ArmatureDataManager::getInstance()->getFileRefCount(Dress::kModelExport), 1);
}

// A garment is hidden by switching its bone to display 1, a Sprite without a texture, and shown
// again by going back to display 0. The bone itself stays in place, so every garment bone needs
// exactly these two displays.
TEST_F(DressSceneTest, GarmentsStartInTheExportedDressWithEmptySecondDisplays) {
    Dress* dress = runDress();
    ASSERT_NE(dress, nullptr);
    for (const char* name : {"top", "buttom", "dress1", "dress2"}) {
        Bone* b = bone(dress, name);
        ASSERT_NE(b, nullptr) << name;
        ASSERT_EQ(b->getDisplayCount(), 2) << name;
        auto* empty = dynamic_cast<Sprite*>(b->getDisplay(1));
        ASSERT_NE(empty, nullptr) << name;
        EXPECT_EQ(empty->getTexture(), nullptr) << name;
    }
    EXPECT_EQ(bone(dress, "dress1")->getDisplayIndex(), 0);
    EXPECT_EQ(bone(dress, "dress2")->getDisplayIndex(), 0);
    EXPECT_EQ(bone(dress, "top")->getDisplayIndex(), 1);
    EXPECT_EQ(bone(dress, "buttom")->getDisplayIndex(), 1);

    // The two groups are switched by separate calls, and all four bones have to swap: the
    // separates go from 1 to 0 and both dress halves from 0 to 1. Changing just one half would
    // leave part of the dress on the model.
    dress->setClothesShow(true);
    dress->setDressShow(false);
    EXPECT_EQ(bone(dress, "top")->getDisplayIndex(), 0);
    EXPECT_EQ(bone(dress, "buttom")->getDisplayIndex(), 0);
    EXPECT_EQ(bone(dress, "dress1")->getDisplayIndex(), 1);
    EXPECT_EQ(bone(dress, "dress2")->getDisplayIndex(), 1);
}

TEST_F(DressSceneTest, EachModelWearsItsOwnHairBodyAndBag) {
    struct Case {
        int model;
        const char* hair;
        const char* body;
        const char* bag;
    };
    // An export that dresses its girl in model 2's hair, body and bag, so
    // that model 1, who keeps the export's own pictures, can be told from a
    // model 1 whose pictures were replaced by her own files.
    const std::string root = testsupport::contentWithout({Dress::kModelExport}, "dress_export");
    {
        // Read from the normal content root, because the new root was made without this file.
        std::ifstream in(testsupport::contentRoot() + "/" + Dress::kModelExport);
        std::stringstream text;
        text << in.rdbuf();
        std::string json = text.str();
        for (const char* part : {"hair/", "model_", "bag/"}) {
            const std::string from = std::string("content/dress/") + part + "1.png";
            const size_t at = json.find(from);
            // Has to stop the test here: replace() with npos as its position would throw.
            ASSERT_NE(at, std::string::npos) << from;
            // Changes the first mention only, for example content/dress/hair/1.png into
            // content/dress/hair/2.png.
            json.replace(at, from.size(), std::string("content/dress/") + part + "2.png");
        }
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the engine starts on the new root.
        std::ofstream(root + "/" + Dress::kModelExport) << json;
    }
    startGameEngine(640, 960, root);
    // Model 1's look is the export's own.
    const Case cases[] = {
        {1, "content/dress/hair/2.png", "content/dress/model_2.png", "content/dress/bag/2.png"},
        {3, "content/dress/hair/3.png", "content/dress/model_3.png", "content/dress/bag/3.png"},
        {4, "content/dress/hair/4.png", "content/dress/model_4.png", "content/dress/bag/4.png"},
    };
    // Model 1 is expected in the 2.png pictures that the edited export names, while models 3 and 4
    // must show the files with their own numbers.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        Dress* dress = runDress(c.model);
        ASSERT_NE(dress, nullptr);
        EXPECT_EQ(bonePicture(dress, "hair"), c.hair);
        EXPECT_EQ(bonePicture(dress, "model"), c.body);
        EXPECT_EQ(bonePicture(dress, "bag"), c.bag);
        // The node keeps the armature's anchor.
        auto* hair = dynamic_cast<Sprite*>(bone(dress, "hair")->getDisplayRenderNode());
        EXPECT_FLOAT_EQ(hair->getAnchorPoint().x, 0.5f);
        EXPECT_FLOAT_EQ(hair->getAnchorPoint().y, 0.5f);
        stepSeconds(0.1f);
    }
}

// Runs two scenes in a fixed order. The first is built before any canvas is saved and keeps the
// exported picture; the second is built after makeUpCanvas is set and has to show that canvas
// instead.
TEST_F(DressSceneTest, MakeupBoneShowsTheSavedMakeupCanvasOrKeepsTheExport) {
    Dress* plain = runDress();
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(bonePicture(plain, "make"), "content/dress/make.png") << "no makeup saved yet";

    // The makeup scene's save: a small canvas painted red in its upper half
    // only, so that the picture's way up shows.
    RenderTexture* canvas = RenderTexture::create(61, 63);
    ASSERT_NE(canvas, nullptr);
    // The reference is taken before the canvas goes to makeUpCanvas, as the pointer has to stay
    // good through the building of the second scene, where its texture is compared.
    canvas->retain();
    canvas->clear(0, 0, 0, 0);
    LayerColor* upper = LayerColor::create(Color4B(220, 20, 60, 255), 61, 32);
    // A layer 32 high placed at 31 covers 31 to 63, the top half of the canvas. A picture shown
    // upside down would put the red below the centre and fail both pixel checks.
    upper->setPosition(Vec2(0, 31));
    canvas->begin();
    upper->visit(Director::getInstance()->getRenderer());
    canvas->end();
    GameController* game = SingleTon<GameController>::getInstance();
    game->makeUpCanvas.reset(canvas);
    // A stale copy of the makeup picture in the texture cache is dropped.
    Image* stale = new Image();
    ASSERT_TRUE(stale->initWithImageFile("content/dress/make.png"));
    Director::getInstance()->getTextureCache()->addImage(stale, game->getMakeUpImgPath());
    stale->release();
    // Proves that the stale entry is really there. Without this, finding nothing under the same
    // key after the second scene would prove nothing.
    ASSERT_NE(Director::getInstance()->getTextureCache()->getTextureForKey(game->getMakeUpImgPath()), nullptr);

    Dress* dress = runDress();
    ASSERT_NE(dress, nullptr);
    EXPECT_EQ(Director::getInstance()->getTextureCache()->getTextureForKey(game->getMakeUpImgPath()), nullptr);
    Bone* make = bone(dress, "make");
    ASSERT_NE(make, nullptr);
    EXPECT_EQ(make->getDisplayIndex(), 0);
    // Compares texture pointers, so a copy of the canvas with the same pixels would not pass.
    EXPECT_EQ(boneTexture(dress, "make"), canvas->getTexture());

    // The makeup shows on the face the right way up: red above the bone's
    // centre, the face itself below it.
    const Vec2 face = make->getWorldTransform().apply(Vec2(0, 0));
    // Samples 20 pixels above and below the centre. The paint is 220, 20, 60, so the limits of 180
    // for red and 60 for green leave some room for blending, while skin has far more green.
    const Color4B above = screenPixel(int(face.x), int(face.y) + 20);
    const Color4B below = screenPixel(int(face.x), int(face.y) - 20);
    EXPECT_GT(above.r, 180);
    EXPECT_LT(above.g, 60);
    EXPECT_GT(below.g, 100) << "skin, not the red half";
}

TEST_F(DressSceneTest, ItemPanelIsHiddenWithCloseButtonAtTheBoxCornerAndAnEmptyGrid) {
    Dress* dress = runDress();
    ASSERT_NE(dress, nullptr);
    ui::Widget* panel = dress->getItemPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(panel->getParent(), dress->getUILayer());
    EXPECT_EQ(panel->getLocalZOrder(), 100);

    ui::Widget* box = ui::Helper::seekWidgetByName(panel, "item_box");
    ASSERT_NE(box, nullptr);
    const Size boxSize = box->getContentSize();
    ui::Button* close = dress->getCloseButton();
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->getParent(), box);
    EXPECT_FLOAT_EQ(close->getPositionX(), boxSize.width);
    // The box's own coordinates start at its lower left, so its full width and height give the
    // upper right corner.
    EXPECT_FLOAT_EQ(close->getPositionY(), boxSize.height);

    ZKGridView* grid = dress->getItemGrid();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->getParent(), box);
    EXPECT_FLOAT_EQ(grid->getContentSize().width, boxSize.width - 50);
    EXPECT_FLOAT_EQ(grid->getContentSize().height, boxSize.height - 50);
    EXPECT_FLOAT_EQ(grid->getPositionX(), boxSize.width / 2);
    EXPECT_FLOAT_EQ(grid->getPositionY(), boxSize.height / 2);
    EXPECT_EQ(grid->getDirection(), ScrollView::Direction::VERTICAL);
    EXPECT_EQ(grid->m_ColumnCount, 4);
    EXPECT_FLOAT_EQ(grid->m_VerticalSpacing, 25);
    EXPECT_FLOAT_EQ(grid->m_HorizontalSpacing, 25);
    // The adapter does not exist until a category is opened for the first time; from then on the
    // scene keeps using the same one.
    EXPECT_EQ(grid->getAdapter(), nullptr);
    EXPECT_EQ(dress->getItemAdapter(), nullptr);
}

TEST_F(DressSceneTest, CloseButtonHidesThePanelWithTheCloseSound) {
    Dress* dress = runDress();
    ASSERT_NE(dress, nullptr);
    tapNode(button(dress->getRootWidget(), "hair"));
    ASSERT_TRUE(dress->getItemPanel()->isVisible());
    tapNode(dress->getCloseButton());
    EXPECT_FALSE(dress->getItemPanel()->isVisible());
    EXPECT_EQ(countEffects("Sound/UI/button_close.mp3"), 1u);
    // The model did not change: still the exported dress.
    EXPECT_EQ(bone(dress, "dress1")->getDisplayIndex(), 0);
}

TEST_F(DressSceneTest, ArrowsScrollTheCategoryListToEitherEndIn0_3Seconds) {
    Dress* dress = runDress();
    ASSERT_NE(dress, nullptr);
    ui::ListView* list = dress->getCategoryList();
    ASSERT_NE(list, nullptr);
    // The offset runs from a negative value at the top of the list to 0 at its end. If all
    // categories fitted, there would be no distance for the arrows to cover and the checks below
    // would mean nothing.
    ASSERT_LT(list->getTopOffset(), 0.f) << "the eight categories must not fit the list";
    ASSERT_FLOAT_EQ(list->getScrollOffset(), list->getTopOffset());

    tapNode(button(dress->getRootWidget(), "page_btn_next"));
    stepSeconds(0.1f);
    const float midway = list->getScrollOffset();
    EXPECT_GT(midway, list->getTopOffset());
    EXPECT_LT(midway, 0.f);
    // Eased out: more than a third of the way after a third of the time.
    EXPECT_GT(midway - list->getTopOffset(), -list->getTopOffset() / 3);
    // Brings the total to 0.35 s, just beyond the 0.3 s scroll, so the list must have come to rest
    // exactly at its end.
    stepSeconds(0.25f);
    EXPECT_FLOAT_EQ(list->getScrollOffset(), 0.f);

    tapNode(button(dress->getRootWidget(), "page_btn_prev"));
    stepSeconds(0.35f);
    EXPECT_FLOAT_EQ(list->getScrollOffset(), list->getTopOffset());
}

TEST_F(DressSceneTest, BackButtonAsksFirstAndYesFadesToTheModelSelection) {
    Dress* dress = runDress();
    ASSERT_NE(dress, nullptr);
    tapNode(button(dress->getRootWidget(), "public_btn_back"));
    ASSERT_TRUE(dress->getBackDialog()->isVisible());
    EXPECT_EQ(countEffects("Sound/UI/button_previous.mp3"), 1u);
    EXPECT_TRUE(runningDress() == dress) << "nothing leaves before the answer";

    stepSeconds(0.5f);
    tapNode(button(dress->getBackDialog(), "popup_btn_yes"));
    EXPECT_TRUE(dress->isLeaving());
    // While the fade lasts, the transition is itself the running scene. That is why the model
    // selection can be looked for only after the 1.1 s step.
    EXPECT_NE(dynamic_cast<TransitionFade*>(Director::getInstance()->getRunningScene()), nullptr);
    stepSeconds(1.1f);
    Scene* scene = Director::getInstance()->getRunningScene();
    ASSERT_NE(scene, nullptr);
    ASSERT_FALSE(scene->getChildren().empty());
    EXPECT_NE(dynamic_cast<Choose*>(scene->getChildren().front()), nullptr);
}

TEST_F(DressSceneTest, ResetStartsTheSameModelAgainAndTheOldSceneLetsGoOfItsExport) {
    Dress* dress = runDress(2);
    ASSERT_NE(dress, nullptr);
    // Calls the answer's handler directly, without going through a dialog.
    dress->yesToRest();
    EXPECT_TRUE(dress->isLeaving());
    // Both scenes hold the export during the fade.
    EXPECT_EQ(ArmatureDataManager::getInstance()->getFileRefCount(Dress::kModelExport), 2);
    stepSeconds(1.1f);
    Dress* fresh = runningDress();
    ASSERT_NE(fresh, nullptr);
    // Only the addresses are compared, since the old scene may be gone by now. They must differ
    // because the new scene was built while the old one was still alive.
    EXPECT_NE(fresh, dress);
    EXPECT_FALSE(fresh->isLeaving());
    EXPECT_EQ(bonePicture(fresh, "hair"), "content/dress/hair/2.png");
    // Gives the old scene two more frames to be released before the reference count is read.
    stepFrames(2);
    EXPECT_EQ(ArmatureDataManager::getInstance()->getFileRefCount(Dress::kModelExport), 1);
}

TEST_F(DressSceneTest, SceneWithoutContentStillBuildsAndIgnoresItsMissingPieces) {
    // An empty directory as the content root makes every lookup of a layout, model or picture
    // fail.
    startGameEngine(640, 960, testsupport::makeTempDir("dress_empty_root"));
    Dress* dress = runDress(3);
    ASSERT_NE(dress, nullptr);
    EXPECT_EQ(dress->getDressModel(), nullptr);
    EXPECT_EQ(dress->getCategoryList(), nullptr);
    EXPECT_EQ(dress->getItemPanel(), nullptr);
    // Handlers on missing pieces do nothing.
    dress->setClothesShow(true);
    dress->itemClick(0, nullptr, 2);
    dress->closeCallback(nullptr, ui::TouchEventType::ENDED);
    // Runs past the one second after which a pick's voice line is due, so a delayed action that
    // touched a missing piece would show up here.
    stepSeconds(1.2f);
}

}  // namespace
