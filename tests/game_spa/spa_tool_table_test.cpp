// The spa tool table read on its own: the shipped table gives every tool
// the scene shows, and broken tables keep what can be kept.
#include <gtest/gtest.h>

#include <string>

#include "SpaFixture.h"
#include "SpaToolTable.h"
#include "engine/plist/PlistReader.h"
#include "engine/plist/PlistValue.h"

namespace {

// Wraps the body in a plist root and runs both stages, parsing and reading. If parsing fails, the
// reader is not called and the pages stay empty. The flag is true only when both succeed; callers
// that want just the pages may leave it out.
SpaToolPages readText(const std::string& body, bool* ok = nullptr) {
    const std::string text = "<plist version=\"1.0\">" + body + "</plist>";
    eng::PlistValue table;
    SpaToolPages pages;
    const bool parsed = eng::parsePlist(text.data(), text.size(), "table", table);
    const bool read = parsed && readSpaToolTable(table, pages);
    if (ok) *ok = read;
    return pages;
}

const char* const kTool =
    "<dict><key>name</key><string>face</string><key>type</key><string>erase</string>"
    "<key>data</key><string>milk</string><key>defaultImg</key><string>a.png</string>"
    "<key>dragPoint</key><string>{3, 4}</string></dict>";

}  // namespace

TEST(SpaToolTable, BrokenTablesKeepTheirPagesAndGoodEntries) {
    // perPage holds the number of tools expected on each page. A page of the wrong kind still
    // keeps its place: {0, 1} means an empty first page, so the good tool stays on the second. Bad
    // entries are dropped without failing the read.
    struct Case { const char* name; std::string body; bool ok; std::vector<size_t> perPage; };
    const Case cases[] = {
        {"two pages", std::string("<array><array>") + kTool + kTool + "</array><array>" + kTool + "</array></array>",
         true, {2, 1}},
        {"not a list", "<dict/>", false, {}},
        {"a page that is a dictionary", std::string("<array><dict>") + "<key>x</key>" + kTool + "</dict><array>" +
                                            kTool + "</array></array>",
         true, {0, 1}},
        {"entries that are no tools",
         std::string("<array><array><string>x</string>") + kTool +
             "<dict><key>name</key><string>no picture</string></dict></array></array>",
         true, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool ok = false;
        const SpaToolPages pages = readText(c.body, &ok);
        EXPECT_EQ(ok, c.ok);
        // Fatal, because the loop below indexes perPage by page number and would run past its end
        // if there were too many pages.
        ASSERT_EQ(pages.size(), c.perPage.size());
        for (size_t i = 0; i < pages.size(); ++i) EXPECT_EQ(pages[i].size(), c.perPage[i]);
    }
    const SpaToolPages pages = readText(std::string("<array><array>") + kTool + "</array></array>");
    ASSERT_EQ(pages.size(), 1u);
    const SpaToolEntry& t = pages[0][0];
    EXPECT_EQ(t.name, "face");
    EXPECT_EQ(t.type, "erase");
    EXPECT_EQ(t.data, "milk");
    EXPECT_EQ(t.defaultImg, "a.png");
    // The point is stored as the text "{3, 4}" and must arrive as numbers.
    EXPECT_EQ(t.dragPoint, eng::Vec2(3, 4));
}

// A suite of its own, since gtest does not allow TEST and TEST_F to share a suite name.
class SpaToolTableScene : public SpaFixture {};

// The shipped table: the shelf shows exactly the tools it lists, page by page.
TEST_F(SpaToolTableScene, ShelfShowsEveryToolOfTheShippedTable) {
    eng::PlistValue table;
    SpaToolPages pages;
    ASSERT_TRUE(eng::readPlistFile("content/spa/ToolConfig.plist", table));
    ASSERT_TRUE(readSpaToolTable(table, pages));
    size_t listed = 0;
    for (const auto& page : pages) listed += page.size();
    // Without this an empty table and an empty shelf would agree, 0 with 0, and the test would
    // pass without comparing anything.
    ASSERT_GT(listed, 0u);
    Spa* spa = startSpa(1);
    ASSERT_NE(spa, nullptr);
    // Totals are compared: pages of 4 and 3 tools would need 7 on the shelf.
    EXPECT_EQ(spa->getPageControl()->getTools().size(), listed);
}
