// Compile-time stand-in for one Android SDK class: signatures only, for
// the javac check of the Java host. Never packaged or run.
package android.content.res;
public class AssetFileDescriptor implements java.io.Closeable {
    public java.io.FileDescriptor getFileDescriptor() { throw new RuntimeException("stub"); }
    public long getStartOffset() { throw new RuntimeException("stub"); }
    public long getLength() { throw new RuntimeException("stub"); }
    public void close() throws java.io.IOException { throw new RuntimeException("stub"); }
}
