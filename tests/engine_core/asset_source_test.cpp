// Content reads: the directory source reads regular files only and caps
// their size; FileUtils resolves and reads every content file through the
// installed source (a package-like source with relative names here).
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <map>

#include "ContextFixture.h"
#include "EngineFixture.h"
#include "engine/renderer/Image.h"
#include "engine/storage/DirectoryAssetSource.h"
#include "engine/storage/FileUtils.h"

using namespace eng;

namespace {

// Files held in memory under package-relative names, like an asset manager.
class MemorySource : public AssetSource {
public:
    std::map<std::string, std::vector<uint8_t>> files;
    mutable std::vector<std::string> asked;
protected:
    bool fileExists(const std::string& name) const override {
        asked.push_back(name);
        return files.count(name) != 0;
    }
    long long fileSize(const std::string& name) const override {
        auto it = files.find(name);
        return it == files.end() ? -1 : static_cast<long long>(it->second.size());
    }
    bool readFile(const std::string& name, std::vector<uint8_t>& out, size_t maxBytes) const override {
        out.clear();
        auto it = files.find(name);
        if (it == files.end() || it->second.size() > maxBytes) return false;
        out = it->second;
        return true;
    }
};

class AssetSourceTest : public testsupport::ContextTest {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        m_dir = testsupport::makeTempDir("assets");
        // With an empty m_dir, a name such as a.txt would land in the working directory, so the
        // set-up stops here.
        ASSERT_FALSE(m_dir.empty());
    }
    std::string write(const std::string& name, const std::string& bytes) {
        // The stream is a temporary that closes at the end of this statement, so the bytes are
        // written out before the caller reads the file.
        std::ofstream(m_dir + name, std::ios::binary) << bytes;
        return m_dir + name;
    }
    std::string m_dir;
};

}  // namespace

TEST_F(AssetSourceTest, DirectorySourceReadsRegularFilesUpToTheCap) {
    DirectoryAssetSource source;
    source.setContentRoots({m_dir});
    const std::string file = write("a.txt", "hello");
    ASSERT_EQ(::mkdir((m_dir + "dir").c_str(), 0755), 0);
    ASSERT_EQ(::mkfifo((m_dir + "fifo").c_str(), 0644), 0);
    std::vector<uint8_t> out{1, 2, 3};

    EXPECT_TRUE(source.exists(file));
    EXPECT_EQ(source.size(file), 5);
    ASSERT_TRUE(source.readAll(file, out, 5));
    EXPECT_EQ(std::string(out.begin(), out.end()), "hello");

    struct Case { const char* what; std::string name; size_t cap; };
    const Case refused[] = {
        {"over the cap", file, 4},
        {"a directory", m_dir + "dir", AssetSource::kDefaultMaxBytes},
        {"a FIFO (and no hang)", m_dir + "fifo", AssetSource::kDefaultMaxBytes},
        {"missing", m_dir + "none", AssetSource::kDefaultMaxBytes},
        {"empty name", "", AssetSource::kDefaultMaxBytes},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        out = {9};
        EXPECT_FALSE(source.readAll(c.name, out, c.cap));
        EXPECT_TRUE(out.empty());
        if (c.cap == AssetSource::kDefaultMaxBytes) {
            EXPECT_FALSE(source.exists(c.name));
            EXPECT_EQ(source.size(c.name), -1);
        }
    }
    // An empty regular file is a file.
    const std::string empty = write("empty", "");
    EXPECT_TRUE(source.exists(empty));
    EXPECT_TRUE(source.readAll(empty, out, 0));
    EXPECT_TRUE(out.empty());
}

TEST_F(AssetSourceTest, FileUtilsResolvesAndReadsThroughTheInstalledSource) {
    FileUtils* files = FileUtils::getInstance();
    // A file on disk that the package source does not have: not content any more.
    write("disk.txt", "on disk");
    auto source = std::make_unique<MemorySource>();
    MemorySource* mem = source.get();
    mem->files["text/a.txt"] = {'p', 'k', 'g'};
    // A 2 x 1 RGBA picture encoded by the engine, served from memory.
    Image picture;
    const uint8_t px[8] = {255, 0, 0, 255, 0, 0, 255, 255};
    ASSERT_TRUE(picture.initWithRawData(px, 2, 1));
    const std::string png = m_dir + "p.png";
    ASSERT_TRUE(picture.saveToFile(png));
    std::ifstream in(png, std::ios::binary);
    mem->files["pics/p.png"].assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    ::unlink(png.c_str());

    files->setAssetSource(std::move(source));
    files->setSearchPaths({});  // names relative to the package root
    EXPECT_EQ(files->fullPathForFilename("text/a.txt"), "text/a.txt");
    EXPECT_EQ(files->getStringFromFile("text/a.txt"), "pkg");
    EXPECT_EQ(files->getFileSize("text/a.txt"), 3);
    EXPECT_EQ(files->getFileSize("text/none.txt"), -1);
    EXPECT_FALSE(files->isFileExist(m_dir + "disk.txt"));
    EXPECT_TRUE(files->getDataFromFile(m_dir + "disk.txt").empty());

    Image loaded;
    ASSERT_TRUE(loaded.initWithImageFile("pics/p.png"));
    EXPECT_EQ(loaded.getWidth(), 2);
    EXPECT_EQ(loaded.getData()[4 + 2], 255) << "the blue pixel";

    // Back to plain files, with the folder as the content.
    files->setAssetSource(nullptr);
    files->setSearchPaths({m_dir});
    EXPECT_EQ(files->getStringFromFile(m_dir + "disk.txt"), "on disk");
}
