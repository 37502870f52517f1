// Compile-time stand-in for one Android SDK class: signatures only, for
// the javac check of the Java host. Never packaged or run.
package android.media;
public class SoundPool {
    public interface OnLoadCompleteListener {
        void onLoadComplete(SoundPool soundPool, int sampleId, int status);
    }
    public static class Builder {
        public Builder setMaxStreams(int maxStreams) { throw new RuntimeException("stub"); }
        public Builder setAudioAttributes(AudioAttributes attributes) { throw new RuntimeException("stub"); }
        public SoundPool build() { throw new RuntimeException("stub"); }
    }
    public int load(String path, int priority) { throw new RuntimeException("stub"); }
    public int load(android.content.res.AssetFileDescriptor afd, int priority) { throw new RuntimeException("stub"); }
    public final boolean unload(int soundID) { throw new RuntimeException("stub"); }
    public final int play(int soundID, float leftVolume, float rightVolume, int priority, int loop, float rate) { throw new RuntimeException("stub"); }
    public final void stop(int streamID) { throw new RuntimeException("stub"); }
    public final void release() { throw new RuntimeException("stub"); }
    public void setOnLoadCompleteListener(OnLoadCompleteListener listener) { throw new RuntimeException("stub"); }
}
