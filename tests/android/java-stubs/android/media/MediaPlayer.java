// Stand-in for one Android SDK class with just enough behaviour, recorded
// in a shared log, for the JVM run of the Java host's audio player (and
// signatures for the javac check). Never packaged.
package android.media;
/** Prepares only when the test says so (prepared()), as a real one does later on its own thread. */
public class MediaPlayer {
    public interface OnPreparedListener { void onPrepared(MediaPlayer mp); }
    public interface OnErrorListener { boolean onError(MediaPlayer mp, int what, int extra); }
    /** The last player made, for the test to finish its preparation. */
    public static MediaPlayer last;
    private OnPreparedListener m_prepared;
    private boolean m_ready, m_playing;
    public MediaPlayer() { last = this; }
    private void check(String call) {
        if (!m_ready) throw new IllegalStateException(call + " before the player is prepared");
    }
    public void setDataSource(String path) throws java.io.IOException { AudioLog.add("setDataSource " + path); }
    public void setDataSource(java.io.FileDescriptor fd, long offset, long length) throws java.io.IOException { AudioLog.add("setDataSource fd"); }
    public void prepare() throws java.io.IOException { AudioLog.add("prepare (blocking)"); m_ready = true; }
    public void prepareAsync() { AudioLog.add("prepareAsync"); }
    /** The test's stand-in for the player's thread finishing the preparation. */
    public void prepared() { m_ready = true; if (m_prepared != null) m_prepared.onPrepared(this); }
    public void setOnPreparedListener(OnPreparedListener listener) { m_prepared = listener; }
    public void setOnErrorListener(OnErrorListener listener) {}
    public void setLooping(boolean looping) { check("setLooping"); }
    public void setVolume(float left, float right) { check("setVolume"); AudioLog.add("volume " + left); }
    public void start() { check("start"); m_playing = true; AudioLog.add("start"); }
    public void pause() { check("pause"); m_playing = false; AudioLog.add("pause"); }
    public void seekTo(int msec) { check("seekTo"); AudioLog.add("seekTo " + msec); }
    public boolean isPlaying() { return m_playing; }
    public void release() { AudioLog.add("release"); }
}
