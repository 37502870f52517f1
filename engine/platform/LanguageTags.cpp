// POSIX locale names to BCP 47 language tags, and the environment's list.
#include "engine/platform/LanguageTags.h"

#include <algorithm>
#include <cctype>

namespace eng {

// Cuts a locale name at its codeset or modifier, then rebuilds it as a lower-case language and
// upper-case region joined by a dash, with "" standing for no usable language.
// languagesFromEnvironment sends each candidate through this function and drops "" and repeats, so
// a tag keeps the place of its first appearance.
std::string languageTagFromLocale(const std::string& locale) {
    // language[_territory][.codeset][@modifier]
    std::string name = locale.substr(0, locale.find_first_of(".@"));
    // Tested after the cut, so "C.UTF-8" ends here too.
    if (name.empty() || name == "C" || name == "POSIX") return "";
    std::replace(name.begin(), name.end(), '_', '-');
    const size_t dash = name.find('-');
    std::string language = name.substr(0, dash);
    // The lambdas take unsigned char because the cctype functions are undefined for negative char
    // values.
    if (language.size() < 2 || language.size() > 3 ||
        !std::all_of(language.begin(), language.end(), [](unsigned char c) { return std::isalpha(c); }))
        return "";
    std::transform(language.begin(), language.end(), language.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    if (dash == std::string::npos) return language;
    std::string region = name.substr(dash + 1);
    std::transform(region.begin(), region.end(), region.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    // A name such as "en_" leaves no region and gives plain "en".
    return region.empty() ? language : language + "-" + region;
}

std::vector<std::string> languagesFromEnvironment(const char* language, const char* lcAll, const char* lcMessages,
                                                  const char* lang) {
    std::vector<std::string> tags;
    auto add = [&tags](const std::string& locale) {
        const std::string tag = languageTagFromLocale(locale);
        if (!tag.empty() && std::find(tags.begin(), tags.end(), tag) == tags.end()) tags.push_back(tag);
    };
    // The locale in force: the first of these that is set and not empty.
    std::string locale;
    for (const char* v : {lcAll, lcMessages, lang})
        if (v && *v) {
            locale = v;
            break;
        }
    if (language && *language && !languageTagFromLocale(locale).empty()) {
        const std::string list = language;
        // An empty entry, as in "de::fr", becomes "" and is dropped by add. At the last entry q is
        // the list's size, so p moves past it and the loop ends.
        for (size_t p = 0; p <= list.size();) {
            size_t q = list.find(':', p);
            if (q == std::string::npos) q = list.size();
            add(list.substr(p, q - p));
            p = q + 1;
        }
    }
    // The locale comes last, as the fallback: "de:fr" with "en_US.UTF-8" gives de, fr, en-US.
    add(locale);
    return tags;
}

}  // namespace eng
