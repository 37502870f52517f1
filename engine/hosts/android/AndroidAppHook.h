// The start-up hook the Android glue calls once, on the first surface, after
// it made the render view and before it launches the application. The game
// defines it (it creates the application object); the engine only calls it.
#pragma once
#include <jni.h>

extern "C" void eng_android_app_init(JNIEnv* env, jobject thiz);
