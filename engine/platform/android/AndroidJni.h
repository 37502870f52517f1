// The Java virtual machine as the Android glue sees it: recorded from the
// first native call, and the calling thread's environment from it.
#pragma once
#include <jni.h>

namespace eng {
namespace android_host {

void setJavaVM(JavaVM* vm);
// The calling thread's environment (the GL thread is a Java thread, so it
// is always attached); null when no virtual machine is known or the thread
// is not attached.
JNIEnv* currentEnv();
// Logs and clears a pending Java exception; true when there was one.
bool clearJavaException(JNIEnv* env, const char* what);

}  // namespace android_host
}  // namespace eng
