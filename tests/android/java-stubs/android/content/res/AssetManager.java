// Compile-time stand-in for one Android SDK class: signatures only, for
// the javac check of the Java host. Never packaged or run.
package android.content.res;
public final class AssetManager {
    public java.io.InputStream open(String fileName) throws java.io.IOException { throw new RuntimeException("stub"); }
    public AssetFileDescriptor openFd(String fileName) throws java.io.IOException { throw new RuntimeException("stub"); }
}
