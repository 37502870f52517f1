// The desktop platform services: photos land in the user's pictures folder.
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

#include "EngineFixture.h"
#include "QZSystemFunction.h"
#include "renderer/Image.h"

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

TEST(DesktopServices, SaveLandsInPicturesFolder) {
    const std::string pictures = testsupport::makeTempDir("pictures");
    setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);

    std::vector<uint8_t> rgba(32 * 20 * 4, 200);
    eng::Image* image = new eng::Image();
    ASSERT_TRUE(image->initWithRawData(rgba.data(), 32, 20));
    int calls = 0;
    bool ok = false;
    QZSystemFunction().saveToAlbum(image, [&](bool r) { ++calls; ok = r; }, "default");
    image->release();

    EXPECT_EQ(1, calls);
    EXPECT_TRUE(ok);
    const std::string album = pictures + "/Beauty Salon/default";
    std::vector<std::string> files = listDir(album);
    ASSERT_EQ(1u, files.size());
    EXPECT_NE(std::string::npos, files[0].find(".jpg"));

    eng::Image* back = new eng::Image();
    EXPECT_TRUE(back->initWithImageFile(album + "/" + files[0]));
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
TEST(DesktopServices, SaveRemovesStaleTemporariesOfEndedSavesOnly) {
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
    bool ok = false;
    QZSystemFunction().saveToAlbum(image, [&](bool r) { ok = r; }, "default");
    image->release();
    EXPECT_TRUE(ok);

    std::vector<std::string> after = listDir(album);
    std::vector<std::string> expected = kept;
    expected.push_back(dirAlike);
    size_t photos = 0;
    for (const auto& n : after) {
        const bool photo = n.size() > 4 && n[0] != '.' && n.compare(n.size() - 4, 4, ".jpg") == 0;
        photos += photo;
        if (!photo) EXPECT_NE(std::find(expected.begin(), expected.end(), n), expected.end()) << n << " appeared";
    }
    EXPECT_EQ(1u, photos);
    for (const auto& n : stale) EXPECT_EQ(std::find(after.begin(), after.end(), n), after.end()) << n;
    for (const auto& n : expected) EXPECT_NE(std::find(after.begin(), after.end(), n), after.end()) << n;
    unsetenv("XDG_PICTURES_DIR");
}

TEST(DesktopServices, AnswersWithoutAWindow) {
    QZSystemFunction sf;
    EXPECT_TRUE(sf.checkNetworkAvailable());
    sf.showMoreGame();  // only logged; must not crash without a window
    sf.popAlertDialog("no window yet");
}

}  // namespace
