// Creates the game's single application object for the Android glue. The
// object is never freed: the engine finds it as the process-wide application
// for the rest of the process.
#include "AppMain.h"

#include "AndroidLog.h"
#include "shell/AppDelegate.h"

extern "C" JNIEXPORT void eng_android_app_init(JNIEnv* env, jobject thiz) {
    androidLogPrint(kAndroidLogDebug, "main", "%s", "native start-up: creating the application");
    new AppDelegate();
}
