// The shown language: the choice from the device's preferences, the tables
// of the pack (English word for word where the game's texts are fixed, a
// missing text or table falling back to English), the fonts each language
// brings, and every text of every language laid out where the game shows
// it on a 320 x 480 screen without running out of its box or its fonts.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "GameFixture.h"
#include "engine/fonts/FontLibrary.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "shell/LanguagePick.h"
#include "shell/TextTable.h"

using namespace eng;

namespace {

using Tags = std::vector<std::string>;

// Preferences are tried in order, and the first that leads to a table wins. Letter case and
// underscores make no difference (pt_br, AR-eg), and a region without a table of its own falls
// back to its language: fr-CA gives fr. Portuguese of any region listed here gives pt-BR. An empty
// or unknown tag is passed over, and a list with nothing usable gives en.
TEST(LanguagePickTest, TheFirstPreferenceWithATableWinsElseEnglish) {
    const struct { Tags preferred; const char* shown; } cases[] = {
        {{"fr-CA", "en"}, "fr"},
        {{"pt-PT"}, "pt-BR"},
        {{"pt_br"}, "pt-BR"},
        {{"zh-CN"}, "zh-Hans"},
        {{"zh-Hans-HK"}, "zh-Hans"},
        {{"zh"}, "zh-Hans"},
        {{"zh-TW", "ja-JP"}, "ja"},  // traditional characters: the next preference
        {{"zh-Hant"}, "en"},
        {{"nl-NL", "de-AT"}, "de"},
        {{"AR-eg"}, "ar"},
        {{"ko-KR"}, "ko"},
        {{"tr"}, "tr"},
        {{"", "xx"}, "en"},
        {{}, "en"},
    };
    // The failure message names the first preference, so the empty list needs its own wording:
    // element 0 of an empty vector must not be read.
    for (const auto& c : cases)
        EXPECT_EQ(language::pick(c.preferred), c.shown) << (c.preferred.empty() ? "(none)" : c.preferred[0]);
}

class TextTableTest : public testsupport::GameFixture {
protected:
    // The texts of one language's own table in the pack (no fallback).
    static std::map<std::string, std::string> ownTexts(const std::string& tag) {
        // Read through FileUtils, so the search paths decide which file is found, just as for the
        // game.
        const std::string body = FileUtils::getInstance()->getStringFromFile(TextTable::path(tag));
        // The last argument turns exceptions off. Malformed or empty input gives a discarded
        // value, and the caller gets an empty map instead of a throw.
        const nlohmann::json doc = nlohmann::json::parse(body, nullptr, false);
        std::map<std::string, std::string> out;
        if (doc.is_discarded() || !doc.contains("texts")) return out;
        // Values that are not strings are left out, so the callers see them as missing texts.
        for (auto it = doc["texts"].begin(); it != doc["texts"].end(); ++it)
            if (it.value().is_string()) out[it.key()] = it.value().get<std::string>();
        return out;
    }
};

TEST_F(TextTableTest, EnglishKeepsTheGameTextsWordForWordAndEveryLanguageHasItsOwn) {
    const struct { const char* key; const char* text; } fixed[] = {
        {"dialog.home", "Are you sure you want to return to the main menu? Your current progress will be lost."},
        {"dialog.reset", "Are you sure you want to reset and start over?"},
        {"dialog.quit", "Are you sure you want to quit the game?"},
        {"photo.saved", "Image was saved to your Camera Roll!"},
        {"photo.not_saved", "Image was unable to be saved. Please check your device storage and try again."},
    };
    // chooseLanguage returns the tag it settled on, here en for the preference en-GB.
    ASSERT_EQ(game().chooseLanguage({"en-GB"}), "en");
    for (const auto& f : fixed) EXPECT_EQ(game().texts().text(f.key), f.text);

    // The tables are read directly, not through TextTable, whose fallback to English would hide a
    // missing translation.
    const std::map<std::string, std::string> english = ownTexts("en");
    // With an empty English table the loops below would compare nothing and the test would pass.
    ASSERT_FALSE(english.empty());
    for (const std::string& tag : language::supported()) {
        const std::map<std::string, std::string> own = ownTexts(tag);
        for (const auto& e : english) {
            auto it = own.find(e.first);
            EXPECT_TRUE(it != own.end() && !it->second.empty()) << tag << " has no text of its own for " << e.first;
            // English is left out here because it would be compared with itself. For the other
            // languages a text equal to the English one counts as not translated, even where the
            // same words would be right.
            if (tag != "en" && it != own.end()) {
                EXPECT_NE(it->second, e.second) << tag << " " << e.first << " is the English text";
            }
        }
    }
}

// The order of the cases matters: ru follows zh-Hans, so its empty list also shows that a new
// choice replaces the fallback fonts of the one before instead of adding to them.
TEST_F(TextTableTest, EachLanguageBringsTheFontsOfItsLetters) {
    const struct { const char* tag; Tags fonts; } cases[] = {
        {"ar", {"fonts/NotoSansArabic-Bold.ttf"}}, {"ja", {"fonts/NotoSansCJKjp-Bold.otf"}},
        {"ko", {"fonts/NotoSansCJKkr-Bold.otf"}},  {"zh-Hans", {"fonts/NotoSansCJKsc-Bold.otf"}},
        {"ru", {}},                                 {"en", {}},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(game().chooseLanguage({c.tag}), c.tag);
        EXPECT_EQ(FontLibrary::getInstance()->getFallbackFonts(), c.fonts) << c.tag;
        // The font library is asked for names only, so each file is looked up separately to see
        // that the pack has it.
        for (const std::string& f : c.fonts) EXPECT_TRUE(FileUtils::getInstance()->isFileExist(f)) << f;
    }
}

TEST_F(TextTableTest, AMissingTextOrTableFallsBackToEnglish) {
    // A Spanish table that has one text only, in front of the pack's.
    const std::string dir = testsupport::makeTempDir("texts");
    // The first directory wins. Files written there hide the pack's files of the same name, while
    // the English table is still found in the pack.
    FileUtils::getInstance()->setSearchPaths({dir, testsupport::contentRoot()});
    std::string textDir = dir + "/text";
    ASSERT_EQ(system(("mkdir -p '" + textDir + "'").c_str()), 0);
    // This file hides the pack's Spanish table as a whole; the two are not merged. That is why
    // dialog.reset comes out in English below and not in the pack's Spanish.
    std::ofstream(textDir + "/es.json") << R"({"language": "es", "texts": {"dialog.quit": "¿Salir?"}})";
    std::ofstream(textDir + "/de.json") << R"({"language": "de", "texts": )";  // cut off

    TextTable table;
    // Loading succeeds although most texts are absent, because the fallback to English works text
    // by text.
    EXPECT_TRUE(table.load("es"));
    EXPECT_EQ(table.getLanguage(), "es");
    EXPECT_EQ(table.text("dialog.quit"), "¿Salir?");
    EXPECT_EQ(table.text("dialog.reset"), "Are you sure you want to reset and start over?");
    // A key that neither table has comes back as its own text and is logged.
    EXPECT_EQ(table.text("no.such.text"), "no.such.text");
    EXPECT_TRUE(logContains("TextTable: no text for no.such.text"));

    // The cut-off German file is found first, and the pack's good one is not tried after it; xx
    // has no table at all. Either way load() returns false and the table switches to English. The
    // Spanish text loaded before must be gone, which dialog.quit shows.
    for (const char* broken : {"de", "xx"}) {
        EXPECT_FALSE(table.load(broken)) << broken;
        EXPECT_EQ(table.getLanguage(), "en");
        EXPECT_EQ(table.text("dialog.quit"), "Are you sure you want to quit the game?");
    }
    EXPECT_TRUE(logContains("malformed JSON in text/de.json"));
}

// Where each text is shown: a layout, the name of the text widget, and the
// texts that widget shows. Texts of a layout are keyed by the widget's own
// name; the alerts go to the platform's own dialog, and are laid out in the
// game's message box, the narrowest box a message of the game has.
struct Place {
    const char* layout;
    // Several widgets of a layout may share this name. Each of them is then tried with each key.
    const char* widget;
    Tags keys;
};
// A new key in the English table needs a row here, or the comparison of the two key sets in the
// test below fails. The dialog questions stand under both text1 and text2 because
// PopUpLayer::setText writes the same words to both.
const Place kPlaces[] = {
    {"studio/ui/popup.json", "text1",
     {"dialog.back", "dialog.home", "dialog.reset", "dialog.quit", "photo.saved", "photo.saved.pictures",
      "photo.saved.downloads", "photo.saved.share", "photo.not_saved"}},
    {"studio/ui/popup.json", "text2",
     {"dialog.back", "dialog.home", "dialog.reset", "dialog.quit", "album.delete_one", "album.delete_all"}},
    {"studio/ui/gate.json", "gate_title", {"gate_title"}},
    {"studio/ui/gate.json", "gate_hint", {"gate_hint"}},
    {"studio/ui/select.json", "select_title", {"select_title"}},
    {"studio/ui/share.json", "share_banner", {"share_banner"}},
    {"studio/ui/album.json", "album_title", {"album_title"}},
    {"studio/ui/album.json", "album_empty", {"album_empty"}},
};

// Walks the whole tree, a parent before its children, and gathers each text with the name, where a
// search by name would stop at the first. Nodes of other types with that name are passed over. out
// is added to, not cleared.
void collectTexts(Node* node, const std::string& name, std::vector<ui::Text*>& out) {
    if (auto* t = dynamic_cast<ui::Text*>(node))
        if (t->getName() == name) out.push_back(t);
    for (Node* child : node->getChildren()) collectTexts(child, name, out);
}

TEST_F(TextTableTest, EveryTextOfEveryLanguageFitsItsBoxOnA320x480Screen) {
    // The small screen has to be in place before the language is chosen and before a layout is
    // built, since both belong to the engine started here.
    startGameEngine(320, 480);
    std::set<std::string> placed;
    for (const Place& p : kPlaces) placed.insert(p.keys.begin(), p.keys.end());
    game().chooseLanguage({"en"});
    const std::vector<std::string> keys = game().texts().keys();
    // The sets must match in both directions: a key without a place fails, and so does a place
    // whose key the table no longer has. Keys listed in several places count once.
    EXPECT_EQ(placed, std::set<std::string>(keys.begin(), keys.end())) << "a text with no place in this test";

    const Vec2 origin = Director::getInstance()->getVisibleOrigin();
    const Size visible = Director::getInstance()->getVisibleSize();
    // Faults are collected and not asserted on the spot, so one run lists the misfits of all
    // languages together.
    std::vector<std::string> faults;
    for (const std::string& tag : language::supported()) {
        ASSERT_EQ(game().chooseLanguage({tag}), tag);
        for (const Place& p : kPlaces) {
            // Built anew for each language and place, after the language is chosen, so no text or
            // font of the previous round is carried over.
            ui::Widget* root = ui::LayoutReader::getInstance()->createWidgetFromJsonFile(p.layout);
            ASSERT_NE(root, nullptr) << p.layout;
            Scene* scene = Scene::create();
            scene->addChild(root);
            runScene(scene);
            std::vector<ui::Text*> texts;
            collectTexts(root, p.widget, texts);
            // Without this check a renamed widget would leave the loops below with nothing to
            // measure, and its texts would pass unseen.
            ASSERT_FALSE(texts.empty()) << p.layout << " has no text " << p.widget;
            for (const std::string& key : p.keys) {
                const std::string shown = game().texts().text(key);
                for (ui::Text* t : texts) {
                    t->setString(shown);
                    // The box is the room the layout gives the widget; the rendered size is what
                    // the words take up in it. Half a unit is allowed for rounding: in a box 200
                    // wide, 200.4 passes and 200.6 is a fault.
                    const Size box = t->getContentSize();
                    const Size drawn = t->getRenderedSize();
                    std::ostringstream where;
                    where << tag << " " << key << " in " << p.layout << ":" << p.widget << ": ";
                    // Needs its own check, because a text that draws nothing would pass the size
                    // test.
                    if (drawn.width <= 0) faults.push_back(where.str() + "nothing drawn");
                    if (drawn.width > box.width + 0.5f || drawn.height > box.height + 0.5f) {
                        std::ostringstream s;
                        s << drawn.width << "x" << drawn.height << " in a box of " << box.width << "x" << box.height;
                        faults.push_back(where.str() + s.str());
                    }
                    // Counts letters that found no glyph. The size test alone would not show them.
                    if (t->getMissingGlyphs() > 0)
                        faults.push_back(where.str() + std::to_string(t->getMissingGlyphs()) + " letters without a glyph");
                    // Two opposite corners of the box in world coordinates, compared with the
                    // visible area, which starts at origin and need not start at 0. The whole box
                    // has to be on the screen, even where the words fill only part of it.
                    const Vec2 lo = t->convertToWorldSpace(Vec2(0, 0));
                    const Vec2 hi = t->convertToWorldSpace(Vec2(box.width, box.height));
                    if (lo.x < origin.x - 0.5f || lo.y < origin.y - 0.5f || hi.x > origin.x + visible.width + 0.5f ||
                        hi.y > origin.y + visible.height + 0.5f)
                        faults.push_back(where.str() + "the box runs off the screen");
                }
            }
            // The layout's own texts, as the game sets them.
            game().texts().translate(root);
        }
    }
    // ADD_FAILURE does not end the test, so each fault is reported as a failure of its own; an
    // empty list means a pass.
    for (const std::string& f : faults) ADD_FAILURE() << f;
}

}  // namespace
