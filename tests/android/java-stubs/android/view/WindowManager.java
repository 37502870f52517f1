// Compile-time stand-in for one Android SDK class: signatures only, for
// the javac check of the Java host. Never packaged or run.
package android.view;
public interface WindowManager {
    class LayoutParams {
        public static final int FLAG_FULLSCREEN = 0x400;
        public static final int FLAG_KEEP_SCREEN_ON = 0x80;
        public static final int LAYOUT_IN_DISPLAY_CUTOUT_MODE_SHORT_EDGES = 1;
        public int layoutInDisplayCutoutMode;
    }
}
