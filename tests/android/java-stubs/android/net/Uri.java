// Stand-in for one Android SDK class with just enough behaviour for the
// JVM run of the Java host's media-store code (and signatures for the javac
// check). Never packaged.
package android.net;
public abstract class Uri implements android.os.Parcelable {
    public static Uri parse(final String uriString) {
        return new Uri() {
            @Override public String toString() { return uriString; }
        };
    }
}
