// Compile-time stand-in for one Android SDK class: signatures only, for
// the javac check of the Java host. Never packaged or run.
package android.view;
public abstract class Window {
    public static final int FEATURE_NO_TITLE = 1;
    public void setFlags(int flags, int mask) { throw new RuntimeException("stub"); }
    public void addFlags(int flags) { throw new RuntimeException("stub"); }
    public final WindowManager.LayoutParams getAttributes() { throw new RuntimeException("stub"); }
    public void setAttributes(WindowManager.LayoutParams a) { throw new RuntimeException("stub"); }
}
