// Compile-time stand-in for one Android SDK class: signatures only, for
// the javac check of the Java host. Never packaged or run.
package androidx.core.view;
public final class WindowCompat {
    public static void setDecorFitsSystemWindows(android.view.Window window, boolean fits) { throw new RuntimeException("stub"); }
    public static WindowInsetsControllerCompat getInsetsController(android.view.Window window, android.view.View view) { throw new RuntimeException("stub"); }
}
