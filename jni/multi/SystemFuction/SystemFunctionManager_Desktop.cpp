// Platform services for the desktop and headless hosts. Photos go to the
// folder the host chose (the headless host's, under its writable directory),
// else to the user's pictures folder (XDG_PICTURES_DIR, else ~/Pictures), in
// a folder of the game's own; alerts are shown by the render view (a message box in the
// desktop window, an event line in the headless host); the more-games page
// is only logged, since the desktop build opens no browser and uses no
// network. The web build compiles this file too, with SALON_BRIDGE_WEB, and
// takes photos, more-games and the tablet check from
// SystemFunctionManager_Web.cpp.
#include "SystemFunctionManager.h"

#include <sys/stat.h>

#include "FolderPhotoLibrary.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "engine/app/Director.h"
#include "engine/core/Log.h"
#include "engine/platform/GLView.h"
#include "engine/storage/FileUtils.h"

namespace {

SystemFunctionManager* s_pManager = nullptr;

#ifndef SALON_BRIDGE_WEB
const char* const kGameFolder = "Beauty Salon";

std::string homeDirectory() {
    const char* home = std::getenv("HOME");
    return home && *home ? home : "";
}

// Reads XDG_PICTURES_DIR from the environment or from user-dirs.dirs.
std::string picturesDirectory() {
    const char* env = std::getenv("XDG_PICTURES_DIR");
    if (env && *env) return env;
    const std::string home = homeDirectory();
    std::string config;
    const char* xdgConfig = std::getenv("XDG_CONFIG_HOME");
    config = (xdgConfig && *xdgConfig) ? std::string(xdgConfig) : home + "/.config";
    std::ifstream dirs(config + "/user-dirs.dirs");
    std::string line;
    while (std::getline(dirs, line)) {
        const std::string key = "XDG_PICTURES_DIR=";
        if (line.compare(0, key.size(), key) != 0) continue;
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        if (value.compare(0, 5, "$HOME") == 0) value = home + value.substr(5);
        if (!value.empty() && value[0] == '/') return value;
    }
    return home.empty() ? "" : home + "/Pictures";
}

bool makeDirectories(const std::string& path) {
    for (size_t pos = 1; pos <= path.size(); ++pos) {
        if (pos == path.size() || path[pos] == '/') {
            const std::string part = path.substr(0, pos);
            struct stat st;
            if (::stat(part.c_str(), &st) != 0 && ::mkdir(part.c_str(), 0755) != 0) return false;
        }
    }
    return true;
}

#endif

eng::GLView* view() { return eng::Director::getInstance()->getOpenGLView(); }

}  // namespace

SystemFunctionManager* SystemFunctionManager::getInstance() {
    if (!s_pManager) s_pManager = new SystemFunctionManager();
    return s_pManager;
}

void SystemFunctionManager::destroy() {
    delete s_pManager;
    s_pManager = nullptr;
}

SystemFunctionManager::~SystemFunctionManager() = default;

bool SystemFunctionManager::isReady() const { return true; }

void SystemFunctionManager::sendEmail(const char* subject, const char* body) {
    eng::log("e-mail is not available on this system");
}

void SystemFunctionManager::popAlertDialog(const char* message) {
    if (eng::GLView* v = view()) {
        v->showMessageBox("Beauty Salon", message ? message : "");
    } else {
        eng::log("alert: %s", message ? message : "");
    }
}

void SystemFunctionManager::makeToast(const char* message) { eng::log("toast: %s", message ? message : ""); }

#ifndef SALON_BRIDGE_WEB
// The request is the event line the headless host's scripts and tests read.
bool SystemFunctionManager::hasMoreGames() { return true; }
PhotoPlace SystemFunctionManager::photoPlace() { return PhotoPlace::kPicturesFolder; }
float SystemFunctionManager::photoScale() { return 1.f; }

void SystemFunctionManager::showMoreGame() {
    eng::log("more games page requested");
    eng::emitEvent("moregames", "");
}
#endif

void SystemFunctionManager::go2MarketDetail(const char* packageName) {
    eng::log("store page requested: %s", packageName ? packageName : "");
}

void SystemFunctionManager::rating() { eng::log("rating requested"); }
void SystemFunctionManager::contactUs() { eng::log("contact requested"); }

void SystemFunctionManager::sendEmailAndAssetPic(const std::string&, const std::string&, const std::string&) {
    eng::log("e-mail is not available on this system");
}

void SystemFunctionManager::sendEmailAndFilePic(const std::string&, const std::string&, const std::string&) {
    eng::log("e-mail is not available on this system");
}

#ifndef SALON_BRIDGE_WEB
std::string SystemFunctionManager::getSdCardPath() {
    const std::string& hostChoice = eng::FileUtils::getInstance()->getPicturesPath();
    const std::string pictures = hostChoice.empty() ? picturesDirectory() : hostChoice;
    if (pictures.empty()) return "";
    const std::string path = pictures + "/" + kGameFolder;
    if (!makeDirectories(path)) {
        eng::log("cannot create the photo folder %s", path.c_str());
        return "";
    }
    return path;
}

#endif

bool SystemFunctionManager::checkNetworkAvailable() { return true; }

#ifndef SALON_BRIDGE_WEB
// A window whose short side is at least 70 % of its long side is taken for a
// tablet (3:4 is 75 %, phones are 56 % to 67 %).
bool SystemFunctionManager::isTabletAvailable() {
    eng::GLView* v = view();
    if (!v) return false;
    const eng::Size s = v->getFrameSize();
    const float shortSide = std::min(s.width, s.height), longSide = std::max(s.width, s.height);
    return longSide > 0 && shortSide / longSide >= 0.7f;
}

#endif

// Pixels per design unit of the window.
float SystemFunctionManager::densityScale() {
    eng::GLView* v = view();
    return v ? v->getScaleX() : 1.f;
}

void SystemFunctionManager::rateUs() { eng::log("rating requested"); }
void SystemFunctionManager::doNewsBlast() {}
void SystemFunctionManager::endSession() {}
#ifndef SALON_BRIDGE_WEB
// No gallery here: the written file in the album folder is the photo.
bool SystemFunctionManager::refreshDCIM(const std::string& path) { return true; }

std::unique_ptr<PhotoLibrary> SystemFunctionManager::openAlbum(const std::string& folder) {
    const std::string storage = getSdCardPath();
    if (storage.empty()) return nullptr;
    return std::make_unique<FolderPhotoLibrary>(storage + "/" + folder);
}
#endif
