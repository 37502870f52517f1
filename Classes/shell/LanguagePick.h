// LanguagePick: which of the game's languages to show for the device's
// preferred languages (BCP 47 tags, best first): the first preference the
// game has a table for, matched by language and, where the game tells them
// apart, script or region; English when none matches.
#pragma once
#include <string>
#include <vector>

namespace language {

// The languages the game has a table for, as their tables are named.
const std::vector<std::string>& supported();
// The table every other falls back to, and the choice when nothing matches.
constexpr const char* kFallback = "en";

// "pt-PT" and "pt" give "pt-BR" (the game's one Portuguese); "zh-CN",
// "zh-SG", "zh-Hans-HK" and a bare "zh" give "zh-Hans", while a preference
// for traditional characters ("zh-TW", "zh-HK", "zh-Hant") is passed over;
// tags are matched without regard to case or to '_' for '-'.
std::string pick(const std::vector<std::string>& preferred);

}  // namespace language
