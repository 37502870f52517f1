// The calls the game forwards to the host's platform services.
#include "QZSystemFunction.h"

#include "SystemFunctionManager.h"
#include "engine/core/Log.h"

// Forwards the game's requests to the process-wide SystemFunctionManager, which is looked up anew
// on each call, so no pointer is kept that a destroy could leave dangling. The object has no state
// of its own. Answers are handed back unchanged, including the fallback values the manager gives
// when its host is not ready.
void QZSystemFunction::sendEmail(const char* subject, const char* body) {
    SystemFunctionManager::getInstance()->sendEmail(subject, body);
}

void QZSystemFunction::popAlertDialog(const char* message) {
    SystemFunctionManager::getInstance()->popAlertDialog(message);
}

// On Android true also stands for "no answer": a bridge that is not ready reports a network.
bool QZSystemFunction::checkNetworkAvailable() {
    return SystemFunctionManager::getInstance()->checkNetworkAvailable();
}

bool QZSystemFunction::isTablet() { return SystemFunctionManager::getInstance()->isTabletAvailable(); }

void QZSystemFunction::showMoreGame() { SystemFunctionManager::getInstance()->showMoreGame(); }
bool QZSystemFunction::hasMoreGames() { return SystemFunctionManager::getInstance()->hasMoreGames(); }
PhotoPlace QZSystemFunction::photoPlace() { return SystemFunctionManager::getInstance()->photoPlace(); }
float QZSystemFunction::photoScale() { return SystemFunctionManager::getInstance()->photoScale(); }

void QZSystemFunction::showPrivacy() {}

void QZSystemFunction::showNewsBlast(NewsBlastMode mode) {
    eng::log("%s", "virtual void QZSystemFunction::showNewsBlast(NewsBlastMode)");
    SystemFunctionManager::getInstance()->doNewsBlast();
}

void QZSystemFunction::endAnalytics() {
    eng::log("%s", "virtual void QZSystemFunction::endAnalytics()");
    SystemFunctionManager::getInstance()->endSession();
}

void QZSystemFunction::makeToast(const char* message) {}

// False covers both a host that says no and, on Android, a bridge that could not ask.
bool QZSystemFunction::refreshDCIM(const std::string& path) {
    eng::log("%s", "virtual void QZSystemFunction::refreshDCIM(const string&)");
    return SystemFunctionManager::getInstance()->refreshDCIM(path);
}

void QZSystemFunction::rating() { SystemFunctionManager::getInstance()->rating(); }

// The pointer from c_str() is valid only while this call runs; the Android side makes its Java
// string before returning.
void QZSystemFunction::go2MarketDetail(const std::string& packageName) {
    SystemFunctionManager::getInstance()->go2MarketDetail(packageName.c_str());
}

void QZSystemFunction::contactUs() { SystemFunctionManager::getInstance()->contactUs(); }

void QZSystemFunction::sendEmailAndAssetPic(const std::string& subject, const std::string& body,
                                            const std::string& assetPath) {
    SystemFunctionManager::getInstance()->sendEmailAndAssetPic(subject, body, assetPath);
}

void QZSystemFunction::sendEmailAndFilePic(const std::string& subject, const std::string& body,
                                           const std::string& filePath) {
    SystemFunctionManager::getInstance()->sendEmailAndFilePic(subject, body, filePath);
}

// On Android 0 means that the host gave no answer, so check the value before dividing by it.
float QZSystemFunction::densityScale() { return SystemFunctionManager::getInstance()->densityScale(); }

void QZSystemFunction::rateUs() { SystemFunctionManager::getInstance()->rateUs(); }

std::string QZSystemFunction::getSDCardPath() { return SystemFunctionManager::getInstance()->getSdCardPath(); }

// The caller owns the album and must test for null before using it.
std::unique_ptr<PhotoLibrary> QZSystemFunction::openAlbum(const std::string& folder) {
    return SystemFunctionManager::getInstance()->openAlbum(folder);
}
