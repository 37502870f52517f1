// Makes the calls into the host's platform services. The implementation is
// chosen at build time: the Android one calls the Java bridge object over
// JNI (SystemFunctionManager_Android.cpp); the desktop one serves the
// desktop and headless hosts (SystemFunctionManager_Desktop.cpp); the web
// one is the desktop one with the browser's photos, more-games page and
// tablet check (SystemFunctionManager_Web.cpp).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "PhotoLibrary.h"
#include "PhotoPlace.h"

#ifdef SALON_BRIDGE_JNI
#include <jni.h>
#endif

class SystemFunctionManager {
public:
    static SystemFunctionManager* getInstance();
    // Deletes the instance (and its Java references); the bridge is then not ready.
    static void destroy();
    ~SystemFunctionManager();

#ifdef SALON_BRIDGE_JNI
    // The same, releasing the references through env: the entry point's own
    // environment still works after the activity forgot the virtual machine.
    static void destroy(JNIEnv* env);
    // Caches the calling Java bridge object and the ids of its methods. What
    // an earlier init cached is released first, so a failed init leaves the
    // bridge not ready instead of ready with missing methods.
    bool init(JNIEnv* env, jobject thiz);
#endif
    bool isReady() const;

    void sendEmail(const char* subject, const char* body);
    void popAlertDialog(const char* message);
    void makeToast(const char* message);
    void showMoreGame();
    // Whether showMoreGame has a page to open.
    bool hasMoreGames();
    // Where refreshDCIM puts a saved photo.
    PhotoPlace photoPlace();
    // The device's pixels per pixel of the render view (above 1 where the
    // host draws at less than the device's resolution); a photo is saved
    // at the device's.
    float photoScale();
    void go2MarketDetail(const char* packageName);
    void rating();
    void contactUs();
    void sendEmailAndAssetPic(const std::string& subject, const std::string& body, const std::string& assetPath);
    void sendEmailAndFilePic(const std::string& subject, const std::string& body, const std::string& filePath);
    std::string getSdCardPath();
    bool checkNetworkAvailable();
    bool isTabletAvailable();
    float densityScale();
    void rateUs();
    void doNewsBlast();
    void endSession();
    // Makes a saved photo visible in the gallery; true when it is there.
    bool refreshDCIM(const std::string& path);
    // The photos of an album folder as the game reads them back; null when
    // the host keeps none it can read.
    std::unique_ptr<PhotoLibrary> openAlbum(const std::string& folder);

#ifdef SALON_BRIDGE_JNI
    // The album's side in the Java host (looked up apart from the method
    // table: a host without them only has no album to show).
    // The folder of the album's files (up to Android 9), or empty where the
    // photos are rows of the media store.
    std::string albumFolder(const std::string& album);
    // The names of the media store rows the game published into the album.
    std::vector<std::string> albumRows(const std::string& album);
    // One row's bytes; may be called from any thread.
    bool albumRowBytes(const std::string& album, const std::string& name, std::vector<uint8_t>& bytes);
    bool deleteAlbumRow(const std::string& album, const std::string& name);
#endif

private:
    SystemFunctionManager() = default;

#ifdef SALON_BRIDGE_JNI
    // Calls a void method with string arguments, deleting every local
    // reference it makes and clearing any exception the host leaves.
    void callVoid(jmethodID method, const char* name, const char* a = nullptr, const char* b = nullptr,
                  const char* c = nullptr, int argc = 0);
    // Deletes both global references and forgets every method id.
    void release(JNIEnv* env);

    // One row of the host's method table: where the id goes, what to look up.
    struct MethodSpec {
        jmethodID SystemFunctionManager::*field;
        const char* name;
        const char* signature;
        const char* failure;
    };
    static const MethodSpec kMethods[17];

    jclass m_class = nullptr;      // global reference
public:
    jobject vySFJava = nullptr;    // global reference; null until init fully succeeded
private:
    jmethodID m_sendMailByIntent = nullptr;
    jmethodID m_popAlertDialog = nullptr;
    jmethodID m_makeToast = nullptr;
    jmethodID m_showMoreGame = nullptr;
    jmethodID m_rating = nullptr;
    jmethodID m_go2MarketDetail = nullptr;
    jmethodID m_contactUs = nullptr;
    jmethodID m_sendEmailAndAssetPic = nullptr;
    jmethodID m_sendEmailAndFilePic = nullptr;
    jmethodID m_getSdCardPath = nullptr;
    jmethodID m_checkNetworkAvailable = nullptr;
    jmethodID m_isTabletAvailable = nullptr;
    jmethodID m_densityScale = nullptr;
    jmethodID m_rateUs = nullptr;
    jmethodID m_newsBlast = nullptr;
    jmethodID m_endSession = nullptr;
    jmethodID m_refreshDCIM = nullptr;
    jmethodID m_albumFolder = nullptr;
    jmethodID m_albumPhotos = nullptr;
    jmethodID m_albumPhoto = nullptr;
    jmethodID m_deleteAlbumPhoto = nullptr;
#endif
};
