// The desktop's languages: POSIX locale names to language tags, and the
// order the environment's variables give them in.
#include <gtest/gtest.h>

#include "engine/platform/LanguageTags.h"

using namespace eng;

TEST(LanguageTagsTest, LocaleNamesBecomeTags) {
    const struct { const char* locale; const char* tag; } cases[] = {
        {"pt_BR.UTF-8", "pt-BR"}, {"de_DE@euro", "de-DE"}, {"ja_JP.eucJP", "ja-JP"}, {"fr", "fr"},
        {"zh_CN.GB18030", "zh-CN"}, {"C", ""}, {"C.UTF-8", ""}, {"POSIX", ""}, {"", ""}, {"1234", ""},
        {"EN_us", "en-US"},
    };
    for (const auto& c : cases) EXPECT_EQ(languageTagFromLocale(c.locale), c.tag) << c.locale;
}

TEST(LanguageTagsTest, EnvironmentListsLanguageThenTheLocaleInForce) {
    using List = std::vector<std::string>;
    const struct { const char *language, *lcAll, *lcMessages, *lang; List tags; } cases[] = {
        {nullptr, nullptr, nullptr, "es_MX.UTF-8", {"es-MX"}},
        {"fr_CA:fr:en", nullptr, nullptr, "fr_CA.UTF-8", {"fr-CA", "fr", "en"}},
        // LC_ALL outranks LC_MESSAGES, which outranks LANG.
        {nullptr, "ar_EG.UTF-8", "ko_KR.UTF-8", "en_US.UTF-8", {"ar-EG"}},
        {nullptr, "", "ko_KR.UTF-8", "en_US.UTF-8", {"ko-KR"}},
        // Under the C locale the list is not consulted.
        {"de:fr", nullptr, nullptr, "C", {}},
        {nullptr, nullptr, nullptr, nullptr, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(languagesFromEnvironment(c.language, c.lcAll, c.lcMessages, c.lang), c.tags)
            << (c.lang ? c.lang : "(no LANG)");
}
