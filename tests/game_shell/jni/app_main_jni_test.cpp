// The Android start-up hook: one debug line under the tag "main", then the
// game's application becomes the process-wide application object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AndroidLog.h"
#include "AppMain.h"
#include "engine/platform/Application.h"
#include "shell/AppDelegate.h"

namespace {

TEST(AndroidStartUp, LogsUnderMainAndInstallsTheGamesApplication) {
    struct Line {
        int priority;
        std::string tag;
    };
    std::vector<Line> lines;
    setAndroidLogSink([&](int priority, const std::string& tag, const std::string&) {
        lines.push_back({priority, tag});
    });
    eng_android_app_init(nullptr, nullptr);  // neither argument is used
    setAndroidLogSink(nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].priority, kAndroidLogDebug);
    EXPECT_EQ(lines[0].tag, "main");
    EXPECT_NE(dynamic_cast<AppDelegate*>(eng::Application::getInstance()), nullptr);
}

}  // namespace
