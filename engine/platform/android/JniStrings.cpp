// Java strings to and from UTF-8 through UTF-16.
#include "engine/platform/android/JniStrings.h"

#include <vector>

namespace {

// Decodes one UTF-8 sequence; a malformed one yields U+FFFD and skips one byte.
char32_t decodeUtf8(const unsigned char*& p, const unsigned char* end) {
    const unsigned char c = *p;
    int extra;
    if (c < 0x80) { ++p; return c; }
    // The lead byte's high bits tell how many continuation bytes follow; a continuation byte in
    // lead position matches none of these and is replaced.
    if ((c >> 5) == 0x6) extra = 1;
    else if ((c >> 4) == 0xE) extra = 2;
    else if ((c >> 3) == 0x1E) extra = 3;
    else { ++p; return 0xFFFD; }
    // Checked before p[i] is read, so a sequence cut off by the end of the text is never read past
    // it.
    if (end - p <= extra) { ++p; return 0xFFFD; }
    // The mask keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 extra bytes. E2 82 AC
    // starts as 2, then becomes 0x82 and 0x20AC.
    char32_t cp = c & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        // Skipping just the lead byte lets the byte that broke the sequence be decoded again as a
        // possible start.
        if ((p[i] & 0xC0) != 0x80) { ++p; return 0xFFFD; }
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    p += extra + 1;
    return cp;
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

}  // namespace

// A null utf8 gives an empty Java string, not a null reference.
jstring newJavaString(JNIEnv* env, const char* utf8) {
    std::vector<jchar> units;
    if (utf8) {
        const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8);
        const unsigned char* end = p + std::char_traits<char>::length(utf8);
        while (p < end) {
            char32_t cp = decodeUtf8(p, end);
            if (cp >= 0x10000 && cp <= 0x10FFFF) {
                // Splits the 20 bits left after the subtraction into a surrogate pair: U+1F600
                // leaves 0xF600, giving D83D and DE00.
                cp -= 0x10000;
                units.push_back(jchar(0xD800 + (cp >> 10)));
                units.push_back(jchar(0xDC00 + (cp & 0x3FF)));
            } else {
                // Four-byte sequences can encode values above 0x10FFFF, which UTF-16 cannot hold.
                units.push_back(jchar(cp > 0x10FFFF ? 0xFFFD : cp));
            }
        }
    }
    jstring s = env->NewString(units.data(), jsize(units.size()));
    if (!s) env->ExceptionClear();
    return s;
}

std::string javaStringToUtf8(JNIEnv* env, jstring text) {
    std::string out;
    if (!text) return out;
    jsize length = env->GetStringLength(text);
    const jchar* units = env->GetStringChars(text, nullptr);
    if (!units) {
        env->ExceptionClear();
        return out;
    }
    for (jsize i = 0; i < length; ++i) {
        char32_t cp = units[i];
        // The bound on i + 1 keeps a high surrogate in last place from reading beyond the units.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < length && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            // An unpaired surrogate has no valid UTF-8 form, so it becomes U+FFFD.
            cp = 0xFFFD;
        }
        appendUtf8(out, cp);
    }
    env->ReleaseStringChars(text, units);
    return out;
}
