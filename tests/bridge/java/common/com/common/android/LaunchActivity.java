package com.common.android;

/** Test stand-in for the host activity: only its two native methods. */
public class LaunchActivity {
    public native void nativeInit();
    public native void nativeFinalize();
}
