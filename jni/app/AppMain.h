// The native start-up hook that the engine's Android glue calls once, on the
// first initialisation of its renderer, after it has made the render view
// and before it starts the application.
#pragma once
#include <jni.h>

extern "C" void eng_android_app_init(JNIEnv* env, jobject thiz);
