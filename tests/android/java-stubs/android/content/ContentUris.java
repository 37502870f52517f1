// Stand-in for one Android SDK class with just enough behaviour for the
// JVM run of the Java host's media-store code (and signatures for the javac
// check). Never packaged.
package android.content;
public class ContentUris {
    public static android.net.Uri withAppendedId(android.net.Uri contentUri, long id) {
        return android.net.Uri.parse(contentUri + "/" + id);
    }
}
