// Compile-time stand-in for one Android SDK class: signatures only, for
// the javac check of the Java host. Never packaged or run.
package android.media;
public class MediaMetadataRetriever {
    public static final int METADATA_KEY_DURATION = 9;
    public void setDataSource(String path) { throw new RuntimeException("stub"); }
    public void setDataSource(java.io.FileDescriptor fd, long offset, long length) { throw new RuntimeException("stub"); }
    public String extractMetadata(int keyCode) { throw new RuntimeException("stub"); }
    public void release() throws java.io.IOException { throw new RuntimeException("stub"); }
}
