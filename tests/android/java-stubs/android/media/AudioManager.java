// Stand-in for one Android SDK class with just enough behaviour, recorded
// in a shared log, for the JVM run of the Java host's audio player (and
// signatures for the javac check). Never packaged.
package android.media;
public class AudioManager {
    public static final int STREAM_MUSIC = 3;
    public static final int AUDIOFOCUS_GAIN = 1;
    public static final int AUDIOFOCUS_LOSS = -1;
    public static final int AUDIOFOCUS_LOSS_TRANSIENT = -2;
    public static final int AUDIOFOCUS_LOSS_TRANSIENT_CAN_DUCK = -3;
    public static final int AUDIOFOCUS_REQUEST_FAILED = 0;
    public static final int AUDIOFOCUS_REQUEST_GRANTED = 1;
    public interface OnAudioFocusChangeListener {
        void onAudioFocusChange(int focusChange);
    }
    /** What the next request answers, and who holds the focus (the last listener granted it). */
    public int answer = AUDIOFOCUS_REQUEST_GRANTED;
    public OnAudioFocusChangeListener holder;
    public int requestAudioFocus(AudioFocusRequest request) { throw new RuntimeException("stub"); }
    public int abandonAudioFocusRequest(AudioFocusRequest request) { throw new RuntimeException("stub"); }
    @Deprecated
    public int requestAudioFocus(OnAudioFocusChangeListener listener, int streamType, int durationHint) {
        AudioLog.add("requestAudioFocus");
        if (answer == AUDIOFOCUS_REQUEST_GRANTED) holder = listener;
        return answer;
    }
    @Deprecated
    public int abandonAudioFocus(OnAudioFocusChangeListener listener) {
        AudioLog.add("abandonAudioFocus");
        if (holder == listener) holder = null;
        return AUDIOFOCUS_REQUEST_GRANTED;
    }
}
