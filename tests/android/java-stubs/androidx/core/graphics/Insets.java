// Compile-time stand-in for one Android SDK class: signatures only, for
// the javac check of the Java host. Never packaged or run.
package androidx.core.graphics;
public final class Insets {
    public final int left = 0, top = 0, right = 0, bottom = 0;
}
