// Records the Java virtual machine and hands out the JNI environment of the
// calling thread; makes and deletes global references.
#pragma once
#include <jni.h>

class VY_JNI_Helper {
public:
    static VY_JNI_Helper* getInstance();
    static JavaVM* vyJavaVM;

    virtual ~VY_JNI_Helper();
    // Asks the environment for its virtual machine and keeps it.
    virtual void init(JNIEnv* env);
    // Deletes the instance; the virtual machine is forgotten.
    virtual void finalize();

    // Attaches the calling thread if needed; null when that fails or no
    // virtual machine was recorded.
    JNIEnv* getJNIEnv();
    jobject makeGlobalRef(jobject object);
    jobject makeGlobalRef(JNIEnv* env, jobject object);
    void deleteGlobalRef(jobject object);
    void deleteGlobalRef(JNIEnv* env, jobject object);

private:
    VY_JNI_Helper() = default;
};
