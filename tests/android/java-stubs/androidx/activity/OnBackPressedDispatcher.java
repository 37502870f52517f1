// Compile-time stand-in for one Android SDK class: signatures only, for
// the javac check of the Java host. Never packaged or run.
package androidx.activity;
public final class OnBackPressedDispatcher {
    public void addCallback(Object owner, OnBackPressedCallback callback) { throw new RuntimeException("stub"); }
}
