// What the layout knows of letters: the embedding levels of mixed lines and
// their runs' display order, and the breaks inside ideographic text.
#include <gtest/gtest.h>

#include "engine/fonts/TextScript.h"

using namespace eng;

namespace {

// The levels as a string of digits, one per letter.
std::string levelsOf(const std::string& utf8) {
    const std::u32string t = text::decodeUtf8(utf8);
    std::string out;
    for (int l : text::embeddingLevels(t, text::paragraphIsRightToLeft(t))) out += char('0' + l);
    return out;
}

}  // namespace

TEST(TextScriptTest, LevelsOfMixedLines) {
    const struct { const char* text; const char* levels; } cases[] = {
        {"abc def", "0000000"},
        // Arabic alone, with its question mark: all right to left.
        {"\xd9\x87\xd9\x84 \xd9\x84\xd8\xb9\xd8\xa8\xd8\xa9\xd8\x9f", "11111111"},
        // A number inside Arabic reads left to right; the spaces around it
        // belong to the Arabic.
        {"\xd9\x84\xd9\x87 12 \xd9\x84\xd9\x87", "11122111"},
        // An Arabic word inside English: its own run; the space between takes
        // the paragraph's direction.
        {"go \xd9\x84\xd9\x87 now", "000110000"},
        // No strong letter at all: left to right.
        {"12 + 3 = ?", "0000000000"},
        // Marks go with the letter before them.
        {"\xd8\xad\xd9\x8e\xd9\x84", "111"},
    };
    for (const auto& c : cases) EXPECT_EQ(levelsOf(c.text), c.levels) << c.text;
}

TEST(TextScriptTest, RunsAreShownRightToLeftInsideRightToLeftLines) {
    using Order = std::vector<size_t>;
    const struct { std::vector<int> levels; Order order; } cases[] = {
        {{0, 1, 0}, {0, 1, 2}},     // one Arabic run inside English stays in place
        {{1, 2, 1}, {2, 1, 0}},     // a number inside Arabic: the runs reverse, the number reads on
        {{1, 2, 2, 1}, {3, 1, 2, 0}},  // two left-to-right runs keep their own order
        {{0, 0}, {0, 1}},
        {{}, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(text::visualOrder(c.levels), c.order);
}

TEST(TextScriptTest, IdeographsBreakAnywhereButBeforeClosingPunctuation) {
    // "あいう。「えお」" : a break may come between any two kana, never
    // before 。 or 」 and never after 「.
    const std::u32string t = U"あいう。「えお」";
    std::string got;  // may a line start at letter i?
    for (size_t i = 0; i < t.size(); ++i) got += text::mayBreakBetween(t, i) ? '1' : '0';
    EXPECT_EQ(got, "01101010");
    // Latin letters next to each other never break; a Latin word next to
    // an ideograph may.
    EXPECT_FALSE(text::mayBreakBetween(U"ab", 1));
    EXPECT_TRUE(text::mayBreakBetween(U"a中", 1));
    EXPECT_FALSE(text::mayBreakBetween(U"한국", 1)) << "Korean breaks at its spaces";
}
