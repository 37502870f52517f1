// The headless host's timeline under control lines: steps added while it
// runs land on their frames as if scripted up front, steps for a frame
// already passed are refused, sync answers once its frame is drawn, and the
// end of the application stops it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/hosts/headless/HostTimeline.h"

using eng::headless::HostStep;
using eng::headless::HostTimeline;

namespace {

// Records what the timeline does as "f3" (frame 3 drawn), "down@3",
// "dump@3", and the events it prints as "event synced 3".
struct Recorder {
    std::vector<std::string> log;
    int drawn = 0;
    int endAfter = -1;  // the application ends at the end of this frame

    HostTimeline make() {
        return HostTimeline({[this](const HostStep& s) { log.push_back(name(s) + "@" + std::to_string(drawn)); },
                             [this] { log.push_back("f" + std::to_string(++drawn)); },
                             [this] { return endAfter >= 0 && drawn >= endAfter; }});
    }
    static std::string name(const HostStep& s) {
        switch (s.kind) {
            case HostStep::Kind::TouchDown: return "down";
            case HostStep::Kind::TouchUp: return "up";
            case HostStep::Kind::Shot: return "shot";
            case HostStep::Kind::Dump: return "dump";
            default: return "other";
        }
    }
};

class HostTimelineTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::setEventSink([this](const std::string& kind, const std::string& detail) {
            rec.log.push_back("event " + kind + (detail.empty() ? "" : " " + detail));
        });
    }
    void TearDown() override { eng::setEventSink(nullptr); }

    // Feeds control lines; returns the refusals.
    std::vector<std::string> feed(HostTimeline& t, const std::vector<std::string>& lines) {
        std::vector<std::string> refused;
        for (const std::string& l : lines) {
            std::string error;
            if (!t.command(l, error)) refused.push_back(l + ": " + error);
        }
        return refused;
    }

    Recorder rec;
};

TEST_F(HostTimelineTest, LinesSentWhileRunningLandWhereAScriptWouldPutThem) {
    // The same steps, once as a script up front and once fed in pieces with
    // syncs in between, give the same run.
    HostTimeline scripted = rec.make();
    std::vector<HostStep> steps;
    std::string error;
    ASSERT_TRUE(eng::headless::parseScript("at 0 dump a\nat 2 dump b\nat 3 tap 1 1\nat 3 shot c\nat 5 dump d\n",
                                           steps, error));
    ASSERT_TRUE(scripted.add(steps, error)) << error;
    scripted.runTo(5);
    const std::vector<std::string> want = rec.log;
    ASSERT_EQ(want, (std::vector<std::string>{"dump@0", "f1", "f2", "dump@2", "down@2", "f3", "shot@3", "up@3", "f4",
                                              "f5", "dump@5"}));

    rec = Recorder();
    HostTimeline driven = rec.make();
    EXPECT_TRUE(feed(driven, {"at 0 dump a", "at 2 dump b  # the look", "sync 2"}).empty());
    EXPECT_EQ(driven.frame(), 2);
    // The next step is planned on the dump at 2; the tap goes in before 3.
    EXPECT_TRUE(feed(driven, {"at 3 tap 1 1", "at 3 shot c", "at 5 dump d", "sync 5"}).empty());
    std::vector<std::string> seen;
    for (const std::string& l : rec.log)
        if (l.rfind("event ", 0) != 0) seen.push_back(l);
    EXPECT_EQ(seen, want);
    EXPECT_EQ(rec.log[4], "event synced 2") << "answered right after the dump it waited for";
    EXPECT_EQ(rec.log.back(), "event synced 5");
}

TEST_F(HostTimelineTest, RefusesWhatFallsOnAFrameAlreadyPassedAndBadLines) {
    HostTimeline t = rec.make();
    ASSERT_TRUE(feed(t, {"at 0 tap 5 5", "sync 4"}).empty()) << "frame 0 lasts until frame 1 is drawn";
    struct Case {
        const char* line;
        bool accepted;
    };
    const Case cases[] = {
        {"at 4 dump now", true},   // after frame 4, which was just drawn
        {"at 4 shot now", true},
        {"at 4 tap 1 1", false},   // input goes in before its frame: too late
        {"at 3 dump old", false},
        {"at 5 tap 1 1", true},
        {"sync", false},
        {"sync -1", false},
        {"sync 6 7", false},
        {"at 9 fly", false},
        {"   # only a comment", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::string error;
        EXPECT_EQ(t.command(c.line, error), c.accepted) << error;
        if (!c.accepted) {
            EXPECT_FALSE(error.empty());
        }
    }
    EXPECT_EQ(t.lastStepFrame(), 6) << "the tap's lift";
    feed(t, {"sync 6"});
    ASSERT_GE(rec.log.size(), 7u);
    const std::vector<std::string> tail(rec.log.end() - 7, rec.log.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"dump@4", "shot@4", "down@4", "f5", "up@5", "f6", "event synced 6"}));
}

TEST_F(HostTimelineTest, TheEndOfTheApplicationStopsItAndIsToldOnce) {
    rec.endAfter = 2;
    HostTimeline t = rec.make();
    feed(t, {"at 3 dump never", "sync 10", "sync 12"});
    EXPECT_EQ(t.frame(), 2);
    EXPECT_TRUE(t.isEnded());
    EXPECT_EQ(rec.log, (std::vector<std::string>{"f1", "f2", "event end"})) << "no sync answer after the end";
}

}  // namespace
