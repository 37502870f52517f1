// Compile-time stand-in for one Android SDK class: signatures only, for
// the javac check of the Java host. Never packaged or run.
package android.media;
public class AudioManager {
    public static final int STREAM_MUSIC = 3;
    public static final int AUDIOFOCUS_GAIN = 1;
    public static final int AUDIOFOCUS_LOSS = -1;
    public static final int AUDIOFOCUS_LOSS_TRANSIENT = -2;
    public static final int AUDIOFOCUS_LOSS_TRANSIENT_CAN_DUCK = -3;
    public static final int AUDIOFOCUS_REQUEST_GRANTED = 1;
    public interface OnAudioFocusChangeListener {
        void onAudioFocusChange(int focusChange);
    }
    public int requestAudioFocus(AudioFocusRequest request) { throw new RuntimeException("stub"); }
    public int abandonAudioFocusRequest(AudioFocusRequest request) { throw new RuntimeException("stub"); }
    @Deprecated
    public int requestAudioFocus(OnAudioFocusChangeListener listener, int streamType, int durationHint) { throw new RuntimeException("stub"); }
    @Deprecated
    public int abandonAudioFocus(OnAudioFocusChangeListener listener) { throw new RuntimeException("stub"); }
}
