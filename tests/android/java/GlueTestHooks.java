/** Test-only native methods: a headless EGL context standing in for the surface, and looks into the engine. */
public final class GlueTestHooks {
    private GlueTestHooks() {}

    /** Makes a GLES 2 context with a pbuffer of the size current. */
    public static native boolean createContext(int width, int height);
    /** A new context becomes current and the old one is destroyed, as when Android drops it. */
    public static native boolean loseContext();
    public static native void destroyContext();
    /** Event lines ("kind detail") since the last call. */
    public static native String drainEvents();
    /** RGBA of the surface at x, y (top-left origin). */
    public static native int pixel(int x, int y);
    /** Records (on) or stops recording (off) every finger the engine's dispatcher delivers. */
    public static native void watchTouches(boolean on);
    /** The recorded fingers, "began 3,moved 3,...". */
    public static native String touches();
    /** A canvas of the running scene, painted pink with a blue band along its top; false when none could be made. */
    public static native boolean paintCanvas(int width, int height);
    /** RGBA of that canvas's pixel at x, y (row 0 at the top), read back from the GPU. */
    public static native int canvasPixel(int x, int y);
    /** The view's safe-area insets: left, top, right, bottom. */
    public static native float[] safeArea();
    /** How many lost contexts the engine has rebuilt. */
    public static native int contextGeneration();
    /** Centre of the named node of the running scene in surface pixels (top-left origin), or null. */
    public static native float[] nodeCentre(String name);
}
