// Compile-time stand-in for one Android SDK class: signatures only, for
// the javac check of the Java host. Never packaged or run.
package android.content.res;
public final class Configuration {
    public static final int SCREENLAYOUT_SIZE_MASK = 0x0f;
    public static final int SCREENLAYOUT_SIZE_LARGE = 0x03;
    public int screenLayout;
    public android.os.LocaleList getLocales() { throw new RuntimeException("stub"); }
}
