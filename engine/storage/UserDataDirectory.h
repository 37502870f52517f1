// The per-user data directory of a desktop system, for hosts that run there
// (desktop window, headless) to pass to FileUtils::setWritablePath.
#pragma once
#include <string>

namespace eng {

// $XDG_DATA_HOME/<appName>/, else ~/.local/share/<appName>/, else "./" when
// neither variable holds an absolute path. Nothing is created.
std::string userDataDirectory(const std::string& appName);

}  // namespace eng
