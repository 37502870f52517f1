package com.common.android;

/**
 * The native side of the Android host: one call per lifecycle step, touch
 * event and key press. Every method but nativeSetContext runs on the GL
 * thread.
 */
public final class NativeGlue {
    private NativeGlue() {}

    /** Android's key code of back, as nativeKeyDown takes it. */
    public static final int KEYCODE_BACK = 4;

    /** Where content and the writable files live, and the audio player the engine plays through. */
    public static native void nativeSetContext(Object activity, Object assetManager, String filesDir, Object audio);
    /** A context is current; every call after the first means the previous one was lost. */
    public static native void nativeSurfaceCreated(int width, int height);
    public static native void nativeSurfaceChanged(int width, int height);
    /** The window's insets in surface pixels: the display cutout and the system bars. */
    public static native void nativeSafeArea(int left, int top, int right, int bottom);
    /** The device's languages, best first: BCP 47 tags separated by commas. */
    public static native void nativeLanguages(String tags);
    /** One frame; false once the application has ended. */
    public static native boolean nativeDrawFrame();
    /** Seconds until the next frame is worth drawing: 0 now, negative only after an event. */
    public static native double nativeSecondsToNextFrame();
    public static native void nativePause();
    public static native void nativeResume();
    /** One motion event: its masked action, the action's pointer index and every pointer. */
    public static native void nativeTouches(int action, int actionIndex, int[] ids, float[] xs, float[] ys);
    /** One key press (Android key code). */
    public static native void nativeKeyDown(int keyCode);
    public static native void nativeQuit();
}
