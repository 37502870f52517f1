// Stand-in for one Android SDK class with just enough behaviour for the
// JVM run of the Java host's media-store code (and signatures for the javac
// check). Never packaged.
package android.util;
public final class Log {
    public static int e(String tag, String msg) { System.err.println("E/" + tag + ": " + msg); return 0; }
    public static int i(String tag, String msg) { System.err.println("I/" + tag + ": " + msg); return 0; }
}
