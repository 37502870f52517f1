// The native methods of com.common.android.NativeGlue: the Java host's
// renderer and activity call these, and each goes to the Android host.
#include <jni.h>

#include <vector>

#include "engine/hosts/android/AndroidHost.h"
#include "engine/platform/android/JniStrings.h"

using eng::android_host::AndroidHost;

extern "C" {

// Carries calls from the Java side to the single Android host, converting JNI strings, numbers and
// arrays to plain C++ values on the way. The functions keep no state of their own. Java finds them
// by their exported names, so a renamed package, class or method on either side breaks the link
// unless both change. Touch input is the one call checked here before it is passed on.
JNIEXPORT void JNICALL Java_com_common_android_NativeGlue_nativeSetContext(JNIEnv* env, jclass, jobject activity,
                                                                         jobject assets, jstring filesDir,
                                                                         jobject audio) {
    // The object arguments are local references that end with this call; keeping one longer takes
    // a global reference.
    AndroidHost::getInstance()->setContext(env, activity, assets, javaStringToUtf8(env, filesDir), audio);
}

JNIEXPORT void JNICALL Java_com_common_android_NativeGlue_nativeSurfaceCreated(JNIEnv* env, jclass, jint width,
                                                                             jint height) {
    // A JNIEnv belongs to the thread it was given to, so the host must use this one on the calling
    // thread.
    AndroidHost::getInstance()->surfaceCreated(env, width, height);
}

JNIEXPORT void JNICALL Java_com_common_android_NativeGlue_nativeSurfaceChanged(JNIEnv*, jclass, jint width,
                                                                             jint height) {
    AndroidHost::getInstance()->surfaceChanged(width, height);
}

JNIEXPORT void JNICALL Java_com_common_android_NativeGlue_nativeSafeArea(JNIEnv*, jclass, jint left, jint top,
                                                                       jint right, jint bottom) {
    AndroidHost::getInstance()->safeAreaChanged(float(left), float(top), float(right), float(bottom));
}

JNIEXPORT void JNICALL Java_com_common_android_NativeGlue_nativeLanguages(JNIEnv* env, jclass, jstring tags) {
    AndroidHost::getInstance()->languagesChanged(javaStringToUtf8(env, tags));
}

JNIEXPORT jboolean JNICALL Java_com_common_android_NativeGlue_nativeDrawFrame(JNIEnv*, jclass) {
    return AndroidHost::getInstance()->drawFrame() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jdouble JNICALL Java_com_common_android_NativeGlue_nativeSecondsToNextFrame(JNIEnv*, jclass) {
    return AndroidHost::getInstance()->secondsToNextFrame();
}

JNIEXPORT void JNICALL Java_com_common_android_NativeGlue_nativePause(JNIEnv*, jclass) {
    AndroidHost::getInstance()->pause();
}

JNIEXPORT void JNICALL Java_com_common_android_NativeGlue_nativeResume(JNIEnv*, jclass) {
    AndroidHost::getInstance()->resume();
}

JNIEXPORT void JNICALL Java_com_common_android_NativeGlue_nativeTouches(JNIEnv* env, jclass, jint action,
                                                                      jint actionIndex, jintArray ids,
                                                                      jfloatArray xs, jfloatArray ys) {
    if (!ids || !xs || !ys) return;
    const jsize count = env->GetArrayLength(ids);
    // The ids' length is used for all three copies below, so arrays of another length are dropped;
    // a shorter one would raise a Java exception in the region copy.
    if (env->GetArrayLength(xs) != count || env->GetArrayLength(ys) != count) return;
    std::vector<jint> pointerIds(static_cast<size_t>(count));
    std::vector<jfloat> x(static_cast<size_t>(count)), y(static_cast<size_t>(count));
    // Region copies go into the vectors, so there are no array elements to release afterwards.
    env->GetIntArrayRegion(ids, 0, count, pointerIds.data());
    env->GetFloatArrayRegion(xs, 0, count, x.data());
    env->GetFloatArrayRegion(ys, 0, count, y.data());
    std::vector<int> plainIds(pointerIds.begin(), pointerIds.end());
    // Entry i of the three arrays describes one pointer. The pointers refer to local vectors and
    // are valid only during this call.
    AndroidHost::getInstance()->touches(action, actionIndex, plainIds.data(), x.data(), y.data(), count);
}

JNIEXPORT void JNICALL Java_com_common_android_NativeGlue_nativeKeyDown(JNIEnv*, jclass, jint keyCode) {
    // The key code goes on as Java sent it, without translation.
    AndroidHost::getInstance()->keyDown(keyCode);
}

JNIEXPORT void JNICALL Java_com_common_android_NativeGlue_nativeQuit(JNIEnv*, jclass) {
    AndroidHost::getInstance()->quit();
}

}  // extern "C"
