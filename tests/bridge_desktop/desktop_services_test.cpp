// The desktop platform services: photos land in the user's pictures folder,
// or in the folder the host chose; the photo album writes them there.
#include <gtest/gtest.h>
#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/time.h>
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
#include "engine/storage/HeldTemporary.h"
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

// A second process in the middle of a save: it made its temporary in the
// album the way the photo writer does, wrote half a photo and waits there.
struct SaveInAnotherProcess {
    pid_t pid = -1;
    std::string temporary;  // its name in the album

    explicit SaveInAnotherProcess(const std::string& album) {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid = fork();
        if (pid == 0) {
            close(fds[0]);
            eng::HeldTemporary tmp(album + "/.photo.tmp.XXXXXX");
            const std::string name = tmp.valid() ? tmp.path().substr(album.size() + 1) : "";
            tmp.writeAndSync("half a photo", 12);
            (void)!write(fds[1], name.data(), name.size());
            close(fds[1]);
            for (;;) pause();
        }
        close(fds[1]);
        char buf[64] = {};
        const ssize_t n = read(fds[0], buf, sizeof buf - 1);
        close(fds[0]);
        if (n > 0) temporary.assign(buf, size_t(n));
    }
    // Ends it the way a crash does: no clean-up of its own.
    void crash() {
        if (pid <= 0) return;
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        pid = -1;
    }
    ~SaveInAnotherProcess() { crash(); }
};

void makeOlder(const std::string& path, int seconds) {
    struct timeval times[2];
    gettimeofday(&times[0], nullptr);
    times[0].tv_sec -= seconds;
    times[1] = times[0];
    utimes(path.c_str(), times);
}

bool savePhoto() {
    std::vector<uint8_t> rgba(8 * 8 * 4, 90);
    eng::Image* image = new eng::Image();
    image->initWithRawData(rgba.data(), 8, 8);
    const bool saved = PhotoAlbum().save(image, "default").inAlbum;
    image->release();
    return saved;
}

// What saves killed half-way left in the album goes with the next save,
// judged by whether a writer still holds it, not by a process id: the
// temporary of a crashed save goes although process ids are reused, the
// temporary of a save still under way in another process stays until that
// process ends. Temporaries of the older kind, which carry only a process
// id, go once they are older than any save; anything merely alike stays.
TEST_F(DesktopServices, SaveRemovesTemporariesNoWriterHolds) {
    const std::string pictures = testsupport::makeTempDir("pictures");
    setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
    const std::string album = pictures + "/Beauty Salon/default";
    ASSERT_EQ(0, std::system(("mkdir -p '" + album + "'").c_str()));
    SaveInAnotherProcess running(album), crashed(album);
    ASSERT_FALSE(running.temporary.empty());
    ASSERT_FALSE(crashed.temporary.empty());
    crashed.crash();

    const std::string ended = std::to_string(endedProcess());
    // Process 1 always runs: a process id tells nothing about the writer.
    const std::string oldUnderLiveId = ".1700000000002.1.jpg.tmp";
    const std::vector<std::string> kept = {
        ".1700000000001." + ended + ".jpg.tmp",  // the older kind, recent: perhaps still written
        "." "abc." + ended + ".jpg.tmp", "1700000000003." + ended + ".jpg.tmp", ".1700000000004.jpg.tmp",
        ".1700000000005." + ended + ".jpg.tmp.bak", ".1700000000006." + ended + ".png.tmp", ".photo.tmp.ab",
        ".photo.tmp.abc-12", "notes.txt"};
    std::ofstream(album + "/" + oldUnderLiveId) << "half a photo";
    makeOlder(album + "/" + oldUnderLiveId, 2 * eng::HeldTemporary::kAbandonedAfterSeconds);
    for (const auto& n : kept) std::ofstream(album + "/" + n) << "not ours to remove";
    const std::string dirAlike = ".photo.tmp.DiR123";
    ASSERT_EQ(0, mkdir((album + "/" + dirAlike).c_str(), 0755));

    auto photos = [&] {
        size_t count = 0;
        for (const auto& n : listDir(album)) count += n.size() > 4 && n[0] != '.' && n.compare(n.size() - 4, 4, ".jpg") == 0;
        return count;
    };
    auto present = [&](const std::string& n) {
        const std::vector<std::string> names = listDir(album);
        return std::find(names.begin(), names.end(), n) != names.end();
    };
    EXPECT_TRUE(savePhoto());
    EXPECT_EQ(1u, photos());
    EXPECT_FALSE(present(crashed.temporary)) << "a crashed save's temporary stays";
    EXPECT_FALSE(present(oldUnderLiveId)) << "an old temporary stays while its process id is taken";
    EXPECT_TRUE(present(running.temporary)) << "a save under way lost its temporary";
    for (const auto& n : kept) EXPECT_TRUE(present(n)) << n;
    EXPECT_TRUE(present(dirAlike));

    // Once that writer is gone, its temporary goes with the next save.
    running.crash();
    EXPECT_TRUE(savePhoto());
    EXPECT_EQ(2u, photos());
    EXPECT_FALSE(present(running.temporary));
    for (const auto& n : kept) EXPECT_TRUE(present(n)) << n;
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
