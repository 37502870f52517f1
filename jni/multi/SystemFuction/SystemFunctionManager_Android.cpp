// The platform services over JNI: every call goes to the host's Java bridge
// object (com.common.android.jni.VYSystemFunction) on the calling thread.
//
// After each call into Java a pending exception is logged and cleared, so
// that the next JNI call is well defined, and every local reference the
// bridge makes is deleted again.
#include "SystemFunctionManager.h"

#include <cstddef>

#include "FolderPhotoLibrary.h"
#include "MediaStorePhotoLibrary.h"
#include "AndroidLog.h"
#include "engine/platform/android/JniStrings.h"
#include "VY_JNI_Helper.h"

namespace {

// Turns platform requests into JNI calls on one cached Java object. init() stores global
// references to the object and its class together with the method ids, and sets vySFJava last, so
// isReady() cannot turn true with a required method missing; release() undoes all of it. A request
// checks isReady(), gets an environment, converts its arguments, calls, clears exceptions and
// frees its local references. Most void calls share callVoid(), while calls with a result each
// pick their own fallback. openAlbum() chooses between a reader of plain files and one of media
// store rows, and both come back to the album methods here.
SystemFunctionManager* s_pManager = nullptr;

const char* const kSourcePath = "jni/multi/SystemFuction/SystemFunctionManager_Android";

// Logs and clears an exception that the host method left pending.
bool clearException(JNIEnv* env, const char* operation) {
    // Returns true only when an exception was pending. The value returned by the Java call is then
    // meaningless, so callers use their fallback instead.
    if (!env->ExceptionCheck()) return false;
    // This has to come before ExceptionClear(), after which it would return null. It makes a local
    // reference, which is deleted below.
    jthrowable error = env->ExceptionOccurred();
    env->ExceptionClear();
    BRIDGE_LOGE("java exception in SystemFunctionManager::%s()", operation);
    if (error) env->DeleteLocalRef(error);
    return true;
}

jstring newString(JNIEnv* env, const char* text) { return newJavaString(env, text); }

// The album's methods of the Java host, found apart from the method table:
// a host without them has no album to read back, and everything else works.
struct AlbumMethod {
    // A pointer to member lets one loop store each id in its own field through this->*field.
    jmethodID SystemFunctionManager::*field;
    const char* name;
    const char* signature;
};

// The calling thread's environment, attached for the length of one call
// when it is not attached yet (a thumbnail worker), and detached again
// after it: a thread that ends attached takes the virtual machine down.
class ThreadEnv {
public:
    // Leaves m_env null when no virtual machine is recorded or attaching fails, so users must test
    // get() before any JNI call.
    ThreadEnv() {
        JavaVM* vm = VY_JNI_Helper::vyJavaVM;
        if (!vm) return;
        void* env = nullptr;
        // JNI_OK means the thread was attached before. m_attached stays false here, so the
        // destructor does not detach a thread that somebody else attached.
        if (vm->GetEnv(&env, JNI_VERSION_1_6) == JNI_OK) {
            m_env = static_cast<JNIEnv*>(env);
            return;
        }
        // The name is the one the virtual machine shows for the thread, and the null puts it in
        // the default thread group. The cast is for JNI headers that declare the name as a plain
        // char*.
        JavaVMAttachArgs args{JNI_VERSION_1_6, const_cast<char*>("AlbumReader"), nullptr};
#ifdef __ANDROID__
        // Android's jni.h takes a JNIEnv** here, while the JDK's takes a void**, hence the two
        // forms.
        const jint attached = vm->AttachCurrentThread(&m_env, &args);
#else
        const jint attached = vm->AttachCurrentThread(reinterpret_cast<void**>(&m_env), &args);
#endif
        if (attached == JNI_OK) m_attached = true;
        else m_env = nullptr;
    }
    ~ThreadEnv() {
        // The virtual machine pointer is read again because it may have been cleared since the
        // constructor ran.
        if (m_attached && VY_JNI_Helper::vyJavaVM) VY_JNI_Helper::vyJavaVM->DetachCurrentThread();
    }
    // A copy would detach the same thread a second time.
    ThreadEnv(const ThreadEnv&) = delete;
    ThreadEnv& operator=(const ThreadEnv&) = delete;
    JNIEnv* get() const { return m_env; }

private:
    JNIEnv* m_env = nullptr;
    bool m_attached = false;
};

}  // namespace

// Table order matters: the lookup stops at the first missing method.
const SystemFunctionManager::MethodSpec SystemFunctionManager::kMethods[17] = {
    {&SystemFunctionManager::m_sendMailByIntent, "sendMailByIntent", "(Ljava/lang/String;Ljava/lang/String;)V",
     "get Method SendEmail id Failed!"},
    {&SystemFunctionManager::m_popAlertDialog, "popAlertDialog", "(Ljava/lang/String;)V",
     "get Method popAlertDialog id Failed!"},
    {&SystemFunctionManager::m_makeToast, "makeToast", "(Ljava/lang/String;)V", "get Method makeToast id Failed!"},
    {&SystemFunctionManager::m_showMoreGame, "showMoreGame", "()V", "get Method ShowMoreGame id Failed!"},
    {&SystemFunctionManager::m_rating, "rating", "()V", "get MethodGo2MarketDetail id Failed!"},
    {&SystemFunctionManager::m_go2MarketDetail, "go2MarketDetail", "(Ljava/lang/String;)V",
     "get MethodRating id Failed!"},
    {&SystemFunctionManager::m_contactUs, "contactUs", "()V", "get MethodContactUs id Failed!"},
    {&SystemFunctionManager::m_sendEmailAndAssetPic, "sendEmailAndAssetPic",
     "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", "get MethodSendEmailAndAssetPic id Failed!"},
    {&SystemFunctionManager::m_sendEmailAndFilePic, "sendEmailAndFilePic",
     "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", "get MethodSendEmailAndFilePic id Failed!"},
    {&SystemFunctionManager::m_getSdCardPath, "getSdCardPath", "()Ljava/lang/String;",
     "get MethodGetSdCardPath id Failed!"},
    {&SystemFunctionManager::m_checkNetworkAvailable, "checkNetworkAvailable", "()Z",
     "get MethodCheckNetworkAvailable id Failed!"},
    {&SystemFunctionManager::m_isTabletAvailable, "isTabletAvailable", "()Z",
     "get MethodIsTableAvailable id Failed!"},
    {&SystemFunctionManager::m_densityScale, "densityScale", "()F", "get MethodDensityScale id Failed!"},
    {&SystemFunctionManager::m_rateUs, "rating", "()V", "get MethodRateUs id Failed!"},
    {&SystemFunctionManager::m_newsBlast, "newsBlast", "()V", "get MethodNewsBlast id Failed!"},
    {&SystemFunctionManager::m_endSession, "endSession", "()V", "get MethodEndSession id Failed!"},
    {&SystemFunctionManager::m_refreshDCIM, "refreshDCIM", "(Ljava/lang/String;)Z",
     "get MethodRefreshDCIM id Failed!"},
};

// Makes the instance on first use. It starts not ready, because its references are null until
// init() has run, and the first call after destroy() gets such a fresh one again.
SystemFunctionManager* SystemFunctionManager::getInstance() {
    if (!s_pManager) s_pManager = new SystemFunctionManager();
    return s_pManager;
}

// The null makes the other overload ask VY_JNI_Helper for the environment.
void SystemFunctionManager::destroy() { destroy(nullptr); }

void SystemFunctionManager::destroy(JNIEnv* env) {
    if (!s_pManager) return;
    // Releasing before the delete sets both references to null, so the destructor finds nothing
    // left to release.
    s_pManager->release(env ? env : VY_JNI_Helper::getInstance()->getJNIEnv());
    delete s_pManager;
    s_pManager = nullptr;
}

// Without an environment (no virtual machine recorded and none given) the
// references cannot be deleted; destroy(env) is the path that always can.
SystemFunctionManager::~SystemFunctionManager() {
    // Matters only when an instance is deleted while it still holds references; after destroy()
    // the condition is false.
    if (vySFJava || m_class) release(VY_JNI_Helper::getInstance()->getJNIEnv());
}

// Ready once init fully succeeded, and only while the virtual machine is known.
bool SystemFunctionManager::isReady() const { return vySFJava != nullptr && VY_JNI_Helper::vyJavaVM != nullptr; }

// True only when the class, every entry of kMethods and the object itself were cached. A failure
// on the way may leave m_class and some ids set, but vySFJava stays null, and the next init() or
// destroy() releases what was left.
bool SystemFunctionManager::init(JNIEnv* env, jobject thiz) {
    if (!env) return false;
    // Done before thiz is checked, so a null object also drops what was cached earlier.
    release(env);
    if (!thiz) return false;
    jclass localClass = env->GetObjectClass(thiz);
    if (!localClass) {
        env->ExceptionClear();
        BRIDGE_LOGE("get VYSystemFunction class Failed!");
        return false;
    }
    // GetObjectClass() gives a local reference that ends with the native call. The global one
    // lasts longer and keeps the class loaded, which the method ids need to stay valid.
    m_class = static_cast<jclass>(VY_JNI_Helper::getInstance()->makeGlobalRef(env, localClass));
    if (!m_class) {
        BRIDGE_LOGE("get VYSystemFunction class Failed!");
        return false;
    }

    // Every entry is required. If the host lacked densityScale, the thirteenth entry, the twelve
    // ids before it would be set, the later ones would stay null and init() would return false.
    for (const MethodSpec& entry : kMethods) {
        jmethodID id = env->GetMethodID(m_class, entry.name, entry.signature);
        if (!id) {
            // A failed lookup leaves NoSuchMethodError pending.
            env->ExceptionClear();
            BRIDGE_LOGE("%s", entry.failure);
            return false;
        }
        this->*entry.field = id;
    }

    // The table sits inside a member function because it names private fields, which code outside
    // the class may not do.
    static const AlbumMethod kAlbumMethods[] = {
        {&SystemFunctionManager::m_albumFolder, "albumFolder", "(Ljava/lang/String;)Ljava/lang/String;"},
        {&SystemFunctionManager::m_albumPhotos, "albumPhotos", "(Ljava/lang/String;)[Ljava/lang/String;"},
        {&SystemFunctionManager::m_albumPhoto, "albumPhoto", "(Ljava/lang/String;Ljava/lang/String;)[B"},
        {&SystemFunctionManager::m_deleteAlbumPhoto, "deleteAlbumPhoto", "(Ljava/lang/String;Ljava/lang/String;)Z"},
    };
    // Unlike the loop above, a missing method does not end init(): its id stays null, and the
    // album methods test for that before calling.
    for (const AlbumMethod& entry : kAlbumMethods) {
        this->*entry.field = env->GetMethodID(m_class, entry.name, entry.signature);
        if (!(this->*entry.field)) {
            // The pending NoSuchMethodError must be gone before the next GetMethodID() call.
            env->ExceptionClear();
            BRIDGE_LOGE("no album method %s: the album shows nothing", entry.name);
        }
    }

    // thiz is valid only during this native call; later requests, also from other threads, need a
    // global reference.
    vySFJava = VY_JNI_Helper::getInstance()->makeGlobalRef(env, thiz);
    if (!vySFJava) {
        BRIDGE_LOGE("Cache vySFJava Failed!");
        return false;
    }
    return true;
}

// Also runs on the first init(), when nothing has been cached yet.
void SystemFunctionManager::release(JNIEnv* env) {
    VY_JNI_Helper::getInstance()->deleteGlobalRef(env, vySFJava);
    VY_JNI_Helper::getInstance()->deleteGlobalRef(env, m_class);
    // Clearing the pointers makes isReady() false and keeps a later release from deleting the same
    // references twice.
    vySFJava = nullptr;
    m_class = nullptr;
    for (const MethodSpec& entry : kMethods) this->*entry.field = nullptr;
    // These ids are not in kMethods, so the loop does not reach them; a new album id has to be
    // reset here as well.
    m_albumFolder = m_albumPhotos = m_albumPhoto = m_deleteAlbumPhoto = nullptr;
}

// argc says how many of a, b and c are passed on, and name is used only for the log. For sendEmail
// argc is 2: ja and jb are made, jc stays null and the two-argument case runs. Callers must have
// checked isReady(), because vySFJava is not tested here.
void SystemFunctionManager::callVoid(jmethodID method, const char* name, const char* a, const char* b,
                                     const char* c, int argc) {
    JNIEnv* env = VY_JNI_Helper::getInstance()->getJNIEnv();
    // Calling through a null method id is undefined in JNI, so the request is dropped.
    if (!env || !method) return;
    jstring ja = argc > 0 ? newString(env, a) : nullptr;
    jstring jb = argc > 1 ? newString(env, b) : nullptr;
    jstring jc = argc > 2 ? newString(env, c) : nullptr;
    // CallVoidMethod is variadic and cannot check its arguments, so their number must match the
    // signature in kMethods. The default case is the one with three strings.
    switch (argc) {
        case 0: env->CallVoidMethod(vySFJava, method); break;
        case 1: env->CallVoidMethod(vySFJava, method, ja); break;
        case 2: env->CallVoidMethod(vySFJava, method, ja, jb); break;
        default: env->CallVoidMethod(vySFJava, method, ja, jb, jc); break;
    }
    clearException(env, name);
    // Local references are otherwise freed only on return to Java or when the thread detaches, so
    // on a long-running native thread they would pile up.
    if (ja) env->DeleteLocalRef(ja);
    if (jb) env->DeleteLocalRef(jb);
    if (jc) env->DeleteLocalRef(jc);
}

void SystemFunctionManager::sendEmail(const char* subject, const char* body) {
    if (!isReady()) { BRIDGE_LOGE("SystemFunctionManager::sendEmail() failed!"); return; }
    callVoid(m_sendMailByIntent, "sendEmail", subject, body, nullptr, 2);
}

// Does the work of callVoid() itself, so that a missing method id is logged instead of being
// passed over silently.
void SystemFunctionManager::popAlertDialog(const char* message) {
    if (!isReady()) { BRIDGE_LOGE("SystemFunctionManager::popAlertDialog() failed!"); return; }
    JNIEnv* env = VY_JNI_Helper::getInstance()->getJNIEnv();
    if (!env) return;
    jstring text = newString(env, message);
    if (!m_popAlertDialog) {
        BRIDGE_LOGE("pop error!MethodPopAlertDialog is null");
    } else {
        env->CallVoidMethod(vySFJava, m_popAlertDialog, text);
        clearException(env, "popAlertDialog");
    }
    // The string is made before the id is tested, so it is freed here for both branches.
    if (text) env->DeleteLocalRef(text);
}

void SystemFunctionManager::makeToast(const char* message) {
    if (!isReady()) { BRIDGE_LOGE("SystemFunctionManager::makeToast() failed!"); return; }
    callVoid(m_makeToast, "makeToast", message, nullptr, nullptr, 1);
}

// The Java host always has its store page, and its photos go to the gallery.
bool SystemFunctionManager::hasMoreGames() { return true; }
PhotoPlace SystemFunctionManager::photoPlace() { return PhotoPlace::kAlbum; }
// With 1 a photo keeps the size of the render view.
float SystemFunctionManager::photoScale() { return 1.f; }

void SystemFunctionManager::showMoreGame() {
    if (!isReady()) { BRIDGE_LOGE("SystemFunctionManager::showMoreGame() failed!"); return; }
    callVoid(m_showMoreGame, "showMoreGame");
}

void SystemFunctionManager::go2MarketDetail(const char* packageName) {
    if (!isReady()) { BRIDGE_LOGE("SystemFunctionManager::Go2MarketDetail() failed!"); return; }
    callVoid(m_go2MarketDetail, "go2MarketDetail", packageName, nullptr, nullptr, 1);
}

void SystemFunctionManager::rating() {
    if (!isReady()) { BRIDGE_LOGE("SystemFunctionManager::rating() failed!"); return; }
    callVoid(m_rating, "rating");
}

void SystemFunctionManager::contactUs() {
    if (!isReady()) { BRIDGE_LOGE("SystemFunctionManager::ContactUs() failed!"); return; }
    callVoid(m_contactUs, "contactUs");
}

// All three arguments go over as C strings, so anything after an embedded zero byte would be cut
// off.
void SystemFunctionManager::sendEmailAndAssetPic(const std::string& subject, const std::string& body,
                                                 const std::string& assetPath) {
    if (!isReady()) { BRIDGE_LOGE("SystemFunctionManager::sendEmailAndAssetPic() failed!"); return; }
    callVoid(m_sendEmailAndAssetPic, "sendEmailAndAssetPic", subject.c_str(), body.c_str(), assetPath.c_str(), 3);
}

void SystemFunctionManager::sendEmailAndFilePic(const std::string& subject, const std::string& body,
                                                const std::string& filePath) {
    if (!isReady()) { BRIDGE_LOGE("SystemFunctionManager::sendEmailAndFilePic() failed!"); return; }
    callVoid(m_sendEmailAndFilePic, "sendEmailAndFilePic", subject.c_str(), body.c_str(), filePath.c_str(), 3);
}

// Empty stands for every kind of failure, so test for it before building a path on the result.
std::string SystemFunctionManager::getSdCardPath() {
    if (!isReady()) { BRIDGE_LOGE("SystemFunctionManager::getSdCardPath() failed!"); return ""; }
    JNIEnv* env = VY_JNI_Helper::getInstance()->getJNIEnv();
    if (!env || !m_getSdCardPath) return "";
    jstring result = static_cast<jstring>(env->CallObjectMethod(vySFJava, m_getSdCardPath));
    // clearException() stands first so that it runs whatever the result is.
    if (clearException(env, "getSdCardPath") || !result) {
        if (result) env->DeleteLocalRef(result);
        return "";
    }
    std::string path = javaStringToUtf8(env, result);
    env->DeleteLocalRef(result);
    return path;
}

// Each path without an answer returns true, so the game carries on as if online; false comes only
// from the host itself.
bool SystemFunctionManager::checkNetworkAvailable() {
    if (!isReady()) { BRIDGE_LOGE("SystemFunctionManager::checkNetworkAvailable() failed!"); return true; }
    JNIEnv* env = VY_JNI_Helper::getInstance()->getJNIEnv();
    if (!env || !m_checkNetworkAvailable) return true;
    jboolean r = env->CallBooleanMethod(vySFJava, m_checkNetworkAvailable);
    if (clearException(env, "checkNetworkAvailable")) return true;
    return r == JNI_TRUE;
}

// As with the network check, a missing answer counts as true, here meaning a tablet.
bool SystemFunctionManager::isTabletAvailable() {
    if (!isReady()) { BRIDGE_LOGE("SystemFunctionManager::isTabletAvailable() failed!"); return true; }
    JNIEnv* env = VY_JNI_Helper::getInstance()->getJNIEnv();
    if (!env || !m_isTabletAvailable) return true;
    jboolean r = env->CallBooleanMethod(vySFJava, m_isTabletAvailable);
    if (clearException(env, "isTabletAvailable")) return true;
    return r == JNI_TRUE;
}

// A scale of 0 marks a missing answer, whether the bridge is not ready, the id is null or Java
// threw.
float SystemFunctionManager::densityScale() {
    if (!isReady()) { BRIDGE_LOGE("SystemFunctionManager::densityScale() failed!"); return 0.f; }
    JNIEnv* env = VY_JNI_Helper::getInstance()->getJNIEnv();
    if (!env || !m_densityScale) return 0.f;
    jfloat r = env->CallFloatMethod(vySFJava, m_densityScale);
    if (clearException(env, "densityScale")) return 0.f;
    return r;
}

void SystemFunctionManager::rateUs() {
    if (!isReady()) { BRIDGE_LOGE("SystemFunctionManager::rateUs() failed!"); return; }
    callVoid(m_rateUs, "rateUs");
}

void SystemFunctionManager::doNewsBlast() {
    if (!isReady()) { BRIDGE_LOGE("SystemFunctionManager::doNewsBlast() failed!"); return; }
    // Traces a normal call, although it is logged at error priority.
    BRIDGE_LOGE("%s %s", kSourcePath, "doNewsBlast");
    callVoid(m_newsBlast, "doNewsBlast");
}

void SystemFunctionManager::endSession() {
    if (!isReady()) { BRIDGE_LOGE("SystemFunctionManager::%s() failed!", "endSession"); return; }
    BRIDGE_LOGE("%s %s", kSourcePath, "endSession");
    callVoid(m_endSession, "endSession");
}

// The host answers whether the photo is in the gallery (from Android 10 on
// it copies it into the media store here); without an answer it is not.
bool SystemFunctionManager::refreshDCIM(const std::string& path) {
    if (!isReady()) { BRIDGE_LOGE("SystemFunctionManager::%s() failed!", "refreshDCIM"); return false; }
    BRIDGE_LOGE("%s %s", kSourcePath, "refreshDCIM");
    JNIEnv* env = VY_JNI_Helper::getInstance()->getJNIEnv();
    if (!env || !m_refreshDCIM) return false;
    jstring jpath = newString(env, path.c_str());
    jboolean r = env->CallBooleanMethod(vySFJava, m_refreshDCIM, jpath);
    // Kept in a variable because r may be used only when no exception was raised.
    const bool failed = clearException(env, "refreshDCIM");
    if (jpath) env->DeleteLocalRef(jpath);
    return !failed && r == JNI_TRUE;
}

// --- the album read back ---

std::unique_ptr<PhotoLibrary> SystemFunctionManager::openAlbum(const std::string& folder) {
    // Only the folder and the name lookup are needed to open an album. Without m_albumPhoto or
    // m_deleteAlbumPhoto a media store album still lists its names, but reading or removing a
    // photo returns false.
    if (!isReady() || !m_albumFolder || !m_albumPhotos) {
        BRIDGE_LOGE("SystemFunctionManager::%s() failed!", "openAlbum");
        return nullptr;
    }
    // Up to Android 9 the album is the folder the photos were written in
    // (read as files here); the host drops a removed file's gallery row.
    const std::string files = albumFolder(folder);
    // albumFolder() is also empty when its call failed, and the album is then opened as media
    // store rows.
    if (!files.empty()) {
        // The callback runs after the file was unlinked. It copies folder, since the album
        // outlives this call, and looks the manager up when it runs, so it holds no pointer to an
        // instance that may have been destroyed.
        return std::make_unique<FolderPhotoLibrary>(files, [folder](const std::string& path) {
            const size_t slash = path.find_last_of('/');
            // The host knows rows by file name alone: for "/Pictures/Salon/17.jpg" the last slash
            // is at index 15, and substr(16) gives "17.jpg". The result is ignored because the
            // file is already gone.
            SystemFunctionManager::getInstance()->deleteAlbumRow(
                folder, slash == std::string::npos ? path : path.substr(slash + 1));
        });
    }
    // This album keeps a reference to the instance and calls it for names, bytes and removals, so
    // it must not be used after destroy().
    return std::make_unique<MediaStorePhotoLibrary>(*this, folder);
}

std::string SystemFunctionManager::albumFolder(const std::string& album) {
    JNIEnv* env = VY_JNI_Helper::getInstance()->getJNIEnv();
    if (!env || !vySFJava || !m_albumFolder) return "";
    jstring jalbum = newString(env, album.c_str());
    jstring result = static_cast<jstring>(env->CallObjectMethod(vySFJava, m_albumFolder, jalbum));
    const bool failed = clearException(env, "albumFolder");
    if (jalbum) env->DeleteLocalRef(jalbum);
    std::string path;
    // The result is read only when no exception was raised; otherwise path stays empty, which
    // openAlbum() takes to mean there is no folder.
    if (!failed && result) path = javaStringToUtf8(env, result);
    if (result) env->DeleteLocalRef(result);
    return path;
}

// Returns an empty list when the host cannot be asked, which looks the same to the caller as an
// album without photos.
std::vector<std::string> SystemFunctionManager::albumRows(const std::string& album) {
    std::vector<std::string> names;
    JNIEnv* env = VY_JNI_Helper::getInstance()->getJNIEnv();
    if (!env || !vySFJava || !m_albumPhotos) return names;
    jstring jalbum = newString(env, album.c_str());
    auto rows = static_cast<jobjectArray>(env->CallObjectMethod(vySFJava, m_albumPhotos, jalbum));
    const bool failed = clearException(env, "albumPhotos");
    if (jalbum) env->DeleteLocalRef(jalbum);
    if (!failed && rows) {
        const jsize n = env->GetArrayLength(rows);
        for (jsize i = 0; i < n; ++i) {
            auto name = static_cast<jstring>(env->GetObjectArrayElement(rows, i));
            // An exception part way ends the loop, and the names read up to then are still
            // returned.
            if (clearException(env, "albumPhotos")) break;
            if (!name) continue;
            names.push_back(javaStringToUtf8(env, name));
            // Freed in each round, because an album of 1000 photos would otherwise hold 1000 local
            // references at once.
            env->DeleteLocalRef(name);
        }
    }
    if (rows) env->DeleteLocalRef(rows);
    return names;
}

// Gets its environment from ThreadEnv instead of the helper, since thumbnail workers that Java
// does not know may call it.
bool SystemFunctionManager::albumRowBytes(const std::string& album, const std::string& name,
                                          std::vector<uint8_t>& bytes) {
    bytes.clear();
    // Has to live until the function returns: detaching the thread would end the local references
    // used below.
    ThreadEnv thread;
    JNIEnv* env = thread.get();
    if (!env || !vySFJava || !m_albumPhoto) return false;
    jstring jalbum = newString(env, album.c_str());
    jstring jname = newString(env, name.c_str());
    auto data = static_cast<jbyteArray>(env->CallObjectMethod(vySFJava, m_albumPhoto, jalbum, jname));
    bool ok = !clearException(env, "albumPhoto") && data;
    if (jalbum) env->DeleteLocalRef(jalbum);
    if (jname) env->DeleteLocalRef(jname);
    if (ok) {
        const jsize n = env->GetArrayLength(data);
        // The same limit as for photo files: 64 << 20 is 67108864 bytes, so an array of exactly
        // that length passes and one byte more is refused. An empty array counts as a failure too.
        ok = n > 0 && size_t(n) <= FolderPhotoLibrary::kMaxFileBytes;
        if (ok) {
            bytes.resize(size_t(n));
            // Copies the bytes out, so the vector does not depend on the Java array, which is
            // released below.
            env->GetByteArrayRegion(data, 0, n, reinterpret_cast<jbyte*>(bytes.data()));
            ok = !clearException(env, "albumPhoto");
        }
    }
    if (data) env->DeleteLocalRef(data);
    // Also drops what resize() made when the copy failed, so a false result always comes with an
    // empty vector.
    if (!ok) bytes.clear();
    return ok;
}

// Serves both kinds of album: it removes a media store photo outright, and for a folder album it
// drops the row of a file that was already unlinked. True only when the host confirms it.
bool SystemFunctionManager::deleteAlbumRow(const std::string& album, const std::string& name) {
    JNIEnv* env = VY_JNI_Helper::getInstance()->getJNIEnv();
    if (!env || !vySFJava || !m_deleteAlbumPhoto) return false;
    jstring jalbum = newString(env, album.c_str());
    jstring jname = newString(env, name.c_str());
    const jboolean r = env->CallBooleanMethod(vySFJava, m_deleteAlbumPhoto, jalbum, jname);
    const bool failed = clearException(env, "deleteAlbumPhoto");
    if (jalbum) env->DeleteLocalRef(jalbum);
    if (jname) env->DeleteLocalRef(jname);
    return !failed && r == JNI_TRUE;
}
