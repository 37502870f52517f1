// The scene order's one table: every scene is reached from the first one,
// every scene but the first has a way on or out, the play scenes all go
// back to the model selection and home to the home scene, and a step the
// table does not hold builds nothing.
#include <gtest/gtest.h>

#include <set>

#include "GameFixture.h"
#include "flow/GameFlow.h"
#include "shell/SceneFlow.h"

namespace {

const SceneId kAll[] = {SceneId::kLoading, SceneId::kHome,   SceneId::kChoose,
                        SceneId::kSpa,     SceneId::kMakeUp, SceneId::kDress};

TEST(FlowTable, EverySceneIsReachedFromTheFirstAndNoneLeadsToItself) {
    std::set<SceneId> reached{GameFlow::first()};
    for (bool grew = true; grew;) {
        grew = false;
        for (const GameFlow::Route& route : GameFlow::routes()) {
            EXPECT_NE(route.from, route.to) << "a step to the same scene";
            if (reached.count(route.from) && reached.insert(route.to).second) grew = true;
        }
    }
    for (SceneId id : kAll) EXPECT_TRUE(reached.count(id)) << "scene " << int(id) << " is never reached";
}

TEST(FlowTable, EachStepHasOneAnswerAndThePlayScenesShareBackAndHome) {
    for (const GameFlow::Route& a : GameFlow::routes()) {
        int same = 0;
        for (const GameFlow::Route& b : GameFlow::routes()) same += a.from == b.from && a.step == b.step;
        EXPECT_EQ(same, 1) << "scene " << int(a.from) << " step " << int(a.step);
    }
    for (SceneId play : {SceneId::kSpa, SceneId::kMakeUp, SceneId::kDress}) {
        SceneId back = SceneId::kLoading, home = SceneId::kLoading;
        ASSERT_TRUE(GameFlow::follows(play, FlowStep::kBack, &back));
        ASSERT_TRUE(GameFlow::follows(play, FlowStep::kHome, &home));
        EXPECT_EQ(back, SceneId::kChoose);
        EXPECT_EQ(home, SceneId::kHome);
    }
    // The first scene is never gone back to.
    for (const GameFlow::Route& route : GameFlow::routes()) EXPECT_NE(route.to, GameFlow::first());
}

class FlowBuildTest : public testsupport::GameFixture {};

TEST_F(FlowBuildTest, AStepTheTableDoesNotHoldBuildsNothing) {
    startGameEngine(640, 960);
    // The dress-up scene's next is its share screen; the loading scene has no back.
    EXPECT_EQ(SceneFlow::sceneAfter(game(), SceneId::kDress, FlowStep::kNext), nullptr);
    EXPECT_EQ(SceneFlow::sceneAfter(game(), SceneId::kLoading, FlowStep::kBack), nullptr);
    EXPECT_TRUE(SceneFlow::picturesAfter(SceneId::kDress, FlowStep::kNext).empty());
    // Home's play leads to the selection, whose pictures home loads ahead.
    EXPECT_FALSE(SceneFlow::picturesAfter(SceneId::kHome, FlowStep::kNext).empty());
}

}  // namespace
