// The virtual machine recorded by the Android glue.
#include "engine/platform/android/AndroidJni.h"

#include "engine/core/Log.h"

namespace eng {
namespace android_host {

namespace {
// Holds one process-wide machine pointer, set through setJavaVM, from which currentEnv looks up
// the environment of whichever thread calls it.
JavaVM* s_pVM = nullptr;
}

void setJavaVM(JavaVM* vm) { s_pVM = vm; }

JNIEnv* currentEnv() {
    if (!s_pVM) return nullptr;
    JNIEnv* env = nullptr;
    if (s_pVM->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return nullptr;
    return env;
}

bool clearJavaException(JNIEnv* env, const char* what) {
    if (!env || !env->ExceptionCheck()) return false;
    // Describing must come before clearing, since it prints the exception that is still pending.
    env->ExceptionDescribe();
    env->ExceptionClear();
    eng::log("java exception in %s", what);
    return true;
}

}  // namespace android_host
}  // namespace eng
