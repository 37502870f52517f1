// Java strings from and to UTF-8 by way of UTF-16, so that every character
// (also those outside the Basic Multilingual Plane, which JNI's "modified
// UTF-8" functions would mangle) crosses the bridge intact.
#pragma once
#include <jni.h>

#include <string>

// A new local reference, or null (with any exception cleared) on failure.
jstring newJavaString(JNIEnv* env, const char* utf8);
std::string javaStringToUtf8(JNIEnv* env, jstring text);
