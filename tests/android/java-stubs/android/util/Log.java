// Compile-time stand-in for one Android SDK class: signatures only, for
// the javac check of the Java host. Never packaged or run.
package android.util;
public final class Log {
    public static int e(String tag, String msg) { throw new RuntimeException("stub"); }
    public static int i(String tag, String msg) { throw new RuntimeException("stub"); }
}
