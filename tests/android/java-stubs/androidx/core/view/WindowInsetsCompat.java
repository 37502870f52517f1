// Compile-time stand-in for one Android SDK class: signatures only, for
// the javac check of the Java host. Never packaged or run.
package androidx.core.view;
public class WindowInsetsCompat {
    public static final class Type {
        public static int systemBars() { throw new RuntimeException("stub"); }
        public static int displayCutout() { throw new RuntimeException("stub"); }
    }
    public androidx.core.graphics.Insets getInsets(int typeMask) { throw new RuntimeException("stub"); }
}
