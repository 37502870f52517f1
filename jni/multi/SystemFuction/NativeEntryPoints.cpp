// The native methods that the Java host calls: the activity hands over the
// Java virtual machine, the bridge object hands over itself.
#include <jni.h>

#include "AndroidLog.h"
#include "SystemFunctionManager.h"
#include "VY_JNI_Helper.h"

extern "C" {

JNIEXPORT void JNICALL Java_com_common_android_LaunchActivity_nativeInit(JNIEnv* env, jobject thiz) {
    BRIDGE_LOGE("%s", "void Java_com_common_android_LaunchActivity_nativeInit(JNIEnv*, jobject)");
    VY_JNI_Helper::getInstance()->init(env);
}

JNIEXPORT void JNICALL Java_com_common_android_LaunchActivity_nativeFinalize(JNIEnv* env, jobject thiz) {
    VY_JNI_Helper::getInstance()->finalize();
}

JNIEXPORT void JNICALL Java_com_common_android_jni_VYSystemFunction_nativeInit(JNIEnv* env, jobject thiz) {
    BRIDGE_LOGE("%s", "Java_com_common_android_jni_VYSystemFunction_nativeInit");
    SystemFunctionManager::getInstance()->init(env, thiz);
}

JNIEXPORT void JNICALL Java_com_common_android_jni_VYSystemFunction_nativeDestroy(JNIEnv* env, jobject thiz) {
    SystemFunctionManager::destroy(env);
}

}  // extern "C"
