// Compile-time stand-in for one Android SDK class: signatures only, for
// the javac check of the Java host. Never packaged or run.
package android.media;
public class MediaPlayer {
    public void setDataSource(String path) throws java.io.IOException { throw new RuntimeException("stub"); }
    public void setDataSource(java.io.FileDescriptor fd, long offset, long length) throws java.io.IOException { throw new RuntimeException("stub"); }
    public void prepare() throws java.io.IOException { throw new RuntimeException("stub"); }
    public void prepareAsync() { throw new RuntimeException("stub"); }
    public interface OnPreparedListener { void onPrepared(MediaPlayer mp); }
    public interface OnErrorListener { boolean onError(MediaPlayer mp, int what, int extra); }
    public void setOnPreparedListener(OnPreparedListener listener) { throw new RuntimeException("stub"); }
    public void setOnErrorListener(OnErrorListener listener) { throw new RuntimeException("stub"); }
    public void setVolume(float left, float right) { throw new RuntimeException("stub"); }
    public void setLooping(boolean looping) { throw new RuntimeException("stub"); }
    public void start() { throw new RuntimeException("stub"); }
    public void pause() { throw new RuntimeException("stub"); }
    public void seekTo(int msec) { throw new RuntimeException("stub"); }
    public boolean isPlaying() { throw new RuntimeException("stub"); }
    public void release() { throw new RuntimeException("stub"); }
}
