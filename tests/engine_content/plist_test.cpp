// The property-list reader: value forms, nesting, broken input, point texts.
#include <gtest/gtest.h>

#include <cstring>

#include <cstdio>
#include <string>

#include "EngineFixture.h"
#include "LogCapture.h"
#include "engine/plist/PlistReader.h"
#include "engine/plist/FloatChars.h"
#include "engine/plist/PlistValue.h"
#include "engine/plist/PointText.h"
#include "engine/storage/FileUtils.h"

using eng::PlistValue;
using Type = eng::PlistValue::Type;

namespace {

// Feeds property-list text to the reader and checks the value tree that comes out, along with the
// texts for points and numbers. XML held in memory goes through this wrapper, which adds a source
// name for the log, and parseOne puts the plist shell round a single element. The fixture collects
// the log lines, and the tests search them for the reason of a failure. Broken input is tested in
// two kinds: documents refused as a whole, and documents that lose only their bad entries.
bool parse(const std::string& xml, PlistValue& out, const std::string& source = "test.plist") {
    return eng::parsePlist(xml.data(), xml.size(), source, out);
}

// A failed parse is reported with the element's text but does not stop the test, so the caller
// then checks whatever value v was left with.
PlistValue parseOne(const std::string& element) {
    PlistValue v;
    EXPECT_TRUE(parse("<plist version=\"1.0\">" + element + "</plist>", v)) << element;
    return v;
}

}  // namespace

class PlistTest : public contenttest::LogCapture {};

// Each row checks both conversions whatever the type, so reading through the other accessor is
// covered too: the string 3.75 gives the number 3.75, and a true element gives 1 and "true".
TEST_F(PlistTest, ValueForms) {
    struct Case {
        const char* xml;
        Type type;
        // Text that holds no number gives 0, and so do containers.
        double number;     // asDouble()
        const char* text;  // asString()
    };
    // Integers tolerate blanks round the digits, while strings keep theirs. An empty number
    // element is 0 and not an error, and entities and CDATA arrive decoded.
    const Case cases[] = {
        {"<integer>42</integer>", Type::Integer, 42, "42"},
        {"<integer>-7</integer>", Type::Integer, -7, "-7"},
        {"<integer> 12 </integer>", Type::Integer, 12, "12"},
        {"<integer/>", Type::Integer, 0, "0"},
        {"<integer></integer>", Type::Integer, 0, "0"},
        {"<real>2.5</real>", Type::Real, 2.5, "2.5"},
        {"<real>-1</real>", Type::Real, -1, "-1"},
        {"<real>1.5e2</real>", Type::Real, 150, "150"},
        {"<real>.25</real>", Type::Real, 0.25, "0.25"},
        {"<real/>", Type::Real, 0, "0"},
        {"<string>hello</string>", Type::String, 0, "hello"},
        {"<string>3.75</string>", Type::String, 3.75, "3.75"},
        {"<string/>", Type::String, 0, ""},
        {"<string></string>", Type::String, 0, ""},
        {"<string> two  spaces </string>", Type::String, 0, " two  spaces "},
        {"<string>a &amp; b &lt;c&gt;</string>", Type::String, 0, "a & b <c>"},
        {"<string><![CDATA[x<y]]></string>", Type::String, 0, "x<y"},
        {"<true/>", Type::Bool, 1, "true"},
        {"<false/>", Type::Bool, 0, "false"},
        {"<array/>", Type::Array, 0, ""},
        {"<dict/>", Type::Dict, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        const PlistValue v = parseOne(c.xml);
        EXPECT_EQ(c.type, v.getType());
        EXPECT_DOUBLE_EQ(c.number, v.asDouble());
        EXPECT_EQ(c.text, v.asString());
    }
    // Reading an empty element, or asking a non-numeric string for its number, must not log: one
    // line from any row fails here.
    EXPECT_TRUE(m_lines.empty());
}

TEST_F(PlistTest, NestedToolTableKeepsOrderAndMissingKeysReadEmpty) {
    const std::string xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<array>
  <array>
    <dict>
      <key>defaultImg</key><string>content/spa/a.png</string>
      <key>dragPoint</key><string>{0.9,0.5}</string>
      <!-- a comment between entries is fine -->
      <key>count</key><integer>3</integer>
    </dict>
    <dict><key>defaultImg</key><string>content/spa/b.png</string></dict>
  </array>
  <array/>
  <array><dict/></array>
</array>
</plist>)";
    PlistValue root;
    ASSERT_TRUE(parse(xml, root));
    ASSERT_TRUE(root.isArray());
    // The size is asserted before any indexing, as the lookups below need a tree of this shape.
    ASSERT_EQ(3u, root.size());
    const PlistValue& page0 = root.at(0);
    ASSERT_EQ(2u, page0.size());
    const PlistValue& tool = page0.at(0);
    // Document order, not sorted order: sorted, count would come first.
    EXPECT_EQ((std::vector<std::string>{"defaultImg", "dragPoint", "count"}), tool.keys());
    EXPECT_EQ("content/spa/a.png", tool["defaultImg"].asString());
    // A point is stored as an ordinary string and becomes a Vec2 only in this second step.
    EXPECT_EQ(eng::Vec2(0.9f, 0.5f), eng::pointFromString(tool["dragPoint"].asString()));
    EXPECT_EQ(3, tool["count"].asInt());
    EXPECT_EQ("content/spa/b.png", page0.at(1)["defaultImg"].asString());
    // Missing keys and indexes read as null, whose text is empty.
    EXPECT_TRUE(tool["selectImg"].isNull());
    EXPECT_EQ("", tool["selectImg"].asString());
    // The root has 3 entries, so index 7 already misses. The index and the key that follow are
    // applied to null and give null again, so a caller can look deep without checking each step.
    EXPECT_TRUE(root.at(7).at(0)["x"].isNull());
    EXPECT_EQ(0u, root.at(1).size());
    EXPECT_TRUE(root.at(2).at(0).isDict());
}

// A sole top-level value that is bad fails the whole document, as nothing would be left to keep.
// The same fault inside a container costs only that entry.
TEST_F(PlistTest, BrokenDocumentsFailWithTheSourceNamed) {
    struct Case {
        const char* xml;
        const char* logged;
    };
    // The long integer has 20 digits and exceeds 64 bits. It gets the same message as 1.5, so the
    // reader neither wraps nor truncates.
    const Case cases[] = {
        {"", "malformed XML"},
        {"<plist><dict><key>a</key><string>x</string></plist>", "malformed XML"},
        {"<plist><string>unclosed</plist>", "malformed XML"},
        {"not xml at all", "malformed XML"},
        {"<dict><key>a</key><string>x</string></dict>", "no top-level <plist>"},
        {"<plist/>", "exactly one value"},
        {"<plist><string>a</string><string>b</string></plist>", "exactly one value"},
        {"<plist><date>2020-01-01</date></plist>", "unsupported element <date>"},
        {"<plist><integer>1.5</integer></plist>", "not a whole number"},
        {"<plist><integer>99999999999999999999</integer></plist>", "not a whole number"},
        {"<plist><real>nan</real></plist>", "not a decimal number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        // Without this, a line logged by an earlier row could satisfy the checks of this one.
        m_lines.clear();
        // A known value put in first shows that a failed parse does not even reset its output.
        PlistValue v = PlistValue::makeString("untouched");
        EXPECT_FALSE(parse(c.xml, v, "content/broken.plist"));
        EXPECT_EQ("untouched", v.asString());
        EXPECT_TRUE(logContains("content/broken.plist")) << "source not named";
        EXPECT_TRUE(logContains(c.logged));
    }
}

// The 5000 arrays are properly closed, so it is the depth that gets refused and not the syntax.
TEST_F(PlistTest, DeepNestingIsRefusedNotRecursedInto) {
    std::string xml = "<plist>";
    for (int i = 0; i < 5000; ++i) xml += "<array>";
    for (int i = 0; i < 5000; ++i) xml += "</array>";
    xml += "</plist>";
    PlistValue v;
    EXPECT_FALSE(parse(xml, v));
    EXPECT_TRUE(logContains("nested too deeply"));
}

// Damage inside a container still lets the parse succeed, so the log is the only sign of what was
// dropped.
TEST_F(PlistTest, OneBrokenElementIsSkippedAndTheRestKept) {
    // The key orphan is followed by another key, so it is given up and after takes the next
    // string. The string without a key is dropped and does not shift the pairing of list.
    const std::string xml = R"(<plist><dict>
        <key>good</key><integer>1</integer>
        <key>badnum</key><integer>12a</integer>
        <key>date</key><date>2020</date>
        <key>orphan</key>
        <key>after</key><string>kept</string>
        <string>no key</string>
        <key>list</key><array><integer>1</integer><data>AAAA</data><integer>3</integer></array>
        <key>good</key><integer>2</integer>
        <key>last</key>
    </dict></plist>)";
    PlistValue root;
    ASSERT_TRUE(parse(xml, root));
    // The key good is listed once, at its first position, though its value comes from the second
    // entry.
    EXPECT_EQ((std::vector<std::string>{"good", "after", "list"}), root.keys());
    EXPECT_EQ(2, root["good"].asInt()) << "a duplicate key keeps the later value";
    EXPECT_EQ("kept", root["after"].asString());
    // The skipped element leaves no hole: the 3 moves up from index 2 to index 1.
    ASSERT_EQ(2u, root["list"].size());
    EXPECT_EQ(3, root["list"].at(1).asInt());
    for (const char* what : {"\"badnum\" skipped", "<date>", "\"orphan\" has no value", "without a key", "<data>",
                             "duplicate key \"good\"", "\"last\" has no value"}) {
        EXPECT_TRUE(logContains(what)) << what;
    }
}

// One table checks two readers: parsePointText reports bad text by its result, while
// pointFromString answers it with the zero point.
TEST_F(PlistTest, PointTexts) {
    struct Case {
        const char* text;
        bool valid;
        float x, y;
    };
    // A point is two decimal numbers in braces; blanks, a plus sign and an exponent are allowed.
    // 1e60 fits a double but not a float, whose limit is about 3.4e38, so it is refused like inf
    // and nan.
    const Case cases[] = {
        {"{1,2}", true, 1, 2},
        {"{0.9,0.5}", true, 0.9f, 0.5f},
        {"{ 0.1 , -3.25 }", true, 0.1f, -3.25f},
        {"{+4,.5}", true, 4, 0.5f},
        {"  {7,8}  ", true, 7, 8},
        {"{1e2,0}", true, 100, 0},
        {"", false, 0, 0},
        {"{}", false, 0, 0},
        {"{,}", false, 0, 0},
        {"1,2", false, 0, 0},
        {"{1,2", false, 0, 0},
        {"1,2}", false, 0, 0},
        {"{1;2}", false, 0, 0},
        {"{1,2,3}", false, 0, 0},
        {"{1}", false, 0, 0},
        {"{a,b}", false, 0, 0},
        {"{1,2}x", false, 0, 0},
        {"{1x,2}", false, 0, 0},
        {"{inf,1}", false, 0, 0},
        {"{nan,1}", false, 0, 0},
        {"{0x10,1}", false, 0, 0},
        {"{1e60,1}", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(eng::Vec2(c.x, c.y), eng::pointFromString(c.text));
        // No row yields -5, and it differs from the zero fallback, so a reader that clears its
        // output before failing is caught.
        eng::Vec2 p(-5, -5);
        EXPECT_EQ(c.valid, eng::parsePointText(c.text, p));
        if (!c.valid) {
            EXPECT_EQ(eng::Vec2(-5, -5), p) << "a failed parse leaves the output alone";
        }
    }
    EXPECT_EQ(eng::Vec2(0.25f, -2.f), eng::pointFromString(eng::pointToString(eng::Vec2(0.25f, -2.f))));
}

TEST_F(PlistTest, ReadsFilesThroughTheSearchPaths) {
    const std::string dir = testsupport::makeTempDir("plist");
    eng::FileUtils* files = eng::FileUtils::getInstance();
    // The FileUtils instance is shared, so its paths are saved here and put back after the last
    // read; otherwise later tests would search this directory.
    const std::vector<std::string> saved = files->getSearchPaths();
    files->setSearchPaths({dir});
    const std::string body = "<plist><dict><key>k</key><real>0.5</real></dict></plist>";
    ASSERT_TRUE(files->writeFileAtomically(dir + "cfg.plist", body.data(), body.size()));

    PlistValue v;
    EXPECT_TRUE(eng::readPlistFile("cfg.plist", v));
    EXPECT_FLOAT_EQ(0.5f, v["k"].asFloat());
    EXPECT_FALSE(eng::readPlistFile("missing/none.plist", v));
    EXPECT_TRUE(logContains("missing/none.plist"));
    files->setSearchPaths(saved);
}

// The number text under plists: the shortest digits that read back exactly,
// and a reader that takes the whole text or nothing.
TEST(FloatChars, ShortestTextReadsBackAndTheReaderIsStrict) {
    for (double d : {0.0, 0.5, -1.0, 0.1, 1.0 / 3.0, 123456.789, 1e-7, 2.5e20}) {
        SCOPED_TRACE(d);
        const std::string text = eng::shortestText(d);
        // None of the inputs is -99, so a reader that returned true without writing would fail the
        // comparison.
        double back = -99;
        ASSERT_TRUE(eng::readNumber(text.data(), text.data() + text.size(), back)) << text;
        EXPECT_EQ(back, d) << text;
        EXPECT_EQ(text.find(','), std::string::npos) << "a '.' whatever the locale";
    }
    // Widened to double, 0.1f is about 0.10000000149, so printing it as a double would show those
    // extra digits.
    EXPECT_EQ(eng::shortestText(0.1f), "0.1") << "a float gets a float's digits";
    EXPECT_EQ(eng::shortestText(0.5), "0.5");
    // Blanks are refused too, unlike in an integer element, so trimming is left to the caller.
    for (const char* t : {"", "1.5x", "abc", " 1", "1 "}) {
        double out = 7;
        EXPECT_FALSE(eng::readNumber(t, t + std::strlen(t), out)) << '"' << t << '"';
    }
}
