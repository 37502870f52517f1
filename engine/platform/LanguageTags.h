// The device's languages as the desktop reads them: POSIX locale names
// ("pt_BR.UTF-8", "sr_RS@latin") turned into BCP 47 tags ("pt-BR"), and the
// environment's list (LANGUAGE, then LC_ALL, LC_MESSAGES and LANG) in the
// order the C library's message lookup takes them.
#pragma once
#include <string>
#include <vector>

namespace eng {

// "" for the C and POSIX locales and for names that carry no language.
std::string languageTagFromLocale(const std::string& locale);

// The values of LANGUAGE (a colon list), LC_ALL, LC_MESSAGES and LANG (null
// when unset), best first, without repeats. LANGUAGE counts only when the
// locale itself is not C, as for the C library.
std::vector<std::string> languagesFromEnvironment(const char* language, const char* lcAll, const char* lcMessages,
                                                  const char* lang);

}  // namespace eng
