// The spa scene as built: model and pre-filled canvases, the shelf from the
// tool table, the froth arc; its next and back buttons, reset, and what it
// gives back when it goes.
#include <gtest/gtest.h>

#include <fstream>

#include "PopUpLayer.h"
#include "SpaFixture.h"
#include "engine/armature/Bone.h"
#include "engine/renderer/Image.h"
#include "engine/canvas/RenderTexture.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "shell/AdapterScreen.h"
#include "engine/storage/FileUtils.h"
#include "engine/ui/Button.h"

using namespace eng;

namespace {

// Reads the canvas back as an Image and counts the pixels with a non-zero alpha byte. With four
// bytes to a pixel, alpha sits at index 3, 7, 11 and so on, which is why the loop starts at 3. The
// image from newImage belongs to the caller, so it is released here.
int coveredPixels(ScribbleArmatureNode* node) {
    Image* image = node->getCanvas()->newImage();
    int count = 0;
    for (size_t i = 3; i < image->getDataLen(); i += 4) count += image->getData()[i] > 0;
    image->release();
    return count;
}

// Pixels where the canvas differs from its picture by more than a rounding step.
int pixelsUnlikePicture(ScribbleArmatureNode* node, const std::string& path) {
    Image* canvas = node->getCanvas()->newImage();
    Image picture;
    // A picture that cannot be loaded or has another width gives -1. Callers expect either exactly
    // 0 or more than 0, so -1 fails both kinds of check. The canvas image must be released on this
    // path too; the picture lives on the stack.
    if (!picture.initWithImageFile(path) || picture.getWidth() != canvas->getWidth()) {
        canvas->release();
        return -1;
    }
    int count = 0;
    for (size_t i = 3; i < canvas->getDataLen(); i += 4) {
        // Only alpha is compared. A canvas value of 198 against 200 in the picture passes, while
        // 197 differs by 3 and is counted.
        count += std::abs(int(canvas->getData()[i]) - int(picture.getData()[i])) > 2;
    }
    canvas->release();
    return count;
}

// Adds nothing to the fixture: each test calls startSpa itself with the model it needs.
class SpaSceneTest : public SpaFixture {};

TEST_F(SpaSceneTest, BuildsTheChosenModelFromItsOwnExport) {
    for (int model : {1, 3}) {
        Spa* spa = startSpa(model);
        ASSERT_NE(spa, nullptr) << model;
        // The model number appears in both the folder and the file name, so model 3 reads
        // model_3/ZEVA204_SPA_3.ExportJson.
        const std::string file = "studio/animation/spa/model_" + std::to_string(model) + "/ZEVA204_SPA_" +
                                 std::to_string(model) + ".ExportJson";
        // A count of 1 means that one live registration holds this export while the scene runs.
        EXPECT_EQ(ArmatureDataManager::getInstance()->getFileRefCount(file), 1);
        Armature* armature = spa->getArmature();
        ASSERT_NE(armature, nullptr);
        EXPECT_EQ(armature->getArmatureName(), "ZEVA204_SPA_" + std::to_string(model));
        EXPECT_EQ(armature->getParent(), spa->getContentLayer());
        EXPECT_EQ(armature->getAnchorPoint(), Vec2(0.5f, 0.5f));
        // The middle of the 640 by 960 design.
        EXPECT_EQ(armature->getPosition(), Vec2(320, 480));
        EXPECT_EQ(spa->getName(), "Spa");
        EXPECT_EQ(m_audio->getCurrentMusic(), "Sound/BG/new-happy-friends.mp3");
    }
    EXPECT_TRUE(logContains("ads show 2720")) << "asked each time the layer enters";
}

TEST_F(SpaSceneTest, EveryPrefilledBoneShowsItsWholePictureOnACanvasOfItsSize) {
    Spa* spa = startSpa(2);
    ASSERT_NE(spa, nullptr);
    const std::vector<std::string> bones = {"hubble_bubble", "mask_2", "mask_1", "retina",
                                            "needle_1",      "needle_2", "clamp"};
    // Vectors compare element by element, so the order of the bones is checked as well as their
    // names.
    EXPECT_EQ(spa->getEraseBones(), bones);
    for (const std::string& name : bones) {
        ScribbleArmatureNode* canvas = spa->getEraseCanvas(name);
        ASSERT_NE(canvas, nullptr) << name;
        const std::string picture = "content/spa/" + name + "_erase.png";
        // The picture's own texture supplies the size that the canvas is measured against.
        Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(picture);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(canvas->getCanvasSize().width, texture->getContentSize().width) << name;
        EXPECT_EQ(canvas->getCanvasSize().height, texture->getContentSize().height) << name;
        // Without this check a blank canvas and a blank picture would match in the next line and
        // the test would pass on nothing.
        EXPECT_GT(coveredPixels(canvas), 0) << name;
        EXPECT_EQ(pixelsUnlikePicture(canvas, picture), 0) << name;
        EXPECT_FALSE(canvas->isEnabled()) << "takes no touches of its own";
        EXPECT_EQ(canvas->getArmaturePosition(), spa->getArmature()->getPosition());
        Bone* bone = spa->getArmature()->getBone(name);
        // The bone displays the canvas node itself, so whatever is painted on the canvas shows on
        // the model at once.
        EXPECT_EQ(bone->getDisplayRenderNode(), canvas) << name;
        // Pre-filled canvases are found through getEraseCanvas only; the brush lookup stays empty
        // for the same bone name.
        EXPECT_EQ(spa->getBrushCanvas(name), nullptr);
    }
    // The powder bone has no pre-filled picture, so it is the counterexample to the seven names
    // above.
    EXPECT_EQ(spa->getEraseCanvas("powder"), nullptr);
}

TEST_F(SpaSceneTest, AnArmatureWithoutSomeBonesGetsCanvasesForTheOthersOnly) {
    // Model 1's export replaced by one with two of the treatment bones.
    const std::string dir = testsupport::makeTempDir("spa-few-bones");
    // The folders repeat the relative path of the real export, so that the search path added below
    // leads the scene to this file instead.
    FileUtils::getInstance()->createDirectory(dir + "studio/animation/spa/model_1");
    // The stream is a temporary, destroyed at the end of this statement. That flushes and closes
    // the file before the scene reads it.
    std::ofstream(dir + "studio/animation/spa/model_1/ZEVA204_SPA_1.ExportJson") << R"({
      "format": "salon-armature", "version": 1,
      "armatures": [ { "name": "ZEVA204_SPA_1", "bones": [
        { "name": "head", "position": [0, 0] },
        { "name": "mask_1", "parent": "head", "position": [0, 0], "displays": [], "displayIndex": -1 },
        { "name": "clamp", "parent": "head", "position": [0, 60], "displays": [], "displayIndex": -1 }
      ] } ]
    })";
    // This has to come before startSpa, which loads the export while it builds the scene.
    FileUtils::getInstance()->addSearchPath(dir, true);
    Spa* spa = startSpa(1);
    ASSERT_NE(spa, nullptr);
    ASSERT_NE(spa->getArmature(), nullptr);
    for (const std::string& bone : spa->getEraseBones()) {
        // Two of the seven erase bones exist in this export; for the other five the lookup has to
        // return null.
        const bool present = bone == "mask_1" || bone == "clamp";
        EXPECT_EQ(spa->getEraseCanvas(bone) != nullptr, present) << bone;
    }
    // Tools of missing bones paint nothing and break nothing.
    SpaTool* milk = toolWith(spa, "cleansingmilk");
    // This tool works on hubble_bubble, which the small export lacks. The down call finds no
    // canvas to activate and makes no brush canvas either, and the move and up calls must cope
    // with that.
    spa->spaToolDown(milk, Vec2(300, 480));
    EXPECT_TRUE(spa->getActiveCanvases().empty());
    EXPECT_EQ(spa->getBrushCanvas("hubble_bubble"), nullptr);
    spa->spaToolMove(milk, Vec2(300, 480), Vec2(320, 480));
    spa->spaToolUp(milk, Vec2(320, 480));
    SpaTool* dryer = toolWith(spa, "hairdryer");
    spa->spaToolDown(dryer, Vec2(300, 700));  // no animation "hair" in this export
    spa->spaToolUp(dryer, Vec2(300, 700));
    stepFrames(2);
    // Gone with its scene, so no later scene reads this export.
    runScene(Scene::create());
    stepFrames(1);
    // The count falls to 0 once the layer is gone, so the next scene for model 1 has to load its
    // export afresh.
    EXPECT_EQ(ArmatureDataManager::getInstance()->getFileRefCount(Spa::exportFilePath(1)), 0);
}

TEST_F(SpaSceneTest, TheShelfHoldsTheToolTablePageByPage) {
    Spa* spa = startSpa(1);
    SpaPageControl* shelf = spa->getPageControl();
    ASSERT_NE(shelf, nullptr);
    EXPECT_EQ(shelf->getParent(), spa->getUILayer());
    EXPECT_EQ(shelf->getLocalZOrder(), 101);
    EXPECT_EQ(shelf->getPosition(), Vec2(320, 200));
    EXPECT_EQ(shelf->getContentSize().height, 170.f);
    ASSERT_EQ(shelf->getPageCount(), 4);
    const size_t perPage[4] = {4, 3, 3, 3};
    // The pages hold 4 + 3 + 3 + 3 tools, which makes the 13 in the flat list checked next.
    for (int p = 0; p < 4; ++p) EXPECT_EQ(shelf->getPages().at(p)->getChildrenCount(), perPage[p]) << p;
    ASSERT_EQ(shelf->getTools().size(), 13u);
    // getTools runs through all pages in order: index 0 is the first tool of the first page and
    // index 12 is on the last page.
    SpaTool* first = shelf->getTools().at(0);
    EXPECT_EQ(first->getBoneName(), "hubble_bubble");
    EXPECT_EQ(first->getType(), "brush");
    EXPECT_EQ(first->getData(), "cleansingmilk");
    EXPECT_NEAR(first->getDragPoint().x, 0.611f, 1e-5);
    EXPECT_NEAR(first->getResponsePoint().y, 0.527f, 1e-5);
    SpaTool* last = shelf->getTools().at(12);
    EXPECT_EQ(last->getBoneName(), "powder");
    EXPECT_EQ(last->getParent(), shelf->getPages().at(3));
    EXPECT_EQ(shelf->getDots().size(), 4u);
    // Between the layout and the dialogs.
    EXPECT_LT(spa->getRootWidget()->getLocalZOrder(), 101);
    EXPECT_GT(spa->getBackDialog()->getLocalZOrder(), 101);
}

TEST_F(SpaSceneTest, TheShelfSitsTwoHundredAboveTheBottomOnEveryScreen) {
    struct Case {
        int w, h;
    } screens[] = {{1080, 1920}, {1536, 2048}};
    for (const Case& s : screens) {
        // Each screen shape gets a fresh engine, then the adapter, then the scene. The scene takes
        // its positions from the adapter's offset while it is built, so the adapter must be set up
        // first.
        startEngine(s.w, s.h);
        AdapterScreen::getInstance()->setUpScreenAdapter(640, 960);
        Spa* spa = startSpa(1);
        ASSERT_NE(spa, nullptr);
        const Vec2 offset = AdapterScreen::getInstance()->m_designOffset;
        const Size visible = Director::getInstance()->getVisibleSize();
        EXPECT_NEAR(spa->getPageControl()->getPositionX(), 320 + offset.x, 1e-3);
        // Only the shelf's x takes the design offset. Its y stays 200 on a taller screen, while
        // the armature's y below moves up by offset.y.
        EXPECT_NEAR(spa->getPageControl()->getPositionY(), 200, 1e-3);
        EXPECT_NEAR(spa->getPageControl()->getContentSize().width, visible.width, 1e-3);
        EXPECT_NEAR(spa->getArmature()->getPositionY(), 480 + offset.y, 1e-3);
    }
}

TEST_F(SpaSceneTest, ElevenHiddenFrothBallsArcOverTheHead) {
    Spa* spa = startSpa(1);
    const auto& balls = spa->getFrothBalls();
    ASSERT_EQ(balls.size(), 11u);
    // The balls run from the left side at (86, 442) up to the top at (341, 870) and down to (548,
    // 409) on the right. The order matters, because the loop compares by index.
    const Vec2 arc[11] = {Vec2(86, 442),  Vec2(98, 581),  Vec2(115, 693), Vec2(151, 789),
                          Vec2(220, 843), Vec2(341, 870), Vec2(425, 858), Vec2(497, 780),
                          Vec2(535, 675), Vec2(564, 551), Vec2(548, 409)};
    for (size_t i = 0; i < 11; ++i) {
        EXPECT_EQ(balls.at(i)->getPosition(), arc[i]) << i;
        EXPECT_FALSE(balls.at(i)->isVisible());
        // A hidden ball starts at full scale; the small scale is set only when shampoo makes it
        // grow.
        EXPECT_EQ(balls.at(i)->getScale(), 1.f);
        EXPECT_EQ(balls.at(i)->getParent(), spa->getUILayer());
        // Balls and shelf share the UI layer as parent, so 1 against the shelf's 101 draws the
        // froth behind the shelf.
        EXPECT_EQ(balls.at(i)->getLocalZOrder(), 1);
    }
}

TEST_F(SpaSceneTest, NextPagesOnAndOnTheLastPageSlidesToMakeupOnce) {
    Spa* spa = startSpa(1);
    ui::Widget* next = widget(spa, "public_btn_next");
    ASSERT_NE(next, nullptr);
    // Page indices run from 0 to 3. Three taps reach the last page, and the fourth tap, after the
    // loop, leaves the scene.
    for (int page = 1; page < 4; ++page) {
        // Cleared before each tap, so that the count of 1 below belongs to that tap alone.
        m_audio->clear();
        tapNode(next);
        EXPECT_EQ(spa->getPageControl()->getCurPageIndex(), page);
        EXPECT_EQ(countEffects("Sound/UI/button_next.mp3"), 1u);
        stepSeconds(0.25f);
        EXPECT_FALSE(spa->isLeaving());
    }
    // Holds the layer through the scene change, so that the direct calls below reach a live
    // object. The release before settle balances it.
    spa->retain();
    m_audio->clear();
    tapNode(next);
    EXPECT_TRUE(spa->isLeaving());
    // No tool was used: a gentle voice cue, no sparkles, and the slide to
    // makeup a moment later.
    EXPECT_TRUE(spa->isCelebrating());
    // isCelebrating is true even when no reward is shown, so the missing celebration node is what
    // tells the two cases apart.
    EXPECT_EQ(spa->getUILayer()->getChildByName("celebration"), nullptr);
    EXPECT_EQ(countEffectsOf(BaseGameLayer::gentleVoices()), 1u);
    EXPECT_FALSE(Director::getInstance()->isInTransition());
    // The slide starts only after the celebration time; the extra 0.05 seconds carries the clock
    // past that moment.
    stepSeconds(BaseGameLayer::kCelebrationTime + 0.05f);
    EXPECT_TRUE(Director::getInstance()->isInTransition());
    m_audio->clear();
    // The callback is called directly instead of by a tap, so the scene's own check for leaving is
    // tested and not the touch handling during a transition.
    spa->clickCallback(next, ui::TouchEventType::ENDED);
    spa->clickCallback(widget(spa, "public_btn_back"), ui::TouchEventType::ENDED);
    EXPECT_TRUE(m_audio->effectsPlayed().empty()) << "every button is ignored while leaving";
    EXPECT_FALSE(spa->getBackDialog()->isVisible());
    spa->release();
    settle();
    EXPECT_EQ(runningName(), "MakeUp");
}

TEST_F(SpaSceneTest, BackAsksFirstAndYesFadesToModelSelectionGivingTheExportBack) {
    Spa* spa = startSpa(4);
    // Taken now, because the layer may be gone by the time the count is read at the end.
    const std::string file = Spa::exportFilePath(4);
    tapNode(widget(spa, "public_btn_back"));
    EXPECT_EQ(countEffects("Sound/UI/button_previous.mp3"), 1u);
    PopUpLayer* dialog = spa->getBackDialog();
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_FALSE(spa->isLeaving());
    stepSeconds(0.5f);
    dialog->dialogYesClick(nullptr, ui::TouchEventType::ENDED);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(spa->isLeaving()) << "going back does not mark the scene";
    settle();
    EXPECT_EQ(runningName(), "Choose");
    // The chosen model outlives the scene, so the selection screen can still tell which one was
    // being treated.
    EXPECT_EQ(SingleTon<GameController>::getInstance()->getModelID(), 4);
    EXPECT_EQ(ArmatureDataManager::getInstance()->getFileRefCount(file), 0);
}

TEST_F(SpaSceneTest, ResetRebuildsTheSceneForTheSameModelInItsFirstState) {
    Spa* spa = startSpa(2);
    // Some treatment first: lather on a canvas, a froth ball, a page on.
    SpaTool* spray = toolWith(spa, "cleansingmilk");
    // The lather, the froth ball and the page turned here are each matched by a check on the fresh
    // scene further down.
    spa->spaToolDown(spray, Vec2(250, 470));
    spa->spaToolMove(spray, Vec2(250, 470), Vec2(390, 470));
    spa->spaToolUp(spray, Vec2(390, 470));
    spa->changeShampooBall(spa->getFrothBalls().at(0), true);
    spa->getPageControl()->scrollToPage(2);
    stepSeconds(0.4f);
    // Proves that the canvas really differs from its picture before the reset; otherwise the
    // comparison with 0 afterwards would show nothing.
    ASSERT_GT(pixelsUnlikePicture(spa->getEraseCanvas("hubble_bubble"), "content/spa/hubble_bubble_erase.png"), 0);

    spa->showDialog(BaseGameLayer::kDialogReset);
    ASSERT_TRUE(spa->getResetDialog()->isVisible());
    spa->getResetDialog()->dialogYesClick(nullptr, ui::TouchEventType::ENDED);
    EXPECT_TRUE(spa->isLeaving());
    settle();
    Spa* fresh = runningSpa();
    ASSERT_NE(fresh, nullptr);
    // Only the address of the old layer is used from here on, since the layer itself may already
    // be freed.
    ASSERT_NE(fresh, spa);
    EXPECT_EQ(fresh->getArmature()->getArmatureName(), "ZEVA204_SPA_2");
    EXPECT_EQ(pixelsUnlikePicture(fresh->getEraseCanvas("hubble_bubble"), "content/spa/hubble_bubble_erase.png"), 0);
    for (Sprite* ball : fresh->getFrothBalls()) EXPECT_FALSE(ball->isVisible());
    EXPECT_EQ(fresh->getPageControl()->getCurPageIndex(), 0);
    // Old and new layer register the same file. A count of 2 would mean that the old registration
    // was never given back.
    EXPECT_EQ(ArmatureDataManager::getInstance()->getFileRefCount(Spa::exportFilePath(2)), 1)
        << "the old layer gave its registration back";
}

}  // namespace
