// The desktop platform services: photos land in the user's pictures folder,
// or in the folder the host chose; the photo album writes them there.
#include <gtest/gtest.h>
#include <dirent.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <cstdlib>
#include <string>
#include <vector>

#include "ContextFixture.h"
#include "EngineFixture.h"
#include "PhotoAlbum.h"
#include "QZSystemFunction.h"
#include "engine/app/Director.h"
#include "engine/core/Log.h"
#include "engine/renderer/Image.h"
#include "engine/storage/FileUtils.h"
#include "WrittenPicture.h"

namespace {

std::vector<std::string> listDir(const std::string& dir) {
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d)) {
            std::string n = e->d_name;
            if (n != "." && n != "..") names.push_back(n);
        }
        closedir(d);
    }
    return names;
}

class DesktopServices : public testsupport::ContextTest {};

TEST_F(DesktopServices, SaveLandsInPicturesFolder) {
    const std::string pictures = testsupport::makeTempDir("pictures");
    setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);

    std::vector<uint8_t> rgba(32 * 20 * 4, 200);
    eng::Image* image = new eng::Image();
    ASSERT_TRUE(image->initWithRawData(rgba.data(), 32, 20));
    const PhotoAlbum::Saved saved = PhotoAlbum().save(image, "default");
    image->release();

    EXPECT_TRUE(saved.inAlbum);
    const std::string album = pictures + "/Beauty Salon/default";
    std::vector<std::string> files = listDir(album);
    ASSERT_EQ(1u, files.size());
    EXPECT_NE(std::string::npos, files[0].find(".jpg"));
    EXPECT_EQ(saved.path, album + "/" + files[0]);

    eng::Image* back = new eng::Image();
    EXPECT_TRUE(testsupport::readWrittenPicture(album + "/" + files[0], *back));
    EXPECT_EQ(32, back->getWidth());
    EXPECT_EQ(20, back->getHeight());
    back->release();

    struct stat st;
    ASSERT_EQ(0, stat(album.c_str(), &st));
    EXPECT_EQ(0, st.st_mode & 022) << "album folder must not be group- or world-writable";
    unsetenv("XDG_PICTURES_DIR");
}

// The id of a process that has ended.
long endedProcess() {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    int status = 0;
    waitpid(child, &status, 0);
    return long(child);
}

// What saves killed half-way left in the album (hidden temporaries of an
// ended process, or of this one from before) goes with the next save; the
// temporary of a process still running and anything merely alike stays.
TEST_F(DesktopServices, SaveRemovesStaleTemporariesOfEndedSavesOnly) {
    const std::string pictures = testsupport::makeTempDir("pictures");
    setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
    const std::string album = pictures + "/Beauty Salon/default";
    ASSERT_EQ(0, std::system(("mkdir -p '" + album + "'").c_str()));
    const std::string ended = std::to_string(endedProcess());
    const std::string self = std::to_string(long(getpid()));
    const std::vector<std::string> stale = {"." "1700000000000." + ended + ".jpg.tmp",
                                            ".1700000000001." + self + ".jpg.tmp"};
    const std::vector<std::string> kept = {
        ".1700000000002.1.jpg.tmp",  // process 1 is running
        "." "abc." + ended + ".jpg.tmp", "1700000000003." + ended + ".jpg.tmp", ".1700000000004.jpg.tmp",
        ".1700000000005." + ended + ".jpg.tmp.bak", ".1700000000006." + ended + ".png.tmp", "notes.txt"};
    for (const auto& n : stale) std::ofstream(album + "/" + n) << "half a photo";
    for (const auto& n : kept) std::ofstream(album + "/" + n) << "not ours to remove";
    const std::string dirAlike = ".1700000000007." + ended + ".jpg.tmp";
    ASSERT_EQ(0, mkdir((album + "/" + dirAlike).c_str(), 0755));

    std::vector<uint8_t> rgba(8 * 8 * 4, 90);
    eng::Image* image = new eng::Image();
    ASSERT_TRUE(image->initWithRawData(rgba.data(), 8, 8));
    EXPECT_TRUE(PhotoAlbum().save(image, "default").inAlbum);
    image->release();

    std::vector<std::string> after = listDir(album);
    std::vector<std::string> expected = kept;
    expected.push_back(dirAlike);
    size_t photos = 0;
    for (const auto& n : after) {
        const bool photo = n.size() > 4 && n[0] != '.' && n.compare(n.size() - 4, 4, ".jpg") == 0;
        photos += photo;
        if (!photo) {
            EXPECT_NE(std::find(expected.begin(), expected.end(), n), expected.end()) << n << " appeared";
        }
    }
    EXPECT_EQ(1u, photos);
    for (const auto& n : stale) EXPECT_EQ(std::find(after.begin(), after.end(), n), after.end()) << n;
    for (const auto& n : expected) EXPECT_NE(std::find(after.begin(), after.end(), n), after.end()) << n;
    unsetenv("XDG_PICTURES_DIR");
}

// What the desktop services answer and do before any window exists: no
// tablet, one pixel per unit, the more-games request as an event line, the
// alert written to the log only (there is nothing to show it in).
TEST_F(DesktopServices, AnswersWithoutAWindow) {
    ASSERT_EQ(eng::Director::getInstance()->getOpenGLView(), nullptr);
    std::vector<std::string> logs, events;
    eng::setLogSink([&](const std::string& line) { logs.push_back(line); });
    eng::setEventSink([&](const std::string& kind, const std::string& detail) { events.push_back(kind + "|" + detail); });
    QZSystemFunction sf;
    EXPECT_TRUE(sf.checkNetworkAvailable());
    EXPECT_FALSE(sf.isTablet());
    EXPECT_FLOAT_EQ(sf.densityScale(), 1.f);
    sf.showMoreGame();
    EXPECT_EQ(events, std::vector<std::string>{"moregames|"});
    sf.popAlertDialog("no window yet");
    EXPECT_EQ(events.size(), 1u) << "no alert event without a window";
    EXPECT_NE(std::find(logs.begin(), logs.end(), "alert: no window yet"), logs.end());
    eng::setLogSink(nullptr);
    eng::setEventSink(nullptr);
}

// With a window: tablets by shape, the window's pixels per design unit, and
// the alert shown by the window.
class DesktopServicesInAWindow : public testsupport::EngineFixture {};

TEST_F(DesktopServicesInAWindow, AnswersFromTheWindow) {
    struct Case { int w, h; float designW, designH; bool tablet; float density; };
    const Case cases[] = {
        {1536, 2048, 768, 1024, true, 2.f},  // 3:4
        {1080, 1920, 540, 960, false, 2.f},  // 9:16
        {640, 960, 640, 960, false, 1.f},    // 2:3
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        startEngine(c.w, c.h, c.designW, c.designH);
        std::vector<std::string> events;
        eng::setEventSink([&](const std::string& kind, const std::string& detail) { events.push_back(kind); });
        QZSystemFunction sf;
        EXPECT_EQ(sf.isTablet(), c.tablet);
        EXPECT_FLOAT_EQ(sf.densityScale(), c.density);
        sf.popAlertDialog("in a window");
        EXPECT_EQ(std::count(events.begin(), events.end(), "alert"), 1);
        eng::setEventSink(nullptr);
    }
}

// A host that chose a photo folder (the headless host does, under its
// writable directory) gets the photos there, not in the user's pictures.
TEST_F(DesktopServices, SaveLandsInTheHostsChosenFolderOverTheUsersPictures) {
    const std::string user = testsupport::makeTempDir("user-pictures");
    const std::string chosen = testsupport::makeTempDir("host-pictures");
    setenv("XDG_PICTURES_DIR", user.c_str(), 1);
    eng::FileUtils::getInstance()->setPicturesPath(chosen);

    std::vector<uint8_t> rgba(8 * 8 * 4, 90);
    eng::Image* image = new eng::Image();
    ASSERT_TRUE(image->initWithRawData(rgba.data(), 8, 8));
    const bool written = PhotoAlbum().save(image, "default").inAlbum;
    image->release();
    eng::FileUtils::getInstance()->setPicturesPath("");
    unsetenv("XDG_PICTURES_DIR");

    EXPECT_TRUE(written);
    EXPECT_EQ(1u, listDir(chosen + "/Beauty Salon/default").size());
    EXPECT_TRUE(listDir(user).empty()) << "nothing in the user's pictures folder";
}

}  // namespace
