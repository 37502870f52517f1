// Stand-in for one Android SDK class with just enough behaviour, recorded
// in a shared log, for the JVM run of the Java host's audio player (and
// signatures for the javac check). Never packaged.
package android.media;
public class SoundPool {
    public interface OnLoadCompleteListener {
        void onLoadComplete(SoundPool soundPool, int sampleId, int status);
    }
    public static class Builder {
        public Builder setMaxStreams(int maxStreams) { return this; }
        public Builder setAudioAttributes(AudioAttributes attributes) { return this; }
        public SoundPool build() { return new SoundPool(); }
    }
    public int load(String path, int priority) { return 0; }
    public int load(android.content.res.AssetFileDescriptor afd, int priority) { return 0; }
    public final boolean unload(int soundID) { return true; }
    public final int play(int soundID, float leftVolume, float rightVolume, int priority, int loop, float rate) { return 0; }
    public final void stop(int streamID) {}
    public final void release() {}
    public void setOnLoadCompleteListener(OnLoadCompleteListener listener) {}
}
