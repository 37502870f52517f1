// The XDG base-directory rule for per-user data.
#include "engine/storage/UserDataDirectory.h"

#include <cstdlib>

namespace eng {

// Builds the path from the first variable that begins with '/', so an empty or relative
// XDG_DATA_HOME falls through to HOME; "/data" and "game" give "/data/game/".
std::string userDataDirectory(const std::string& appName) {
    std::string base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home == '/') {
        base = std::string(home) + "/.local/share";
    }
    if (base.empty()) return "./";
    if (base.back() != '/') base += '/';
    return base + appName + "/";
}

}  // namespace eng
