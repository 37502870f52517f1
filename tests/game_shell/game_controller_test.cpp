// The game state shared between scenes.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "shell/Game.h"
#include "shell/GameController.h"
#include "engine/storage/FileUtils.h"

namespace {

class GameControllerTest : public testsupport::EngineFixture {
protected:
    // Must be alive before the body asks for the controller: with no Game alive,
    // SingleTon<GameController>::getInstance() answers null.
    Game m_game;
};

TEST_F(GameControllerTest, DefaultsThenChoicesAndPaths) {
    GameController* state = SingleTon<GameController>::getInstance();
    EXPECT_EQ(state, &m_game.controller()) << "the door answers the current Game's state";
    EXPECT_EQ(state->getModelID(), 1) << "model 1 before any choice";
    EXPECT_EQ(state->getEyeID(), 0);
    EXPECT_EQ(state->makeUpCanvas, nullptr);

    state->setModelID(3);
    state->setEyeID(2);
    EXPECT_EQ(state->getModelID(), 3);
    EXPECT_EQ(state->getEyeID(), 2);
    // clear() does not bring back the starting model 1. It leaves -1, so a cleared state differs
    // from a new one.
    state->clear();
    EXPECT_EQ(state->getModelID(), -1);

    // Each path is this directory and a file name joined directly, so the separator has to be part
    // of what getWritablePath() returns.
    const std::string writable = eng::FileUtils::getInstance()->getWritablePath();
    EXPECT_EQ(state->getMakeUpImgPath(), writable + "makeupTemp.png");
    EXPECT_EQ(state->getSpaImgPath(), writable + "spaTemp.png");
}

}  // namespace
