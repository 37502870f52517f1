// Compile-time stand-in for one Android SDK class: signatures only, for
// the javac check of the Java host. Never packaged or run.
package android.view;
public final class MotionEvent {
    public final int getActionMasked() { throw new RuntimeException("stub"); }
    public final int getActionIndex() { throw new RuntimeException("stub"); }
    public final int getPointerCount() { throw new RuntimeException("stub"); }
    public final int getPointerId(int pointerIndex) { throw new RuntimeException("stub"); }
    public final float getX(int pointerIndex) { throw new RuntimeException("stub"); }
    public final float getY(int pointerIndex) { throw new RuntimeException("stub"); }
}
