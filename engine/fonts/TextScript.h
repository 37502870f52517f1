// What laying out text needs to know of the letters beyond their glyphs:
// UTF-8 decoding, the direction each letter runs in and the embedding level
// of every letter of a line (a simplified two-direction bidirectional
// ordering: Arabic and Hebrew right to left, numbers and every other script
// left to right, spaces and punctuation between two runs of one direction
// taking it, else the paragraph's), the visual order of a line's runs, and
// where a line may break inside a word of ideographs and kana.
#pragma once
#include <string>
#include <vector>

namespace eng::text {

// Invalid bytes, overlong forms and surrogates become U+FFFD, one per byte.
std::u32string decodeUtf8(const std::string& s);

bool isRightToLeft(char32_t c);  // a strong right-to-left letter
bool isSpace(char32_t c);        // a space a line may break at (and drop)
bool isMark(char32_t c);         // a combining mark: belongs to the letter before it
// A control or format character: drawn as nothing, never "missing".
bool isInvisible(char32_t c);

// True when the first strong letter of the text runs right to left.
bool paragraphIsRightToLeft(const std::u32string& text);
// The level of every letter of text in a paragraph of the given direction:
// even runs left to right, odd right to left.
std::vector<int> embeddingLevels(const std::u32string& text, bool paragraphRtl);
// The runs [begin, end) of one level, given in logical order with their
// levels, reordered for display from left to right: the indices of the runs.
std::vector<size_t> visualOrder(const std::vector<int>& runLevels);

// True when a line may end between text[i - 1] and text[i] although neither
// is a space: next to an ideograph or kana, unless the punctuation of the
// pair must stay with its neighbour (no line starts with 。 or ends with 「).
bool mayBreakBetween(const std::u32string& text, size_t i);

}  // namespace eng::text
