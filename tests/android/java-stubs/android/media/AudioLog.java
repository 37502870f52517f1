// Stand-in for one Android SDK class with just enough behaviour, recorded
// in a shared log, for the JVM run of the Java host's audio player (and
// signatures for the javac check). Never packaged.
package android.media;
/** What the audio stand-ins were asked, one line per call. Not an SDK class. */
public final class AudioLog {
    public static final java.util.List<String> calls = new java.util.ArrayList<>();
    public static void add(String call) { calls.add(call); }
}
