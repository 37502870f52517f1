// The desktop platform services: photos land in the user's pictures folder,
// or in the folder the host chose.
#include <gtest/gtest.h>
#include <dirent.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "QZSystemFunction.h"
#include "renderer/Image.h"
#include "storage/FileUtils.h"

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

TEST(DesktopServices, AnswersWithoutAWindow) {
    QZSystemFunction sf;
    EXPECT_TRUE(sf.checkNetworkAvailable());
    sf.showMoreGame();  // only logged; must not crash without a window
    sf.popAlertDialog("no window yet");
}

// A host that chose a photo folder (the headless host does, under its
// writable directory) gets the photos there, not in the user's pictures.
TEST(DesktopServices, SaveLandsInTheHostsChosenFolderOverTheUsersPictures) {
    const std::string user = testsupport::makeTempDir("user-pictures");
    const std::string chosen = testsupport::makeTempDir("host-pictures");
    setenv("XDG_PICTURES_DIR", user.c_str(), 1);
    eng::FileUtils::getInstance()->setPicturesPath(chosen);

    std::vector<uint8_t> rgba(8 * 8 * 4, 90);
    eng::Image* image = new eng::Image();
    ASSERT_TRUE(image->initWithRawData(rgba.data(), 8, 8));
    bool ok = false;
    QZSystemFunction().saveToAlbum(image, [&](bool r) { ok = r; }, "default");
    image->release();
    eng::FileUtils::getInstance()->setPicturesPath("");
    unsetenv("XDG_PICTURES_DIR");

    EXPECT_TRUE(ok);
    EXPECT_EQ(1u, listDir(chosen + "/Beauty Salon/default").size());
    EXPECT_TRUE(listDir(user).empty()) << "nothing in the user's pictures folder";
}

}  // namespace
