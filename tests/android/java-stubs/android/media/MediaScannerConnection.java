// Compile-time stand-in for one Android SDK class: signatures only, for
// the javac check of the Java host. Never packaged or run.
package android.media;
public class MediaScannerConnection {
    public interface OnScanCompletedListener {
        void onScanCompleted(String path, android.net.Uri uri);
    }
    public static void scanFile(android.content.Context context, String[] paths, String[] mimeTypes,
                                OnScanCompletedListener callback) { throw new RuntimeException("stub"); }
}
