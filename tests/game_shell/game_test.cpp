// The Game: which one the scenes' doors answer, what a new one starts with,
// and what it releases when it ends.
#include <gtest/gtest.h>

#include <memory>

#include "EngineFixture.h"
#include "engine/canvas/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "shell/AdapterScreen.h"
#include "shell/AudioUtil.h"
#include "shell/Game.h"
#include "shell/GameController.h"
#include "shell/SceneFlow.h"
#include "ui/KeypadDispatchCenter.h"
#include "ui/QZLayer.h"

using namespace eng;

namespace {

class GameTest : public testsupport::EngineFixture {};

// Every door answers the current Game's member.
void expectDoorsAnswer(Game& game) {
    EXPECT_EQ(AudioUtil::getInstance(), &game.audio());
    EXPECT_EQ(AdapterScreen::getInstance(), &game.screen());
    EXPECT_EQ(SingleTon<GameController>::getInstance(), &game.controller());
    KeypadDispatchCenter* keypad = KeypadDispatchCenter::getInstance();
    EXPECT_NE(keypad, nullptr);
    EXPECT_EQ(keypad, game.backKeyDispatcher());
}

TEST_F(GameTest, WithNoGameEveryDoorReportsAndAnswersNull) {
    ASSERT_EQ(Game::current(), nullptr);
    struct Door {
        const char* name;
        const void* (*ask)();
    };
    const Door doors[] = {
        {"AudioUtil::getInstance", [] { return static_cast<const void*>(AudioUtil::getInstance()); }},
        {"AdapterScreen::getInstance", [] { return static_cast<const void*>(AdapterScreen::getInstance()); }},
        {"SingleTon<GameController>::getInstance",
         [] { return static_cast<const void*>(SingleTon<GameController>::getInstance()); }},
        {"KeypadDispatchCenter::getInstance",
         [] { return static_cast<const void*>(KeypadDispatchCenter::getInstance()); }},
    };
    for (const Door& door : doors) {
        SCOPED_TRACE(door.name);
        EXPECT_EQ(door.ask(), nullptr) << "nothing is made behind the caller's back";
        EXPECT_TRUE(logContains(door.name)) << "the report names the door";
    }
    EXPECT_EQ(Game::current(), nullptr);
    EXPECT_EQ(KeypadDispatchCenter::ifBuilt(), nullptr);
}

TEST_F(GameTest, TheNewestLiveGameIsCurrent) {
    auto first = std::make_unique<Game>();
    expectDoorsAnswer(*first);
    auto second = std::make_unique<Game>();
    EXPECT_EQ(Game::current(), second.get());
    expectDoorsAnswer(*second);
    second.reset();
    EXPECT_EQ(Game::current(), first.get()) << "ending the newest goes back to the one before";
    expectDoorsAnswer(*first);

    // Ended out of order: the one still alive stays current.
    second = std::make_unique<Game>();
    first.reset();
    EXPECT_EQ(Game::current(), second.get());
    second.reset();
    EXPECT_EQ(Game::current(), nullptr);
}

TEST_F(GameTest, ANewGameStartsAfresh) {
    {
        Game game;
        game.controller().setModelID(3);
        game.screen().m_designOffset = Vec2(40, 0);
        game.audio().m_curMusic = "a.mp3";
        EXPECT_TRUE(game.takeFirstHomeEntry());
        EXPECT_FALSE(game.takeFirstHomeEntry());
    }
    Game game;
    EXPECT_EQ(game.controller().getModelID(), 1);
    EXPECT_EQ(game.controller().makeUpCanvas, nullptr);
    EXPECT_EQ(game.screen().m_designOffset, Vec2::ZERO);
    EXPECT_TRUE(game.audio().m_curMusic.empty());
    EXPECT_EQ(game.backKeyDispatcher(), nullptr) << "built on first use only";
    EXPECT_TRUE(game.takeFirstHomeEntry());
}

TEST_F(GameTest, EndingTheGameReleasesWhatItHolds) {
    RenderTexture* canvas = RenderTexture::create(8, 8);
    ASSERT_NE(canvas, nullptr);
    canvas->retain();  // the test's own reference, to watch the count
    auto game = std::make_unique<Game>();
    canvas->retain();
    game->controller().makeUpCanvas.reset(canvas);

    // A screen on stage is held by the back key's dispatcher.
    Scene* scene = Scene::create();
    QZLayer* screen = QZLayer::create();
    scene->addChild(screen);
    runScene(scene);
    const unsigned held = screen->getReferenceCount();
    const unsigned canvasHeld = canvas->getReferenceCount();
    game.reset();
    EXPECT_EQ(canvas->getReferenceCount(), canvasHeld - 1) << "the finished makeup goes with its Game";
    EXPECT_EQ(screen->getReferenceCount(), held - 1) << "the dispatcher let go of the screen";
    canvas->release();

    // The screen leaves the stage after its Game: nothing to leave, no report.
    runScene(Scene::create());
    stepFrames(2);
    EXPECT_FALSE(logContains("no Game is alive"));
}

TEST_F(GameTest, AnEndedGamesBackKeyListenerIsGoneFromTheEngine) {
    bool asked = false;
    {
        Game game;
        Scene* scene = Scene::create();
        QZLayer* screen = QZLayer::create();
        screen->setBackFunc([&asked] {
            asked = true;
            return true;
        });
        scene->addChild(screen);
        runScene(scene);
        pressKey(KeyCode::BACK);
        EXPECT_TRUE(asked);
    }
    // With its dispatcher gone, the key reaches nothing (a dangling
    // listener would call into the freed dispatcher here).
    asked = false;
    pressKey(KeyCode::BACK);
    EXPECT_FALSE(asked);
}

}  // namespace
