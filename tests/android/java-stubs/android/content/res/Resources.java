// Compile-time stand-in for one Android SDK class: signatures only, for
// the javac check of the Java host. Never packaged or run.
package android.content.res;
public class Resources {
    public Configuration getConfiguration() { throw new RuntimeException("stub"); }
    public android.util.DisplayMetrics getDisplayMetrics() { throw new RuntimeException("stub"); }
}
