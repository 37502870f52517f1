// The FreeType font backend from font bytes in memory: line metrics, wrap
// and alignment, refusals, shaping of Arabic and its direction, the chain
// of fonts and the breaks of Japanese; and Text going through whichever backend is
// installed, with the font read through the asset source.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <memory>

#include "UiTestSupport.h"
#include "engine/fonts/freetype/FreeTypeFontBackend.h"
#include "engine/scene/Sprite.h"
#include "engine/fonts/FontLibrary.h"
#include "engine/ui/Text.h"

using namespace eng;

namespace {

class FontBackendTest : public uitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        m_fontPath = ui::Text::defaultFontPath();
        ASSERT_FALSE(m_fontPath.empty()) << "no default font installed";
        m_font = FileUtils::getInstance()->getDataFromFile(m_fontPath);
        ASSERT_FALSE(m_font.empty());
        m_backend = FreeTypeFontBackend::create();
        ASSERT_NE(m_backend, nullptr);
    }
    TextPicture render(const std::string& text, int size, int wrap = 0, TextAlign align = TextAlign::kCenter) {
        TextPicture p;
        EXPECT_TRUE(m_backend->renderText(m_fontPath, m_font, size, text, wrap, align, p)) << text;
        return p;
    }
    // Columns [first, last] holding any coverage in the rows [r0, r1).
    static std::pair<int, int> inkColumns(const TextPicture& p, int r0, int r1) {
        int first = p.width, last = -1;
        for (int y = r0; y < r1; ++y)
            for (int x = 0; x < p.width; ++x)
                if (p.rgba[(size_t(y) * p.width + x) * 4 + 3] > 64) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
        return {first, last};
    }
    std::string m_fontPath;
    std::vector<uint8_t> m_font;
    std::unique_ptr<FreeTypeFontBackend> m_backend;
};

// A recording stand-in: what Text hands a backend.
class RecordingFonts : public FontBackend {
public:
    std::vector<std::string> calls;
    size_t lastBytes = 0;
    std::vector<std::string> lastKeys;
    const char* getName() const override { return "recording"; }
    bool renderText(const std::vector<FontFile>& fonts, int size, const std::string& text, int wrap,
                    TextAlign align, TextPicture& out) override {
        calls.push_back(text + "|" + std::to_string(size) + "|" + std::to_string(wrap) + "|" +
                        std::to_string(int(align)));
        lastBytes = fonts.empty() || !fonts[0].bytes ? 0 : fonts[0].bytes->size();
        lastKeys.clear();
        for (const FontFile& f : fonts) lastKeys.push_back(f.key);
        out.width = 10;
        out.height = 4;
        out.rgba.assign(10 * 4 * 4, 255);
        return true;
    }
};

}  // namespace

TEST_F(FontBackendTest, OneLineIsAsTallAsTheFontAndWhiteWithCoverage) {
    const TextPicture a = render("Hello salon", 28);
    // Comfortaa's ascent and descent at 28 pixels: one line is 32 or 33 tall,
    // as it was with the previous renderer (the labels keep their boxes).
    EXPECT_GE(a.height, 30);
    EXPECT_LE(a.height, 36);
    EXPECT_GT(a.width, 120);
    EXPECT_LT(a.width, 200);
    int partial = 0, full = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4) {
        ASSERT_EQ(a.rgba[i], 255);
        ASSERT_EQ(a.rgba[i + 2], 255);
        partial += a.rgba[i + 3] > 0 && a.rgba[i + 3] < 255;
        full += a.rgba[i + 3] == 255;
    }
    EXPECT_GT(full, 100);
    EXPECT_GT(partial, 50) << "edges are antialiased";
    // The same bytes give the same picture; twice the size about twice as wide.
    const TextPicture again = render("Hello salon", 28);
    EXPECT_EQ(again.rgba, a.rgba);
    const TextPicture big = render("Hello salon", 56);
    EXPECT_NEAR(double(big.width) / a.width, 2.0, 0.15);
}

TEST_F(FontBackendTest, WrapsAtSpacesAndAlignsEachLine) {
    const std::string text = "Are you sure you want to quit the game?";
    const TextPicture line = render("Are", 28);
    const TextPicture wrapped = render(text, 28, 200);
    EXPECT_LE(wrapped.width, 200);
    EXPECT_GE(wrapped.height, 3 * line.height) << "at least three lines";
    // "\n" always breaks; a word wider than the width is cut between letters.
    EXPECT_GT(render("a\nb", 28).height, line.height);
    const TextPicture cut = render("Wwwwwwwwwwwwwwwwwwww", 28, 100);
    EXPECT_LE(cut.width, 100);
    EXPECT_GT(cut.height, 2 * line.height);

    // Two lines of different lengths: the short one sits left, centred or
    // right under the long one.
    const int top = 0, lineHeight = line.height;
    int lefts[3];
    for (TextAlign align : {TextAlign::kLeft, TextAlign::kCenter, TextAlign::kRight}) {
        const TextPicture p = render("mmmmmmmm\nmm", 28, 1000, align);
        const auto longLine = inkColumns(p, top, lineHeight);
        const auto shortLine = inkColumns(p, p.height - lineHeight, p.height);
        lefts[int(align)] = shortLine.first;
        if (align == TextAlign::kLeft) {
            EXPECT_NEAR(shortLine.first, longLine.first, 2);
        }
        if (align == TextAlign::kRight) {
            EXPECT_NEAR(shortLine.second, longLine.second, 2);
        }
    }
    EXPECT_LT(lefts[0], lefts[1]);
    EXPECT_LT(lefts[1], lefts[2]);
}

TEST_F(FontBackendTest, RefusesWhatItCannotDraw) {
    TextPicture p;
    const std::vector<uint8_t> junk(1000, 7);
    EXPECT_FALSE(m_backend->renderText("junk", junk, 28, "Hello", 0, TextAlign::kLeft, p));
    EXPECT_FALSE(m_backend->renderText("junk", junk, 28, "Hello", 0, TextAlign::kLeft, p)) << "and stays refused";
    EXPECT_TRUE(logContains("not a usable font: junk"));
    EXPECT_FALSE(m_backend->renderText(m_fontPath, m_font, 28, "", 0, TextAlign::kLeft, p));
    EXPECT_FALSE(m_backend->renderText(m_fontPath, m_font, 0, "Hi", 0, TextAlign::kLeft, p));
    // Longer than any picture may be: refused, not allocated.
    EXPECT_FALSE(m_backend->renderText(m_fontPath, m_font, 200, std::string(400, 'W'), 0, TextAlign::kLeft, p));
    EXPECT_TRUE(p.rgba.empty());
    // Broken UTF-8 still draws (a replacement mark for each bad byte).
    EXPECT_TRUE(m_backend->renderText(m_fontPath, m_font, 28, "ok\xff\xc3(", 0, TextAlign::kLeft, p));
    EXPECT_GT(p.width, render("ok", 28).width);
}

TEST_F(FontBackendTest, TextDrawsThroughTheInstalledBackendOnly) {
    auto recording = std::make_unique<RecordingFonts>();
    RecordingFonts* rec = recording.get();
    FontLibrary::getInstance()->setBackend(std::move(recording));
    ui::Text* t = ui::Text::create("Hi", "", 30);
    ASSERT_NE(t->getTextSprite(), nullptr);
    EXPECT_EQ(t->getContentSize(), Size(10, 4));
    t->setTextAreaSize(Size(120, 50));
    t->setTextHorizontalAlignment(ui::TextHAlignment::RIGHT);
    ASSERT_GE(rec->calls.size(), 3u);
    EXPECT_EQ(rec->calls.front(), "Hi|30|0|1");
    EXPECT_EQ(rec->calls.back(), "Hi|30|120|2");
    EXPECT_EQ(rec->lastBytes, m_font.size()) << "the font file's bytes";

    FontLibrary::getInstance()->setBackend(nullptr);
    ui::Text* none = ui::Text::create("Hi", "", 30);
    EXPECT_EQ(none->getTextSprite(), nullptr) << "no backend, no picture";
    EXPECT_EQ(none->getString(), "Hi");
    FontLibrary::getInstance()->setBackend(makeFreeTypeFontBackend());
}

namespace {

// The backend over a chain: the default font, then a font of the pack.
class ShapingTest : public FontBackendTest {
protected:
    std::vector<uint8_t>& packFont(const std::string& name) {
        const std::string path = FileUtils::getInstance()->fullPathForFilename(name);
        EXPECT_FALSE(path.empty()) << name << " is not in the pack";
        m_more.push_back(path.empty() ? std::vector<uint8_t>() : FileUtils::getInstance()->getDataFromFile(path));
        m_keys.push_back(path);
        return m_more.back();
    }
    TextPicture renderChain(const std::string& text, int size, int wrap = 0, bool withFallbacks = true) {
        std::vector<FontFile> chain{FontFile{m_fontPath, &m_font}};
        if (withFallbacks)
            for (size_t i = 0; i < m_more.size(); ++i) chain.push_back(FontFile{m_keys[i], &m_more[i]});
        TextPicture p;
        EXPECT_TRUE(m_backend->renderText(chain, size, text, wrap, TextAlign::kLeft, p)) << text;
        return p;
    }
    // Inked pixels of each column (alpha > 64), whatever their rows.
    static std::vector<int> columnInk(const TextPicture& p, int r0 = 0, int r1 = -1) {
        if (r1 < 0) r1 = p.height;
        std::vector<int> ink(size_t(p.width), 0);
        for (int y = r0; y < r1; ++y)
            for (int x = 0; x < p.width; ++x) ink[size_t(x)] += p.rgba[(size_t(y) * p.width + x) * 4 + 3] > 64;
        return ink;
    }
    std::deque<std::vector<uint8_t>> m_more;
    std::vector<std::string> m_keys;
};

}  // namespace

TEST_F(ShapingTest, ArabicJoinsAndRunsRightToLeftWithNumbersLeftToRight) {
    packFont("fonts/NotoSansArabic-Bold.ttf");
    // Beh then alef: the tall alef comes second, so it stands at the left.
    const TextPicture ba = renderChain("\xd8\xa8\xd8\xa7", 64);
    ASSERT_GT(ba.width, 0);
    int topRow = ba.height, topColumn = -1;
    for (int y = 0; y < ba.height && topColumn < 0; ++y)
        for (int x = 0; x < ba.width; ++x)
            if (ba.rgba[(size_t(y) * ba.width + x) * 4 + 3] > 128) {
                topRow = y;
                topColumn = x;
                break;
            }
    ASSERT_GE(topColumn, 0);
    EXPECT_LT(topColumn, ba.width / 2) << "the alef (the tallest letter) is drawn left of the beh";
    (void)topRow;

    // Two behs join into narrower forms than two apart (a zero-width
    // non-joiner keeps them apart).
    const TextPicture joined = renderChain("\xd8\xa8\xd8\xa8", 64);
    const TextPicture apart = renderChain("\xd8\xa8\xe2\x80\x8c\xd8\xa8", 64);
    EXPECT_LT(joined.width, apart.width);
    EXPECT_EQ(apart.missingGlyphs, 0) << "the non-joiner is no letter";

    // A number in an Arabic line reads left to right at the line's left end:
    // the first columns of "beh 12" are the columns of "12".
    const TextPicture line = renderChain("\xd8\xa8 12", 64);
    const TextPicture digits = renderChain("12", 64);
    const std::vector<int> a = columnInk(line), b = columnInk(digits);
    ASSERT_GE(a.size(), b.size());
    int differing = 0;
    for (size_t x = 0; x < b.size(); ++x) differing += std::abs(a[x] - b[x]) > 1;
    EXPECT_LE(differing, 2) << "\"12\" is not at the left of the Arabic line";
}

TEST_F(ShapingTest, LettersComeFromTheFirstFontOfTheChainThatHasThem) {
    packFont("fonts/NotoSansCJKsc-Bold.otf");
    // The rounded Latin font has no ideographs.
    const TextPicture alone = renderChain("Hi \xe7\x85\xa7", 40, 0, false);  // "Hi 照"
    EXPECT_EQ(alone.missingGlyphs, 1);
    const TextPicture chained = renderChain("Hi \xe7\x85\xa7", 40);
    EXPECT_EQ(chained.missingGlyphs, 0);
    // The Latin letters are still the rounded font's: "Hi" is drawn as
    // without the fallback.
    const TextPicture hi = renderChain("Hi", 40, 0, false);
    const std::vector<int> a = columnInk(chained), b = columnInk(hi);
    int differing = 0;
    for (size_t x = 0; x < b.size() && x < a.size(); ++x) differing += std::abs(a[x] - b[x]) > 1;
    EXPECT_LE(differing, 2);
}

TEST_F(ShapingTest, JapaneseWrapsBetweenKanaButNeverBeforeAFullStop) {
    packFont("fonts/NotoSansCJKjp-Bold.otf");
    // "ああああ" fits the width exactly; "。" may not start a line, so the
    // last あ goes down with it.
    const TextPicture four = renderChain("\xe3\x81\x82\xe3\x81\x82\xe3\x81\x82\xe3\x81\x82", 40);
    const TextPicture one = renderChain("\xe3\x81\x82", 40);
    const TextPicture wrapped =
        renderChain("\xe3\x81\x82\xe3\x81\x82\xe3\x81\x82\xe3\x81\x82\xe3\x80\x82", 40, four.width);
    ASSERT_GT(wrapped.height, one.height * 3 / 2) << "two lines";
    EXPECT_LE(wrapped.width, four.width);
    const std::vector<int> second = columnInk(wrapped, wrapped.height - one.height, wrapped.height);
    const int inked = int(std::count_if(second.begin(), second.end(), [](int n) { return n > 0; }));
    const std::vector<int> single = columnInk(one);
    const int oneInked = int(std::count_if(single.begin(), single.end(), [](int n) { return n > 0; }));
    EXPECT_GT(inked, oneInked) << "the second line holds a kana and the full stop, not the stop alone";
    // Without a width the same text stays on one line.
    EXPECT_EQ(renderChain("\xe3\x81\x82\xe3\x81\x82\xe3\x81\x82\xe3\x81\x82\xe3\x80\x82", 40).height, one.height);
}
