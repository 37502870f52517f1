// The recorded Java virtual machine, per-thread JNI environments and global references.
#include "VY_JNI_Helper.h"

#include "AndroidLog.h"

// Keeps one JavaVM pointer for the whole process and derives a thread's JNIEnv from it on demand.
// init records the pointer and getJNIEnv reads it; the reference methods that take no environment
// go through getJNIEnv, so before a successful init they create or delete nothing.
JavaVM* VY_JNI_Helper::vyJavaVM = nullptr;

namespace {
VY_JNI_Helper* s_pHelper = nullptr;
}

VY_JNI_Helper* VY_JNI_Helper::getInstance() {
    if (!s_pHelper) s_pHelper = new VY_JNI_Helper();
    return s_pHelper;
}

VY_JNI_Helper::~VY_JNI_Helper() { vyJavaVM = nullptr; }

void VY_JNI_Helper::init(JNIEnv* env) {
    if (!env || env->GetJavaVM(&vyJavaVM) != JNI_OK) {
        vyJavaVM = nullptr;
        BRIDGE_LOGE("get JavaVM Failed!");
    }
}

// s_pHelper is cleared before the delete so the next getInstance builds a new object. That object
// needs init again, because the destructor resets the static pointer.
void VY_JNI_Helper::finalize() {
    if (s_pHelper == this) s_pHelper = nullptr;
    delete this;
}

JNIEnv* VY_JNI_Helper::getJNIEnv() {
    if (!vyJavaVM) return nullptr;
    JNIEnv* env = nullptr;
    if (vyJavaVM->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK) return env;
    JavaVMAttachArgs args;
    args.version = JNI_VERSION_1_6;
    args.name = const_cast<char*>("NativeThread");
    args.group = nullptr;
#ifdef __ANDROID__
    if (vyJavaVM->AttachCurrentThread(&env, &args) != JNI_OK) return nullptr;
#else
    if (vyJavaVM->AttachCurrentThread(reinterpret_cast<void**>(&env), &args) != JNI_OK) return nullptr;
#endif
    return env;
}

jobject VY_JNI_Helper::makeGlobalRef(jobject object) { return makeGlobalRef(getJNIEnv(), object); }

jobject VY_JNI_Helper::makeGlobalRef(JNIEnv* env, jobject object) {
    if (!env || !object) return nullptr;
    jobject global = env->NewGlobalRef(object);
    // The caller's local reference is used up here, even when NewGlobalRef gave null, so object
    // must not be used after the call.
    env->DeleteLocalRef(object);
    return global;
}

void VY_JNI_Helper::deleteGlobalRef(jobject object) { deleteGlobalRef(getJNIEnv(), object); }

void VY_JNI_Helper::deleteGlobalRef(JNIEnv* env, jobject object) {
    if (env && object) env->DeleteGlobalRef(object);
}
