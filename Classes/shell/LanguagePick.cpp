// The choice of the shown language from the device's preferences.
#include "shell/LanguagePick.h"

#include <algorithm>
#include <cctype>

namespace language {
namespace {

// Cuts a tag into lower-case parts: "zh_Hant_TW" gives "zh", "hant", "tw". There is at least one
// part even for an empty tag, which match() relies on when it reads parts[0].
std::vector<std::string> subtags(std::string tag) {
    std::replace(tag.begin(), tag.end(), '_', '-');
    std::transform(tag.begin(), tag.end(), tag.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    std::vector<std::string> parts;
    // The bound is <= so that an empty tag, or one ending in '-', still yields its empty last
    // part; p then becomes size + 1 and the loop ends.
    for (size_t p = 0; p <= tag.size();) {
        size_t q = tag.find('-', p);
        if (q == std::string::npos) q = tag.size();
        parts.push_back(tag.substr(p, q - p));
        p = q + 1;
    }
    return parts;
}

bool has(const std::vector<std::string>& parts, const char* subtag) {
    return std::find(parts.begin() + 1, parts.end(), subtag) != parts.end();
}

// The game's table for one preference, or "".
std::string match(const std::string& tag) {
    const std::vector<std::string> parts = subtags(tag);
    const std::string& lang = parts[0];
    if (lang == "zh") {
        // The script is tested before the region, so "zh-Hans-HK" is settled here and its "hk" is
        // never looked at.
        if (has(parts, "hans")) return "zh-Hans";
        if (has(parts, "hant") || has(parts, "tw") || has(parts, "hk") || has(parts, "mo")) return "";
        return "zh-Hans";
    }
    if (lang == "pt") return "pt-BR";
    // Only plain codes can match here, "fr-CA" as "fr": lang is lower case and has no '-', so
    // "pt-BR" and "zh-Hans" need their own branches above.
    for (const std::string& s : supported())
        if (s == lang) return s;
    return "";
}

}  // namespace

const std::vector<std::string>& supported() {
    static const std::vector<std::string> kLanguages = {"en", "es", "pt-BR", "fr", "de", "it",
                                                        "ru", "tr", "ja", "ko", "zh-Hans", "ar"};
    return kLanguages;
}

std::string pick(const std::vector<std::string>& preferred) {
    for (const std::string& tag : preferred) {
        if (tag.empty()) continue;
        const std::string found = match(tag);
        if (!found.empty()) return found;
    }
    return kFallback;
}

}  // namespace language
