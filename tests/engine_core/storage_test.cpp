// The key-value store and file utilities: round trips, missing and corrupt
// stores, interrupted flushes, lookups on the search paths.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>

#include "CoreTestSupport.h"
#include "EngineFixture.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/HeldTemporary.h"
#include "engine/storage/UserDefault.h"

using namespace eng;
using coretest::CoreTest;

namespace {

class StoreTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        m_dir = testsupport::makeTempDir("store");
        ASSERT_FALSE(m_dir.empty());
        FileUtils::getInstance()->setWritablePath(m_dir);
        UserDefault::destroyInstance();
    }
    void TearDown() override {
        UserDefault::destroyInstance();
        CoreTest::TearDown();
    }
    // The app starting again: the store is read from disk afresh.
    UserDefault* restart() {
        UserDefault::destroyInstance();
        return UserDefault::getInstance();
    }
    static void writeFile(const std::string& path, const std::string& text) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << text;
    }
    static std::string readFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    std::string storePath() const { return m_dir + "UserDefault.json"; }
    std::string m_dir;
};

}  // namespace

TEST_F(StoreTest, ValuesSurviveARestartAfterFlush) {
    UserDefault* ud = UserDefault::getInstance();
    EXPECT_EQ(ud->getFilePath(), storePath());
    ud->setBoolForKey("AllAudio", false);
    ud->setBoolForKey("BgMusic", true);
    ud->setIntegerForKey("level", -7);
    ud->setFloatForKey("volume", 0.25f);
    ud->setStringForKey("name", "Ann \"the\" Great");
    ASSERT_TRUE(ud->flush());
    ud = restart();
    EXPECT_FALSE(ud->getBoolForKey("AllAudio", true));
    EXPECT_TRUE(ud->getBoolForKey("BgMusic", false));
    EXPECT_TRUE(ud->getBoolForKey("EffectMusic", true)) << "absent key gives the default";
    EXPECT_EQ(ud->getIntegerForKey("level"), -7);
    EXPECT_FLOAT_EQ(ud->getFloatForKey("volume"), 0.25f);
    EXPECT_EQ(ud->getStringForKey("name"), "Ann \"the\" Great");
    // Not flushed: not on disk.
    ud->setBoolForKey("AllAudio", true);
    ud = restart();
    EXPECT_FALSE(ud->getBoolForKey("AllAudio", true));
    // The store is not world-writable.
    struct stat st;
    ASSERT_EQ(::stat(storePath().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0002, 0u);
}

TEST_F(StoreTest, MissingOrCorruptStoreReadsAsDefaultsWithOneLogLine) {
    struct Case { const char* name; const char* content; const char* logText; };
    const Case cases[] = {
        {"missing", nullptr, "no store"},
        {"empty file", "", "corrupt"},
        {"truncated JSON", "{\"AllAudio\": fal", "corrupt"},
        {"not an object", "[true, false]", "corrupt"},
        {"binary junk", "\x01\x02\xff\xfe", "corrupt"},
    };
    for (const auto& c : cases) {
        ::unlink(storePath().c_str());
        if (c.content) writeFile(storePath(), c.content);
        m_log.clear();
        UserDefault* ud = restart();
        EXPECT_TRUE(ud->getBoolForKey("AllAudio", true)) << c.name;
        EXPECT_EQ(ud->getIntegerForKey("x", 3), 3) << c.name;
        EXPECT_EQ(m_log.size(), 1u) << c.name;
        EXPECT_EQ(logCount(c.logText), 1u) << c.name;
        EXPECT_EQ(logCount(storePath().c_str()), 1u) << c.name << ": the line names the file";
        // A good flush replaces the broken file.
        ud->setBoolForKey("AllAudio", false);
        ASSERT_TRUE(ud->flush()) << c.name;
        EXPECT_FALSE(restart()->getBoolForKey("AllAudio", true)) << c.name;
    }
}

// Well-formed JSON holding values of kinds or sizes the store never writes:
// that key reads as its default, the rest of the store still loads.
TEST_F(StoreTest, MistypedValuesReadAsDefaultsAndKeepTheRest) {
    struct Case { const char* name; const char* value; };
    const Case cases[] = {
        {"array", "[1, 2]"},
        {"object", "{\"x\": 1}"},
        {"null", "null"},
        {"integer beyond int", "4294967296"},
        {"negative beyond int", "-2147483649"},
        {"unsigned beyond int64", "18446744073709551615"},
        {"number beyond float", "1e300"},
        {"number beyond float, negative", "-1e39"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(storePath(), std::string("{\"odd\": ") + c.value + ", \"good\": 7}");
        m_log.clear();
        UserDefault* ud = restart();
        EXPECT_EQ(ud->getIntegerForKey("odd", -5), -5);
        EXPECT_EQ(ud->getFloatForKey("odd", 0.5f), 0.5f);
        EXPECT_TRUE(ud->getBoolForKey("odd", true));
        EXPECT_EQ(ud->getStringForKey("odd", "dflt"), "dflt");
        EXPECT_EQ(ud->getIntegerForKey("good", 0), 7);
        // Not dropped without a word: one line names the key and the file.
        EXPECT_EQ(m_log.size(), 1u);
        EXPECT_EQ(logCount("\"odd\" in " + storePath()), 1u);
    }
}

// A value the store keeps, read as a kind it cannot be ("AllAudio": "yes"
// asked for as a bool): the default, and one line naming the key and the
// file however often it is read. Kinds that convert say nothing.
TEST_F(StoreTest, ValueReadAsAKindItIsNotIsReportedOnce) {
    struct Case { const char* name; const char* value; std::function<void(UserDefault*)> read; bool reported; };
    const Case cases[] = {
        {"string as bool", "\"yes\"", [](UserDefault* ud) { EXPECT_TRUE(ud->getBoolForKey("key", true)); }, true},
        {"float as bool", "0.5", [](UserDefault* ud) { EXPECT_TRUE(ud->getBoolForKey("key", true)); }, true},
        {"string as integer", "\"12\"", [](UserDefault* ud) { EXPECT_EQ(ud->getIntegerForKey("key", 3), 3); }, true},
        {"bool as float", "true", [](UserDefault* ud) { EXPECT_EQ(ud->getFloatForKey("key", 0.5f), 0.5f); }, true},
        {"integer as string", "12", [](UserDefault* ud) { EXPECT_EQ(ud->getStringForKey("key", "d"), "d"); }, true},
        {"integer as bool", "1", [](UserDefault* ud) { EXPECT_TRUE(ud->getBoolForKey("key", false)); }, false},
        {"integer as float", "2", [](UserDefault* ud) { EXPECT_EQ(ud->getFloatForKey("key", 0.f), 2.f); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(storePath(), std::string("{\"key\": ") + c.value + "}");
        UserDefault* ud = restart();
        m_log.clear();
        c.read(ud);
        c.read(ud);
        EXPECT_EQ(m_log.size(), c.reported ? 1u : 0u);
        EXPECT_EQ(logCount("\"key\" in " + storePath()), c.reported ? 1u : 0u);
    }
}

// A float read as an integer is clamped to the int's range (converting one
// beyond it is undefined); one within it loses its fraction.
TEST_F(StoreTest, FloatReadAsIntegerIsClampedToTheIntRange) {
    struct Case { const char* stored; int expected; };
    const Case cases[] = {
        {"3e9", INT_MAX},           {"-3e9", INT_MIN},           {"2147483648.0", INT_MAX},
        {"-2147483648.0", INT_MIN}, {"1e38", INT_MAX},           {"-1e38", INT_MIN},
        {"2147483520.0", 2147483520}, {"-1.75", -1},             {"0.5", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        writeFile(storePath(), std::string("{\"level\": ") + c.stored + "}");
        EXPECT_EQ(restart()->getIntegerForKey("level", 7), c.expected);
    }
    UserDefault* ud = UserDefault::getInstance();
    ud->setFloatForKey("nan", std::nanf(""));
    EXPECT_EQ(ud->getIntegerForKey("nan", 7), 7);
}

// A store just under the reader's cap must still read after the next
// flush: the indented form would pass the cap, so the flush writes it
// compact. A store that would not fit at all is not written, and the old
// file stays for the next start.
TEST_F(StoreTest, FlushNeverWritesAStoreTheReaderRefuses) {
    const size_t cap = 1 << 20;
    std::string store = "{\"AllAudio\":false,\"a\":1,\"b\":2,\"c\":3,\"pad\":\"\"}";
    store.insert(store.size() - 2, cap - 3 - store.size(), 'x');
    ASSERT_EQ(store.size(), size_t(1048573));
    writeFile(storePath(), store);
    UserDefault* ud = restart();
    ASSERT_FALSE(ud->getBoolForKey("AllAudio", true)) << "the store under the cap is read";
    ud->setIntegerForKey("a", 2);
    ASSERT_TRUE(ud->flush());
    EXPECT_LE(readFile(storePath()).size(), cap);
    ud = restart();
    EXPECT_FALSE(ud->getBoolForKey("AllAudio", true)) << "the flushed store is refused";
    EXPECT_EQ(ud->getIntegerForKey("a", 0), 2);
    EXPECT_EQ(ud->getIntegerForKey("c", 0), 3);

    const std::string before = readFile(storePath());
    ud->setStringForKey("pad", std::string(cap, 'y'));
    m_log.clear();
    EXPECT_FALSE(ud->flush());
    EXPECT_EQ(logCount("kept as it was"), 1u);
    EXPECT_EQ(readFile(storePath()), before);
    EXPECT_FALSE(restart()->getBoolForKey("AllAudio", true));
}

TEST_F(StoreTest, InterruptedFlushNeverReplacesTheStore) {
    UserDefault* ud = UserDefault::getInstance();
    ud->setBoolForKey("BgMusic", false);
    ASSERT_TRUE(ud->flush());
    const std::string good = readFile(storePath());

    // What a crash in the middle of a flush leaves behind: a half-written
    // temporary beside the store (and an empty one from an earlier crash).
    writeFile(storePath() + ".tmp.AbC123", "{\"BgMusic\": tr");
    writeFile(storePath() + ".tmp", "");
    ud = restart();
    EXPECT_FALSE(ud->getBoolForKey("BgMusic", true));
    EXPECT_EQ(readFile(storePath()), good);

    // The next flush still goes through and leaves no temporary of its own.
    ud->setBoolForKey("BgMusic", true);
    ASSERT_TRUE(ud->flush());
    EXPECT_TRUE(restart()->getBoolForKey("BgMusic", false));
}

// Whatever else may lie at the store's path is a corrupt store: defaults,
// one log line, no hang on a FIFO, no endless read of a device, and a flush
// that refuses rather than replaces it.
TEST_F(StoreTest, StorePathThatIsNotARegularFileReadsAsDefaultsAndIsLeftAlone) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        std::function<bool(const std::string&)> unchanged;
    };
    auto isKind = [](const std::string& p, mode_t kind) {
        struct stat st;
        return ::lstat(p.c_str(), &st) == 0 && (st.st_mode & S_IFMT) == kind;
    };
    auto linkTarget = [](const std::string& p) {
        char buf[256] = {};
        const ssize_t n = ::readlink(p.c_str(), buf, sizeof buf - 1);
        return n > 0 ? std::string(buf, size_t(n)) : std::string();
    };
    const Case cases[] = {
        {"directory",
         [](const std::string& p) {
             ::mkdir(p.c_str(), 0755);
             writeFile(p + "/keep", "mine");
         },
         [&](const std::string& p) { return isKind(p, S_IFDIR) && readFile(p + "/keep") == "mine"; }},
        {"FIFO", [](const std::string& p) { ::mkfifo(p.c_str(), 0644); },
         [&](const std::string& p) { return isKind(p, S_IFIFO); }},
        {"link to /dev/zero", [](const std::string& p) { (void)::symlink("/dev/zero", p.c_str()); },
         [&](const std::string& p) { return isKind(p, S_IFLNK) && linkTarget(p) == "/dev/zero"; }},
        {"link to a good store",
         [&](const std::string& p) {
             writeFile(m_dir + "elsewhere.json", "{\"AllAudio\": false}");
             (void)::symlink((m_dir + "elsewhere.json").c_str(), p.c_str());
         },
         [&](const std::string& p) {
             return isKind(p, S_IFLNK) && readFile(m_dir + "elsewhere.json") == "{\"AllAudio\": false}";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(std::system(("rm -rf '" + storePath() + "'").c_str()), 0);
        c.make(storePath());
        ASSERT_TRUE(c.unchanged(storePath()));
        m_log.clear();
        UserDefault* ud = restart();
        EXPECT_TRUE(ud->getBoolForKey("AllAudio", true));
        EXPECT_EQ(m_log.size(), 1u);
        EXPECT_EQ(logCount("corrupt"), 1u);
        ud->setBoolForKey("AllAudio", false);
        EXPECT_FALSE(ud->flush());
        EXPECT_TRUE(c.unchanged(storePath()));
    }
    ASSERT_EQ(std::system(("rm -rf '" + storePath() + "'").c_str()), 0);
}

// A regular file far larger than any store is refused before it is read
// whole; a flush replaces it like any corrupt store.
TEST_F(StoreTest, OversizedStoreReadsAsDefaults) {
    writeFile(storePath(), "{\"AllAudio\": false, \"pad\": \"" + std::string(3 << 20, 'x') + "\"}");
    m_log.clear();
    UserDefault* ud = restart();
    EXPECT_TRUE(ud->getBoolForKey("AllAudio", true));
    EXPECT_EQ(logCount("corrupt"), 1u);
    ud->setBoolForKey("AllAudio", false);
    ASSERT_TRUE(ud->flush());
    EXPECT_FALSE(restart()->getBoolForKey("AllAudio", true));
}

// What interrupted flushes leave behind is removed at the next start; files
// that only look alike are somebody else's and stay.
TEST_F(StoreTest, StartUpRemovesStaleTemporariesOfTheStoreOnly) {
    const std::string store = storePath();
    const std::vector<std::string> ours = {store + ".tmp.AbC123", store + ".tmp.zz9900"};
    const std::vector<std::string> others = {
        store + ".tmp",          store + ".tmp.AbC12",       store + ".tmp.AbC1234",
        store + ".tmp.Ab-123",   m_dir + "Other.json.tmp.AbC123", m_dir + ".UserDefault.json.tmp.AbC123",
        store + ".bak"};
    for (const auto& p : ours) writeFile(p, "{\"BgMusic\": tr");
    for (const auto& p : others) writeFile(p, "keep");
    const std::string dirLookAlike = store + ".tmp.DiR123";
    ASSERT_EQ(::mkdir(dirLookAlike.c_str(), 0755), 0);
    m_log.clear();
    restart()->getBoolForKey("BgMusic", true);
    for (const auto& p : ours) EXPECT_NE(::access(p.c_str(), F_OK), 0) << p;
    for (const auto& p : others) EXPECT_EQ(readFile(p), "keep") << p;
    struct stat st;
    EXPECT_EQ(::stat(dirLookAlike.c_str(), &st), 0);
    EXPECT_EQ(logCount("leftover"), 1u);
}

// A second process on the same folder (a second window, or the old process
// of a quick restart still flushing) in the middle of a flush: it made its
// temporary as every flush does and has not renamed it yet. A start here
// leaves it alone, and the flush then completes; the temporary of a flush
// whose process was killed goes with the next start.
TEST_F(StoreTest, StartUpLeavesAFlushUnderWayInAnotherProcessAlone) {
    struct Flush {
        pid_t pid = -1;
        std::string temporary;
        int finish = -1;  // written to: rename and exit
        Flush(const std::string& store, const char* text) {
            int told[2], go[2];
            if (pipe(told) != 0 || pipe(go) != 0) return;
            pid = fork();
            if (pid == 0) {
                close(told[0]);
                close(go[1]);
                HeldTemporary tmp(store + ".tmp.XXXXXX");
                tmp.writeAndSync(text, std::strlen(text));
                (void)!write(told[1], tmp.path().data(), tmp.path().size());
                close(told[1]);
                char c;
                if (read(go[0], &c, 1) != 1) for (;;) pause();
                _exit(tmp.renameOver(store) ? 0 : 1);
            }
            close(told[1]);
            close(go[0]);
            finish = go[1];
            char buf[512] = {};
            const ssize_t n = read(told[0], buf, sizeof buf - 1);
            close(told[0]);
            if (n > 0) temporary.assign(buf, size_t(n));
        }
        int complete() {
            (void)!write(finish, "g", 1);
            int status = -1;
            waitpid(pid, &status, 0);
            pid = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        void crash() {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            pid = -1;
        }
        ~Flush() {
            if (pid > 0) crash();
            close(finish);
        }
    };
    writeFile(storePath(), "{\"AllAudio\": true}");
    Flush live(storePath(), "{\"AllAudio\": false}");
    Flush killed(storePath(), "{\"AllAudio\": fal");
    ASSERT_FALSE(live.temporary.empty());
    ASSERT_FALSE(killed.temporary.empty());
    killed.crash();
    EXPECT_TRUE(restart()->getBoolForKey("AllAudio", false));
    EXPECT_EQ(::access(live.temporary.c_str(), F_OK), 0) << "a start removed a flush under way";
    EXPECT_NE(::access(killed.temporary.c_str(), F_OK), 0) << "a killed flush's temporary stays";
    EXPECT_EQ(live.complete(), 0) << "the flush under way could not finish";
    EXPECT_FALSE(restart()->getBoolForKey("AllAudio", true));
}

// The same with real flushes: another process flips a switch and flushes
// it again and again while this one starts the store over and over. Every
// flush must reach the file.
TEST_F(StoreTest, StartsBesideAFlushingProcessCostItNoFlush) {
    int result[2];
    ASSERT_EQ(pipe(result), 0);
    const int flushes = 200;
    const pid_t writer = fork();
    if (writer == 0) {
        close(result[0]);
        UserDefault* store = UserDefault::getInstance();
        int failed = 0;
        for (int i = 0; i < flushes; ++i) {
            store->setBoolForKey("AllAudio", i % 2 == 0);
            failed += !store->flush();
        }
        (void)!write(result[1], &failed, sizeof failed);
        _exit(0);
    }
    close(result[1]);
    fcntl(result[0], F_SETFL, O_NONBLOCK);
    int failed = -1, starts = 0;
    while (read(result[0], &failed, sizeof failed) != ssize_t(sizeof failed)) {
        restart()->getBoolForKey("AllAudio", true);
        ++starts;
    }
    close(result[0]);
    waitpid(writer, nullptr, 0);
    EXPECT_GT(starts, 0);
    EXPECT_EQ(failed, 0) << "flushes failed beside " << starts << " starts";
}

TEST_F(StoreTest, FailedAtomicWriteLeavesTheOldFileAndSaysSo) {
    FileUtils* fu = FileUtils::getInstance();
    const std::string target = m_dir + "data.bin";
    ASSERT_TRUE(fu->writeFileAtomically(target, "old", 3));
    // A directory in the way of the rename makes the write fail after the
    // temporary was written.
    const std::string blocked = m_dir + "blocked";
    ASSERT_TRUE(fu->createDirectory(blocked + "/inside"));
    m_log.clear();
    EXPECT_FALSE(fu->writeFileAtomically(blocked, "new", 3));
    EXPECT_EQ(logCount("blocked"), 1u);
    EXPECT_FALSE(fu->writeFileAtomically(m_dir + "no/such/dir/file", "x", 1));
    EXPECT_EQ(readFile(target), "old");
    ASSERT_TRUE(fu->writeFileAtomically(target, "new!", 4));
    EXPECT_EQ(readFile(target), "new!");
    // No temporaries are left behind by the failures.
    int leftovers = 0;
    if (DIR* d = opendir(m_dir.c_str())) {
        while (dirent* e = readdir(d))
            if (std::string(e->d_name).find(".tmp") != std::string::npos) ++leftovers;
        closedir(d);
    }
    EXPECT_EQ(leftovers, 0);
}

TEST_F(StoreTest, SearchPathsAndWholeFileReads) {
    FileUtils* fu = FileUtils::getInstance();
    const auto saved = fu->getSearchPaths();
    const std::string first = testsupport::makeTempDir("first");
    const std::string second = testsupport::makeTempDir("second");
    fu->createDirectory(second + "content");
    writeFile(second + "content/a.txt", "from second");
    writeFile(first + "b.txt", "from first");
    writeFile(second + "b.txt", "shadowed");
    fu->setSearchPaths({first, second});
    EXPECT_EQ(fu->fullPathForFilename("content/a.txt"), second + "content/a.txt");
    EXPECT_EQ(fu->getStringFromFile("b.txt"), "from first");
    EXPECT_TRUE(fu->isFileExist("content/a.txt"));
    EXPECT_FALSE(fu->isFileExist("content"));  // a directory is not a file
    EXPECT_EQ(fu->fullPathForFilename(second + "b.txt"), second + "b.txt");

    m_log.clear();
    EXPECT_TRUE(fu->getDataFromFile("content/missing.png").empty());
    EXPECT_EQ(fu->fullPathForFilename("content/missing.png"), "");
    EXPECT_EQ(logCount("content/missing.png"), 1u);
    fu->setSearchPaths(saved);
}

// A content root given relative to the working directory (as on the command
// line): the full path handed out must find the same file when it is looked
// up again, as decoding a picture does.
TEST_F(StoreTest, RelativeSearchPathsGiveFullPathsThatResolveAgain) {
    FileUtils* fu = FileUtils::getInstance();
    const auto saved = fu->getSearchPaths();
    const std::string root = testsupport::makeTempDir("relative");
    fu->createDirectory(root + "pack/content");
    writeFile(root + "pack/content/a.txt", "found");
    std::vector<char> cwd(4096);
    ASSERT_NE(::getcwd(cwd.data(), cwd.size()), nullptr);
    ASSERT_EQ(::chdir(root.c_str()), 0);
    for (const std::string& given : {std::string("pack"), std::string("./pack/")}) {
        SCOPED_TRACE(given);
        fu->setSearchPaths({given});
        const std::string full = fu->fullPathForFilename("content/a.txt");
        ASSERT_FALSE(full.empty());
        EXPECT_EQ(full.front(), '/');
        EXPECT_EQ(fu->fullPathForFilename(full), full);
        EXPECT_EQ(fu->getStringFromFile(full), "found");
        fu->setSearchPaths({});
        fu->addSearchPath(given);
        EXPECT_EQ(fu->getStringFromFile(fu->fullPathForFilename("content/a.txt")), "found");
    }
    EXPECT_EQ(::chdir(cwd.data()), 0);
    fu->setSearchPaths(saved);
}

TEST(LogTest, AssertReportIsNonFatalAndNamesWhere) {
    std::vector<std::string> lines;
    eng::setLogSink([&](const std::string& l) { lines.push_back(l); });
    eng::log("value %d and %s\n", 42, "text");
    ENG_ASSERT(1 + 1 == 3, "arithmetic holds");
    ENG_ASSERT(true, "never shown");
    eng::setLogSink(nullptr);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "value 42 and text");
    EXPECT_EQ(lines[1].rfind("Assert failed: arithmetic holds (", 0), 0u) << lines[1];
    EXPECT_NE(lines[1].find("storage_test.cpp:"), std::string::npos);
    EXPECT_NE(lines[1].find(":TestBody:"), std::string::npos);
}

// A host that must write the writable folder back somewhere (a browser's
// IndexedDB) hears of every flush that reached the file, and of no other.
TEST_F(StoreTest, FlushListenerHearsOnlyFlushesThatReachedTheFile) {
    int heard = 0;
    UserDefault* ud = UserDefault::getInstance();
    ud->setFlushListener([&heard]() { ++heard; });
    ud->setBoolForKey("AllAudio", false);
    ASSERT_TRUE(ud->flush());
    EXPECT_EQ(heard, 1);
    // Still installed for the store read again after a restart.
    ud = restart();
    ud->setBoolForKey("AllAudio", true);
    ASSERT_TRUE(ud->flush());
    EXPECT_EQ(heard, 2);
    // A flush that cannot write (the folder would sit under a plain file)
    // is not announced.
    writeFile(m_dir + "plain", "x");
    FileUtils::getInstance()->setWritablePath(m_dir + "plain/sub/");
    ud = restart();
    ud->setBoolForKey("AllAudio", false);
    EXPECT_FALSE(ud->flush());
    EXPECT_EQ(heard, 2);
    // The listener belongs to the context's store: a context made later
    // announces nothing to it.
    freshContext();
    FileUtils::getInstance()->setWritablePath(m_dir);
    UserDefault::getInstance()->setBoolForKey("AllAudio", true);
    ASSERT_TRUE(UserDefault::getInstance()->flush());
    EXPECT_EQ(heard, 2);
}
