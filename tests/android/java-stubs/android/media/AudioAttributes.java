// Stand-in for one Android SDK class with just enough behaviour, recorded
// in a shared log, for the JVM run of the Java host's audio player (and
// signatures for the javac check). Never packaged.
package android.media;
public final class AudioAttributes {
    public static final int USAGE_GAME = 14;
    public static final int CONTENT_TYPE_SONIFICATION = 4;
    public static final int CONTENT_TYPE_MUSIC = 2;
    public static class Builder {
        public Builder setUsage(int usage) { return this; }
        public Builder setContentType(int contentType) { return this; }
        public AudioAttributes build() { return new AudioAttributes(); }
    }
}
