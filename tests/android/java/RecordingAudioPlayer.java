import java.util.ArrayList;
import java.util.List;

/**
 * Stands in for the Java host's AudioPlayer in the desktop JVM: the same
 * methods, called by the native audio backend, recorded instead of played.
 */
public class RecordingAudioPlayer {
    public final List<String> calls = new ArrayList<>();
    private boolean m_musicPlaying;

    private void record(String call) {
        calls.add(call);
    }

    public void preloadMusic(String name) { record("preloadMusic " + name); }
    public boolean playMusic(String name, boolean loop) {
        record("playMusic " + name + " " + loop);
        m_musicPlaying = true;
        return true;
    }
    public void stopMusic() { record("stopMusic"); m_musicPlaying = false; }
    public void pauseMusic() { record("pauseMusic"); m_musicPlaying = false; }
    public void resumeMusic() { record("resumeMusic"); m_musicPlaying = true; }
    public boolean isMusicPlaying() { return m_musicPlaying; }
    public void preloadEffect(String name) { record("preloadEffect " + name); }
    public boolean playEffect(int id, String name, boolean loop, float pitch, float pan, float gain) {
        record("playEffect " + id + " " + name);
        return true;
    }
    public void stopEffect(int id) { record("stopEffect " + id); }
    public void stopAllEffects() { record("stopAllEffects"); }
    public boolean isEffectPlaying(int id) { return false; }
    public void unloadEffect(String name) { record("unloadEffect " + name); }

    public boolean any(String prefix) {
        for (String c : calls) if (c.startsWith(prefix)) return true;
        return false;
    }
}
