// Compile-time stand-in for one Android SDK class: signatures only, for
// the javac check of the Java host. Never packaged or run.
package android.view;
public class KeyEvent {
    public static final int KEYCODE_BACK = 4;
    public final int getRepeatCount() { throw new RuntimeException("stub"); }
}
