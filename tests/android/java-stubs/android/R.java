// Compile-time stand-in for one Android SDK class: signatures only, for
// the javac check of the Java host. Never packaged or run.
package android;
public final class R {
    public static final class string {
        public static final int ok = 0x0104000a;
    }
}
