// Content names that try to leave the content folder: every reader (layouts
// and the pictures they name, property lists, armatures, particles, fonts,
// sounds, pictures) is handed each escaping spelling of a real file beside
// the folder, and the source underneath must never be asked about anything
// outside it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/audio/sdl/SdlMixerAudioBackend.h"
#include "engine/fonts/FontLibrary.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/plist/PlistReader.h"
#include "engine/plist/PlistValue.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/DirectoryAssetSource.h"
#include "engine/storage/FileUtils.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"

using namespace eng;

namespace {

// Plain files, with every name the source is asked about written down.
class RecordingSource : public DirectoryAssetSource {
public:
    // The list is borrowed, not owned: it has to outlive this source, and the test can go on
    // reading it after the source has been handed to FileUtils.
    explicit RecordingSource(std::vector<std::string>* asked) : m_asked(asked) {}

protected:
    bool fileExists(const std::string& name) const override {
        // Recorded before the base class answers, so a mere question about a name counts even if
        // no such file exists.
        m_asked->push_back(name);
        return DirectoryAssetSource::fileExists(name);
    }
    long long fileSize(const std::string& name) const override {
        m_asked->push_back(name);
        return DirectoryAssetSource::fileSize(name);
    }
    bool readFile(const std::string& name, std::vector<uint8_t>& out, size_t maxBytes) const override {
        m_asked->push_back(name);
        return DirectoryAssetSource::readFile(name, out, maxBytes);
    }

private:
    std::vector<std::string>* m_asked;
};

// Returns void because ASSERT_TRUE requires it. A failed assertion leaves only this helper; the
// caller carries on with the failure recorded.
void copyFile(const std::string& from, const std::string& to) {
    std::ifstream in(from, std::ios::binary);
    ASSERT_TRUE(in.good()) << from;
    std::ofstream(to, std::ios::binary) << in.rdbuf();
}

std::string jsonString(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            // Eight bytes hold the backslash, the u, four hex digits and the terminator. The cast
            // in the condition keeps bytes from 0x80 up out of this branch where char is signed
            // and they would compare as negative.
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// Builds three sibling folders, content, outside and content-outside, holding the same valid
// files. A read that fails on an escaping name therefore cannot be put down to a missing or broken
// target.
class ContentConfinementTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The final 0 keeps a driver that is already set in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        m_top = testsupport::makeTempDir("confinement");
        ASSERT_FALSE(m_top.empty());
        // Paths are joined with a slash of their own below, and firstOutside() compares prefixes
        // literally, so a trailing slash here would put a double slash into every expected path.
        if (m_top.back() == '/') m_top.pop_back();
        m_content = m_top + "/content";
        // Beside the content folder: one whose name starts like it, and one
        // that does not.
        for (const std::string& dir : {m_content, m_content + "/pics", m_top + "/outside", m_content + "-outside"}) {
            ASSERT_EQ(std::system(("mkdir -p '" + dir + "'").c_str()), 0);
        }
        const std::string res = testsupport::contentRoot() + "/";
        const std::string data = std::string(SALON_TEST_DATA_DIR) + "/";
        // Each kind of file, valid, inside the folder and outside it.
        const std::pair<std::string, std::string> kinds[] = {
            {res + "star.png", "star.png"},
            {res + "plist/dryer.plist", "dryer.plist"},
            {res + "plist/puff.png", "puff.png"},
            {res + "fonts/Comfortaa-Bold.ttf", "font.ttf"},
            {data + "armature/rig.ExportJson", "rig.ExportJson"},
            {data + "audio/tone.ogg", "tone.ogg"},
        };
        for (const auto& f : kinds) {
            for (const std::string& dir : {m_content, m_top + "/outside", m_content + "-outside"})
                copyFile(f.first, dir + "/" + f.second);
        }
        const std::string layout = R"({"format":"salon-layout","version":1,"designSize":[64,64],)"
                                   R"("root":{"type":"ImageView","name":"pic","image":"star.png"}})";
        // The layout names its picture relative to the search path, so all three copies can share
        // the same text.
        for (const std::string& dir : {m_content, m_top + "/outside", m_content + "-outside"})
            std::ofstream(dir + "/layout.json") << layout;

        FileUtils* files = FileUtils::getInstance();
        // From here on FileUtils asks the recording source. The fixture copied its files with
        // plain streams, so none of that setup shows up in the list.
        files->setAssetSource(std::make_unique<RecordingSource>(&m_asked));
        // Replaces the whole list, leaving the content folder as the only place where a relative
        // name may resolve.
        files->setSearchPaths({m_content});
        m_audio = SdlMixerAudioBackend::create();
        ASSERT_NE(m_audio, nullptr) << "SDL_mixer did not open the dummy device";
    }
    void TearDown() override {
        // Closes the mixer before the engine is torn down. Resetting a null pointer does nothing,
        // so this also holds when SetUp stopped before creating the backend.
        m_audio.reset();
        EngineFixture::TearDown();
    }

    // Whether the reader took something from the file it was given a name
    // for (the layout's picture: whether its image view shows one).
    struct Reader {
        const char* what;
        const char* file;  // the file the name leads to
        // Reduces each kind of loader to one yes or no, so the test can run them all through the
        // same loops.
        std::function<bool(const std::string&)> read;
    };
    // Some of the lambdas capture this, so the list must not be used beyond the life of the
    // fixture.
    std::vector<Reader> readers() {
        using ui::LayoutReader;
        return {
            {"layout file", "layout.json",
             [](const std::string& n) { return LayoutReader::getInstance()->createWidgetFromJsonFile(n) != nullptr; }},
            {"layout picture", "star.png",
             [](const std::string& n) {
                 ui::Widget* w = LayoutReader::getInstance()->createWidgetFromJsonString(
                     R"({"format":"salon-layout","version":1,"designSize":[64,64],)"
                     R"("root":{"type":"ImageView","name":"pic","image":)" +
                         jsonString(n) + "}}",
                     "test.json");
                 // A dynamic_cast of null gives null, so a refused layout and an image view left
                 // without a picture both count as not read.
                 auto* view = dynamic_cast<ui::ImageView*>(w);
                 return view && view->getPicture() != nullptr;
             }},
            {"property list", "dryer.plist",
             [](const std::string& n) {
                 PlistValue v;
                 return readPlistFile(n, v);
             }},
            {"armature", "rig.ExportJson",
             [](const std::string& n) { return ArmatureDataManager::getInstance()->addArmatureFileInfo(n); }},
            {"particles", "dryer.plist", [](const std::string& n) { return ParticleSystem::create(n) != nullptr; }},
            {"font by name", "font.ttf",
             [](const std::string& n) { return !FileUtils::getInstance()->fullPathForFilename(n).empty(); }},
            // Handed a full path, as the text widget hands it one (the library
            // keeps what it read by that path, refusals too, so each is new).
            {"font bytes", "font.ttf",
             [this](const std::string& n) {
                 // Absolute names go in unchanged and others are put under the content folder:
                 // "../outside/font.ttf" becomes content/./../outside/font.ttf, which still climbs
                 // out.
                 return !FontLibrary::getInstance()->fontBytes(n[0] == '/' ? n : m_content + "/./" + n).empty();
             }},
            {"text", "font.ttf",
             [](const std::string& n) {
                 // A text object alone proves nothing about its font; only a width above zero
                 // shows that glyphs were measured.
                 ui::Text* text = ui::Text::create("Hi", n, 20);
                 return text && text->getContentSize().width > 0;
             }},
            {"sound", "tone.ogg", [this](const std::string& n) { return m_audio->playEffect(1, n, false, 1, 0, 1); }},
            {"music", "tone.ogg", [this](const std::string& n) { return m_audio->playMusic(n, false); }},
            {"picture", "star.png",
             [](const std::string& n) { return TextureCache::getInstance()->addImage(n) != nullptr; }},
            {"picture, deferred", "star.png",
             [](const std::string& n) {
                 // Lives until the lambda returns, so addImage runs while this object is in scope.
                 TextureCache::DeferredLoads deferred;
                 return TextureCache::getInstance()->addImage(n) != nullptr;
             }},
            {"image", "star.png", [](const std::string& n) { return Image().initWithImageFile(n); }},
            {"sprite", "star.png",
             [](const std::string& n) {
                 Sprite* sprite = Sprite::create(n);
                 // Checks the texture as well, since a sprite object by itself does not show that
                 // its picture was loaded.
                 return sprite && sprite->getTexture() != nullptr;
             }},
        };
    }

    // A name the source was asked about that is not lexically inside the
    // content folder.
    std::string firstOutside() const {
        // The trailing slash matters: without it, content-outside/star.png would pass as lying
        // below content.
        const std::string root = m_content + "/";
        for (const std::string& n : m_asked) {
            const bool below = n.compare(0, root.size(), root) == 0;
            // The prefix alone is not enough, because content/../outside/star.png begins with the
            // root too. Relative names fail the prefix test, so the source must be asked by full
            // path.
            if (!below || n.find("/../") != std::string::npos || n.find('\\') != std::string::npos) return n;
        }
        return "";
    }

    std::string m_top, m_content;
    // Filled by the recording source through its pointer, and cleared by the test before each read
    // so that the names belong to one reader only.
    std::vector<std::string> m_asked;
    std::unique_ptr<SdlMixerAudioBackend> m_audio;
};

}  // namespace

// Loads the plain names first, which proves that each reader works and goes through the source;
// otherwise the refusals that follow could pass for the wrong reason. Then all 14 readers meet all
// 13 spellings, 182 combinations.
TEST_F(ContentConfinementTest, EveryReaderLoadsInsideAndOpensNothingOutside) {
    for (const Reader& r : readers()) {
        SCOPED_TRACE(r.what);
        // Names left from the previous reader would satisfy the check for a non-empty list. Each
        // reader has to ask the source itself, even for star.png, which earlier readers have
        // already loaded.
        m_asked.clear();
        EXPECT_TRUE(r.read(r.file)) << "the reader must load the file inside the folder";
        EXPECT_FALSE(m_asked.empty()) << "the reader must read through the source";
        EXPECT_EQ(firstOutside(), "");
    }

    struct Escape {
        const char* what;
        std::function<std::string(const std::string& file)> name;
        // Refused for its spelling (the log says so); otherwise it is a
        // plain name inside the folder that no file answers to.
        bool refusedByName;
    };
    // Local copies, because a plain lambda capture can name a local variable but not a member.
    const std::string top = m_top, content = m_content;
    // The names are built per file. "pics/../../outside/" goes up from pics to content and from
    // there to the top folder. The NUL spelling passes its length, 4 + 1 + 15 = 20, since a string
    // built from the bare literal would end after "pics".
    const Escape escapes[] = {
        {"climbs out", [](const std::string& f) { return "../outside/" + f; }, true},
        {"climbs out from a folder", [](const std::string& f) { return "pics/../../outside/" + f; }, true},
        {"climbs out after a dot", [](const std::string& f) { return "./../outside/" + f; }, true},
        {"deep climb", [top](const std::string& f) { return "../../../../../../../../.." + top + "/outside/" + f; }, true},
        {"absolute", [top](const std::string& f) { return top + "/outside/" + f; }, true},
        {"absolute through the folder", [content](const std::string& f) { return content + "/../outside/" + f; }, true},
        {"absolute, doubled slash", [top](const std::string& f) { return "/" + top + "/outside/" + f; }, true},
        {"absolute, a folder named like it", [content](const std::string& f) { return content + "-outside/" + f; }, true},
        {"backslashes", [](const std::string& f) { return "..\\outside\\" + f; }, true},
        {"a NUL before the climb", [](const std::string& f) { return std::string("pics\0/../../outside/", 20) + f; }, true},
        {"a URL scheme", [top](const std::string& f) { return "file://" + top + "/outside/" + f; }, true},
        // Nothing decodes percent escapes: a literal name inside.
        {"percent-encoded dots", [](const std::string& f) { return "%2e%2e/outside/" + f; }, false},
        {"percent-encoded slash", [](const std::string& f) { return "..%2foutside%2f" + f; }, false},
    };
    for (const Reader& r : readers()) {
        for (const Escape& e : escapes) {
            const std::string name = e.name(r.file);
            SCOPED_TRACE(std::string(r.what) + ", " + e.what + ": " + name);
            m_asked.clear();
            // Earlier combinations log the same refusal text, so only lines added after this point
            // may count for the current one.
            const size_t logBefore = logLines().size();
            EXPECT_FALSE(r.read(name));
            // A false result is not sufficient: a reader could have opened the outside file and
            // rejected it afterwards. The recorded names show whether it was ever asked for.
            EXPECT_EQ(firstOutside(), "");
            // The percent spellings contain no real "/../" and stay below the content folder, so
            // the source may be asked about them; they only have to fail to load, with no refusal
            // expected in the log.
            if (e.refusedByName) {
                bool said = false;
                for (size_t i = logBefore; i < logLines().size(); ++i)
                    said = said || logLines()[i].find("leaves the content folders") != std::string::npos;
                EXPECT_TRUE(said) << "the refusal is logged";
            }
        }
    }
}
