// Test-only native methods of the JVM bridge tests: they drive the bridge's
// facade from Java and hand back what the bridge logged.
#include <jni.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "AlbumPhotos.h"
#include "AndroidLog.h"
#include "PhotoThumbnails.h"
#include "engine/platform/android/JniStrings.h"
#include "PhotoAlbum.h"
#include "QZSystemFunction.h"
#include "SystemFunctionManager.h"
#include "engine/core/Log.h"
#include "engine/renderer/Image.h"

namespace {

// Lets Java tests call the bridge and see what it logged. Most hooks convert their Java strings,
// make one call on a temporary QZSystemFunction and convert the answer back. Log lines from the
// bridge and from the engine meet in one list, filled by the sinks that ensureSink installs and
// emptied by drainLog. saveToAlbum goes further: it builds a picture, can fix the photo clock and
// reports how the completion callback behaved.
std::vector<std::string>& captured() {
    static std::vector<std::string> lines;
    return lines;
}

// Runs its body once, on the first drainLog or saveToAlbum. Lines logged before that do not reach
// the list, so a test that wants the log of another hook has to drain once beforehand.
void ensureSink() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    setAndroidLogSink([](int priority, const std::string& tag, const std::string& text) {
        // Priorities shrink to two marks: kAndroidLogError and above become "E/", everything lower
        // becomes "D/", as in "D/tag: text".
        captured().push_back((priority >= kAndroidLogError ? "E/" : "D/") + tag + ": " + text);
    });
    // The prefix tells engine lines from bridge lines, since both share one list in order of
    // arrival.
    eng::setLogSink([](const std::string& line) { captured().push_back("engine: " + line); });
}

std::string str(JNIEnv* env, jstring s) { return javaStringToUtf8(env, s); }

}  // namespace

extern "C" {

JNIEXPORT jstring JNICALL Java_BridgeTestHooks_drainLog(JNIEnv* env, jclass) {
    ensureSink();
    std::string all;
    for (const std::string& line : captured()) all += line + "\n";
    // Clearing here means a line is handed to Java once; the next call starts from an empty list.
    captured().clear();
    return newJavaString(env, all.c_str());
}

// Runs the bridge's init on any object (one from a throwaway class loader, or
// one lacking methods) and answers whether the bridge is ready afterwards.
JNIEXPORT jboolean JNICALL Java_BridgeTestHooks_initWith(JNIEnv* env, jclass, jobject host) {
    SystemFunctionManager::getInstance()->init(env, host);
    return SystemFunctionManager::getInstance()->isReady() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_BridgeTestHooks_showMoreGame(JNIEnv*, jclass) { QZSystemFunction().showMoreGame(); }
JNIEXPORT void JNICALL Java_BridgeTestHooks_popAlert(JNIEnv* env, jclass, jstring m) {
    // The converted string is a temporary that lives until the end of this statement, so the
    // pointer is valid only during the call. The same holds for sendEmail.
    QZSystemFunction().popAlertDialog(str(env, m).c_str());
}
JNIEXPORT void JNICALL Java_BridgeTestHooks_sendEmail(JNIEnv* env, jclass, jstring a, jstring b) {
    QZSystemFunction().sendEmail(str(env, a).c_str(), str(env, b).c_str());
}
JNIEXPORT void JNICALL Java_BridgeTestHooks_go2Market(JNIEnv* env, jclass, jstring a) {
    QZSystemFunction().go2MarketDetail(str(env, a));
}
JNIEXPORT void JNICALL Java_BridgeTestHooks_emailAsset(JNIEnv* env, jclass, jstring a, jstring b, jstring c) {
    QZSystemFunction().sendEmailAndAssetPic(str(env, a), str(env, b), str(env, c));
}
JNIEXPORT void JNICALL Java_BridgeTestHooks_emailFile(JNIEnv* env, jclass, jstring a, jstring b, jstring c) {
    QZSystemFunction().sendEmailAndFilePic(str(env, a), str(env, b), str(env, c));
}
JNIEXPORT void JNICALL Java_BridgeTestHooks_rating(JNIEnv*, jclass) { QZSystemFunction().rating(); }
JNIEXPORT void JNICALL Java_BridgeTestHooks_rateUs(JNIEnv*, jclass) { QZSystemFunction().rateUs(); }
JNIEXPORT void JNICALL Java_BridgeTestHooks_contactUs(JNIEnv*, jclass) { QZSystemFunction().contactUs(); }
JNIEXPORT void JNICALL Java_BridgeTestHooks_endAnalytics(JNIEnv*, jclass) { QZSystemFunction().endAnalytics(); }
JNIEXPORT void JNICALL Java_BridgeTestHooks_newsBlast(JNIEnv*, jclass) {
    QZSystemFunction().showNewsBlast(kNewsBlastManual);
}
JNIEXPORT void JNICALL Java_BridgeTestHooks_refresh(JNIEnv* env, jclass, jstring p) {
    QZSystemFunction().refreshDCIM(str(env, p));
}
JNIEXPORT jboolean JNICALL Java_BridgeTestHooks_checkNetwork(JNIEnv*, jclass) {
    return QZSystemFunction().checkNetworkAvailable() ? JNI_TRUE : JNI_FALSE;
}
JNIEXPORT jboolean JNICALL Java_BridgeTestHooks_isTablet(JNIEnv*, jclass) {
    return QZSystemFunction().isTablet() ? JNI_TRUE : JNI_FALSE;
}
JNIEXPORT jfloat JNICALL Java_BridgeTestHooks_density(JNIEnv*, jclass) { return QZSystemFunction().densityScale(); }
JNIEXPORT jstring JNICALL Java_BridgeTestHooks_sdCardPath(JNIEnv* env, jclass) {
    return newJavaString(env, QZSystemFunction().getSDCardPath().c_str());
}

// Saves a w x h test picture (a colour gradient) to the photo album as the
// game does (written under the bridge's storage path, then handed to the
// gallery through the bridge) and returns whether it is in the album.
JNIEXPORT jstring JNICALL Java_BridgeTestHooks_saveToAlbum(JNIEnv* env, jclass, jint w, jint h, jstring folder,
                                                          jlong fixedClock) {
    ensureSink();
    PhotoWriter::Clock clock;
    if (fixedClock >= 0) clock = [fixedClock] { return int64_t(fixedClock); };
    std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &rgba[(size_t(y) * w + x) * 4];
            p[0] = uint8_t(x * 255 / (w > 1 ? w - 1 : 1));
            p[1] = uint8_t(y * 255 / (h > 1 ? h - 1 : 1));
            p[2] = 128;
            p[3] = 255;
        }
    eng::Image* image = new eng::Image();
    image->initWithRawData(rgba.data(), w, h);
    const bool inAlbum = PhotoAlbum(PhotoWriter(clock)).save(image, str(env, folder)).inAlbum;
    image->release();
    return newJavaString(env, inAlbum ? "true" : "false");
}

// Reads the album as the album page does: its photos newest first, each
// with the size of the thumbnail the worker threads made of it (within
// 32 x 32), or "-" when it could not be read; "none" without an album.
JNIEXPORT jstring JNICALL Java_BridgeTestHooks_readAlbum(JNIEnv* env, jclass, jstring folder) {
    ensureSink();
    std::shared_ptr<PhotoLibrary> library = QZSystemFunction().openAlbum(str(env, folder));
    if (!library) return newJavaString(env, "none");
    const std::vector<AlbumPhoto> photos = newestAlbumPhotosFirst(library->names());
    std::vector<std::string> sizes(photos.size(), "?");
    {
        PhotoThumbnails maker(library);
        for (size_t i = 0; i < photos.size(); ++i) maker.request(int(i), photos[i].name, 32, 32);
        for (int wait = 0; wait < 10000 && maker.pending() > 0; ++wait) {
            for (PhotoThumbnails::Picture& p : maker.collect()) {
                sizes[size_t(p.ticket)] = p.image ? std::to_string(p.image->getWidth()) + "x" +
                                                        std::to_string(p.image->getHeight())
                                                  : "-";
                if (p.image) p.image->release();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    std::string out;
    for (size_t i = 0; i < photos.size(); ++i) out += (i ? "," : "") + photos[i].name + ":" + sizes[i];
    return newJavaString(env, out.c_str());
}

JNIEXPORT jboolean JNICALL Java_BridgeTestHooks_deleteFromAlbum(JNIEnv* env, jclass, jstring folder, jstring name) {
    std::unique_ptr<PhotoLibrary> library = QZSystemFunction().openAlbum(str(env, folder));
    return library && library->remove(str(env, name)) ? JNI_TRUE : JNI_FALSE;
}

}  // extern "C"
