// Compile-time stand-in for one Android SDK class: signatures only, for
// the javac check of the Java host. Never packaged or run.
package android.content;
public class ContentUris {
    public static android.net.Uri withAppendedId(android.net.Uri contentUri, long id) { throw new RuntimeException("stub"); }
}
