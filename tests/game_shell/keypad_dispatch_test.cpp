// The layer base and the back-key dispatcher: who is asked, in which order,
// and when nobody is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/app/Director.h"
#include "engine/app/Transition.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Scene.h"
#include "shell/Game.h"
#include "ui/KeypadDispatchCenter.h"
#include "ui/QZLayer.h"

using namespace eng;

namespace {

class KeypadTest : public testsupport::EngineFixture {
protected:
    // A screen that writes its name when asked and answers as told.
    QZLayer* screen(const std::string& name, bool handles) {
        QZLayer* layer = QZLayer::create();
        layer->setName(name);
        // name and handles are captured by value because the function runs long after this call
        // has returned. m_asked is reached through the fixture, so the list keeps the order of the
        // calls across all the screens.
        layer->setBackFunc([this, name, handles]() {
            m_asked.push_back(name);
            return handles;
        });
        return layer;
    }
    // The back key as the Android host reports it: one release.
    void backKey() {
        // false means released. The press is left out because the release alone sets off the back
        // action.
        Director::getInstance()->getOpenGLView()->handleKey(KeyCode::BACK, false);
        stepFrames(1);
    }
    // Counts entries by address and never reads through object. A bool adds 0 or 1, so a layer
    // registered twice gives 2.
    size_t occurrences(Ref* object) const {
        size_t n = 0;
        for (Ref* r : KeypadDispatchCenter::getInstance()->getDelegates()) n += r == object;
        return n;
    }
    // Owns the dispatcher that KeypadDispatchCenter::getInstance() answers. As a member it is
    // built after the engine fixture's base part and destroyed before it.
    Game m_game;
    std::vector<std::string> m_asked;
};

// The z order passed in counts within the chosen sub-layer: a keeps 7 and is not raised by the
// content layer's 50. The argument after the z order is the tag.
TEST_F(KeypadTest, SubLayersAreStackedAndNodesGoWhereTheyAreSent) {
    QZLayer* layer = QZLayer::create();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getBgLayer()->getLocalZOrder(), 0);
    EXPECT_EQ(layer->getContentLayer()->getLocalZOrder(), 50);
    EXPECT_EQ(layer->getUILayer()->getLocalZOrder(), 100);
    Node* a = Node::create();
    Node* b = Node::create();
    layer->addToContentLayer(a, 7, 3);
    layer->addToUILayer(b, 2, 9);
    EXPECT_EQ(a->getParent(), layer->getContentLayer());
    EXPECT_EQ(a->getLocalZOrder(), 7);
    EXPECT_EQ(a->getTag(), 3);
    EXPECT_EQ(b->getParent(), layer->getUILayer());
    EXPECT_EQ(b->getTag(), 9);
    // Without a back function the layer does not handle the key.
    EXPECT_FALSE(layer->onKeyBackClicked());
}

// Screens register as they come on stage, so the second one is the newer entry and is asked first.
// An answer of false passes the key on to the next older entry; the dialog's true ends the round,
// and neither screen is asked.
TEST_F(KeypadTest, NewestScreenIsAskedFirstAndAHandledKeyStops) {
    Scene* scene = Scene::create();
    scene->addChild(screen("first", false));
    scene->addChild(screen("second", false));
    runScene(scene);
    backKey();
    EXPECT_EQ(m_asked, (std::vector<std::string>{"second", "first"}));

    m_asked.clear();
    QZLayer* dialog = screen("dialog", true);
    scene->addChild(dialog);  // built on demand: asked before the screens
    backKey();
    EXPECT_EQ(m_asked, (std::vector<std::string>{"dialog"}));
}

// The dialog is already inside its owner when the scene starts, and it registers before the owner
// does. That makes the owner the newer entry, so it is asked first, whatever the dialog's z order
// of 200.
TEST_F(KeypadTest, AScreenIsAskedBeforeTheDialogItBuiltInAdvance) {
    Scene* scene = Scene::create();
    QZLayer* owner = screen("screen", false);
    owner->addToUILayer(screen("dialog", false), 200, 0);
    scene->addChild(owner);
    runScene(scene);
    backKey();
    EXPECT_EQ(m_asked, (std::vector<std::string>{"screen", "dialog"}));
}

TEST_F(KeypadTest, ALayerOffStageIsNeverAsked) {
    Scene* scene = Scene::create();
    QZLayer* leaving = screen("leaving", false);
    scene->addChild(screen("staying", false));
    scene->addChild(leaving);
    runScene(scene);
    leaving->removeFromParent();
    // Checked with no frame in between: leaving the stage takes the entry out at once. This layer
    // was the newest and would otherwise have been asked first.
    EXPECT_EQ(occurrences(leaving), 0u);
    backKey();
    EXPECT_EQ(m_asked, (std::vector<std::string>{"staying"}));
}

TEST_F(KeypadTest, DuplicatesAreKeptAndRemovedOneAtATime) {
    KeypadDispatchCenter* center = KeypadDispatchCenter::getInstance();
    Scene* scene = Scene::create();
    QZLayer* layer = screen("twice", false);
    scene->addChild(layer);
    runScene(scene);
    // Coming on stage made the first entry and this call makes a second. Both answer false, so one
    // key asks the layer twice; an answer of true would have stopped after the first.
    center->addDelegate(layer);
    EXPECT_EQ(occurrences(layer), 2u);
    backKey();
    EXPECT_EQ(m_asked, (std::vector<std::string>{"twice", "twice"}));
    center->removeDelegate(layer);
    EXPECT_EQ(occurrences(layer), 1u);
    center->removeDelegate(Node::create());  // absent: ignored
    m_asked.clear();
    backKey();
    EXPECT_EQ(m_asked, (std::vector<std::string>{"twice"}));
}

TEST_F(KeypadTest, EntriesThatAreNotScreensAreSkipped) {
    KeypadDispatchCenter* center = KeypadDispatchCenter::getInstance();
    Scene* scene = Scene::create();
    scene->addChild(screen("screen", false));
    runScene(scene);
    Node* plain = Node::create();
    // The plain node is the newest entry, so the dispatcher meets it first and has to go on to the
    // older screen instead of stopping.
    center->addDelegate(plain);
    backKey();
    EXPECT_EQ(m_asked, (std::vector<std::string>{"screen"}));
    // This node was never on stage, so no leaving will take its entry out. The test does it by
    // hand.
    center->removeDelegate(plain);
}

TEST_F(KeypadTest, OtherKeysOnlyLog) {
    Scene* scene = Scene::create();
    scene->addChild(screen("screen", true));
    runScene(scene);
    Director::getInstance()->getOpenGLView()->handleKey(KeyCode::BACKSPACE, true);
    Director::getInstance()->getOpenGLView()->handleKey(KeyCode::BACKSPACE, false);
    stepFrames(1);
    EXPECT_TRUE(m_asked.empty());
    EXPECT_TRUE(logContains("operator() 7 onKeyPressed"));
    EXPECT_TRUE(logContains("operator() 7 onKeyReleased"));
}

TEST_F(KeypadTest, NoBackKeyDuringATransition) {
    Scene* scene = Scene::create();
    scene->addChild(screen("old", true));
    runScene(scene);
    Scene* next = Scene::create();
    next->addChild(screen("new", true));
    Director::getInstance()->replaceScene(TransitionFade::create(1.f, next));
    // Two frames start the one-second fade and leave it far from done. The 1.1 seconds further
    // down take it past its end.
    stepFrames(2);
    ASSERT_TRUE(Director::getInstance()->isInTransition());
    backKey();
    EXPECT_TRUE(m_asked.empty());
    stepSeconds(1.1f);
    backKey();
    // One entry only: the key pressed during the fade was dropped, not kept for later, and the old
    // screen has left the stage.
    EXPECT_EQ(m_asked, (std::vector<std::string>{"new"}));
}

TEST_F(KeypadTest, TheDispatcherListensAgainAfterTheEngineRestarts) {
    Scene* scene = Scene::create();
    scene->addChild(screen("before", true));
    runScene(scene);
    backKey();
    // The Game outlives this restart, so the dispatcher has to start listening again when the next
    // screen registers. m_asked is not cleared, and the final list holds one answer from each side
    // of the restart.
    startEngine(640, 960);  // drops every listener
    EXPECT_TRUE(KeypadDispatchCenter::getInstance()->getDelegates().empty());
    Scene* again = Scene::create();
    again->addChild(screen("after", true));
    runScene(again);
    backKey();
    EXPECT_EQ(m_asked, (std::vector<std::string>{"before", "after"}));
}

}  // namespace
