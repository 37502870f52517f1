/** Native methods of the test library that drive the bridge's facade. */
public final class BridgeTestHooks {
    private BridgeTestHooks() {}

    public static native String drainLog();
    /** The bridge's init with any host object; true when the bridge is ready afterwards. */
    public static native boolean initWith(Object host);
    public static native void showMoreGame();
    public static native void popAlert(String message);
    public static native void sendEmail(String subject, String body);
    public static native void go2Market(String pkg);
    public static native void emailAsset(String a, String b, String c);
    public static native void emailFile(String a, String b, String c);
    public static native void rating();
    public static native void rateUs();
    public static native void contactUs();
    public static native void endAnalytics();
    public static native void newsBlast();
    public static native void refresh(String path);
    public static native boolean checkNetwork();
    public static native boolean isTablet();
    public static native float density();
    public static native String sdCardPath();
    /** Saves to the photo album as the game does; returns whether it is in the album ("true" or "false"); fixedClock < 0 uses the real clock. */
    public static native String saveToAlbum(int width, int height, String folder, long fixedClock);
    public static native String readAlbum(String folder);
    public static native boolean deleteFromAlbum(String folder, String name);
}
