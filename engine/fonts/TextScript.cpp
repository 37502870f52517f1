// Letter classes, embedding levels, run order and the line breaks of
// ideographic text.
#include "engine/fonts/TextScript.h"

#include <algorithm>

namespace eng::text {
namespace {

// Turns UTF-8 into code points and answers direction and line-break questions about them from
// fixed code point ranges. A caller decodes first, takes the paragraph's direction from its first
// strong letter, then gets a level per letter, cuts the line into runs of one level and has those
// runs put in display order. Break tests work on the same decoded text, apart from direction.
// Nothing is kept between calls.
enum class Dir { kLeft, kRight, kNeutral, kMark };

bool in(char32_t c, char32_t lo, char32_t hi) { return c >= lo && c <= hi; }

bool isDigit(char32_t c) { return in(c, '0', '9') || in(c, 0x0660, 0x0669) || in(c, 0x06F0, 0x06F9); }

bool isStrongLeft(char32_t c) {
    return in(c, 'A', 'Z') || in(c, 'a', 'z') || c == 0xAA || c == 0xB5 || c == 0xBA ||
           (in(c, 0xC0, 0x24F) && c != 0xD7 && c != 0xF7) || in(c, 0x370, 0x3FF) || in(c, 0x400, 0x52F) ||
           in(c, 0x1100, 0x11FF) || in(c, 0x1E00, 0x1FFF) || in(c, 0x3040, 0x30FF) || in(c, 0x3131, 0x318E) ||
           in(c, 0x3400, 0x9FFF) || in(c, 0xAC00, 0xD7AF) || in(c, 0xF900, 0xFAFF) || in(c, 0xFF21, 0xFF3A) ||
           in(c, 0xFF41, 0xFF5A) || in(c, 0xFF66, 0xFFDC) || in(c, 0x20000, 0x2FFFF);
}

Dir classOf(char32_t c) {
    // Marks are tested first because some lie inside letter ranges: U+3099 would otherwise count
    // as strong left with the kana around it.
    if (isMark(c)) return Dir::kMark;
    if (isRightToLeft(c)) return Dir::kRight;
    // Numbers read left to right in either paragraph.
    if (isDigit(c) || isStrongLeft(c)) return Dir::kLeft;
    return Dir::kNeutral;
}

bool isIdeographic(char32_t c) {
    // Hangul syllables are absent, so Korean words break at spaces, while the CJK punctuation from
    // U+3000 is included and needs the two lists below to hold it in place.
    return in(c, 0x2E80, 0x2FFF) || in(c, 0x3000, 0x30FF) || in(c, 0x31F0, 0x31FF) || in(c, 0x3400, 0x4DBF) ||
           in(c, 0x4E00, 0x9FFF) || in(c, 0xF900, 0xFAFF) || in(c, 0xFF01, 0xFF60) || in(c, 0x20000, 0x2FFFF);
}

// Closing punctuation and small kana that never start a line.
bool staysWithBefore(char32_t c) {
    static const std::u32string kClosing =
        U"、。，．：；！？）」』】〕〉》ーゝゞ々〜…‥・ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ,.!?:;)]}%";
    return kClosing.find(c) != std::u32string::npos;
}
// Opening punctuation that never ends a line.
bool staysWithAfter(char32_t c) {
    static const std::u32string kOpening = U"（「『【〔〈《([{";
    return kOpening.find(c) != std::u32string::npos;
}

}  // namespace

std::u32string decodeUtf8(const std::string& s) {
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the length; 0 marks a stray continuation byte or an
        // impossible lead. E2 82 AC has length 3 and builds 0x2, 0x82, then 0x20AC.
        int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        bool ok = len > 0 && i + size_t(len) <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            const unsigned char cc = static_cast<unsigned char>(s[i + size_t(k)]);
            ok = (cc >> 6) == 0x2;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values past the range are not text.
        if (ok && ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) ||
                   (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF))
            ok = false;
        out.push_back(ok ? cp : char32_t(0xFFFD));
        // A bad sequence advances one byte, so decoding picks up at the next valid lead: E2 82 41
        // gives U+FFFD, U+FFFD, 'A'.
        i += ok ? size_t(len) : 1;
    }
    return out;
}

bool isRightToLeft(char32_t c) {
    // Arabic digits and marks lie inside the ranges below, so they must be ruled out first.
    if (isDigit(c) || isMark(c)) return false;
    // Arabic comma and semicolon separate like their Latin kin.
    if (c == 0x060C || c == 0x061B) return false;
    return in(c, 0x0590, 0x08FF) || in(c, 0xFB1D, 0xFDFF) || in(c, 0xFE70, 0xFEFF) || in(c, 0x10800, 0x10FFF);
}

// The no-break space U+00A0 is left out, so a line does not break at it.
bool isSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

bool isMark(char32_t c) {
    return in(c, 0x0300, 0x036F) || in(c, 0x0591, 0x05BD) || in(c, 0x0610, 0x061A) || in(c, 0x064B, 0x065F) ||
           c == 0x0670 || in(c, 0x06D6, 0x06DC) || in(c, 0x06DF, 0x06E4) || in(c, 0x06E7, 0x06E8) ||
           in(c, 0x06EA, 0x06ED) || in(c, 0x3099, 0x309A) || in(c, 0xFE00, 0xFE0F) || c == 0x200C || c == 0x200D;
}

bool isInvisible(char32_t c) {
    return c < 0x20 || in(c, 0x7F, 0x9F) || c == 0xAD || in(c, 0x200B, 0x200F) || in(c, 0x202A, 0x202E) ||
           in(c, 0x2060, 0x206F) || c == 0xFEFF || in(c, 0xFE00, 0xFE0F);
}

bool paragraphIsRightToLeft(const std::u32string& text) {
    // Digits, marks and punctuation are passed over, so "12" before a Hebrew word still gives a
    // right-to-left paragraph; text with no strong letter gives false.
    for (char32_t c : text) {
        if (isRightToLeft(c)) return true;
        if (isStrongLeft(c)) return false;
    }
    return false;
}

std::vector<int> embeddingLevels(const std::u32string& text, bool paragraphRtl) {
    const Dir para = paragraphRtl ? Dir::kRight : Dir::kLeft;
    std::vector<Dir> dirs(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        Dir d = classOf(text[i]);
        // A mark copies the class before it, even a neutral one, so it is resolved together with
        // its base below.
        if (d == Dir::kMark) d = i > 0 ? dirs[i - 1] : para;
        dirs[i] = d;
    }
    // Neutrals between two runs of one direction take it; else the
    // paragraph's (the start and the end count as the paragraph's).
    for (size_t i = 0; i < text.size();) {
        if (dirs[i] != Dir::kNeutral) {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < text.size() && dirs[j] == Dir::kNeutral) ++j;
        const Dir before = i > 0 ? dirs[i - 1] : para;
        const Dir after = j < text.size() ? dirs[j] : para;
        // With a left letter before and a right one after, a space goes left in a left-to-right
        // paragraph and right in a right-to-left one.
        const Dir resolved = before == after ? before : para;
        std::fill(dirs.begin() + long(i), dirs.begin() + long(j), resolved);
        i = j;
    }
    std::vector<int> levels(text.size());
    for (size_t i = 0; i < text.size(); ++i)
        levels[i] = paragraphRtl ? (dirs[i] == Dir::kRight ? 1 : 2) : (dirs[i] == Dir::kRight ? 1 : 0);
    return levels;
}

std::vector<size_t> visualOrder(const std::vector<int>& runLevels) {
    std::vector<size_t> order(runLevels.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    if (runLevels.empty()) return order;
    const int highest = *std::max_element(runLevels.begin(), runLevels.end());
    // Without an odd level this stays above the highest, so the loop below does not run and the
    // logical order stands.
    int lowestOdd = highest + 1;
    for (int l : runLevels)
        if (l % 2 == 1) lowestOdd = std::min(lowestOdd, l);
    // From the highest level down to the lowest odd one, every stretch of
    // runs at that level or above is reversed.
    for (int level = highest; level >= lowestOdd; --level) {
        for (size_t i = 0; i < order.size();) {
            // Levels are looked up through order, since earlier passes have moved the runs. Levels
            // {1, 2, 2} give {0, 2, 1} after level 2 and {1, 2, 0} after level 1: the two
            // left-to-right runs keep their reading order, to the left of the first run.
            if (runLevels[order[i]] < level) {
                ++i;
                continue;
            }
            size_t j = i;
            while (j < order.size() && runLevels[order[j]] >= level) ++j;
            std::reverse(order.begin() + long(i), order.begin() + long(j));
            i = j;
        }
    }
    return order;
}

bool mayBreakBetween(const std::u32string& text, size_t i) {
    if (i == 0 || i >= text.size()) return false;
    const char32_t a = text[i - 1], b = text[i];
    // Breaks at spaces are the caller's own case, and a mark must not be parted from its letter.
    if (isSpace(a) || isSpace(b) || isMark(b)) return false;
    // One ideographic side is enough, so a line may also end between a Latin word and a kanji.
    if (!isIdeographic(a) && !isIdeographic(b)) return false;
    return !staysWithBefore(b) && !staysWithAfter(a);
}

}  // namespace eng::text
