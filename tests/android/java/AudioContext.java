import android.content.Context;
import android.content.Intent;
import android.content.res.AssetManager;
import android.content.res.Resources;
import android.media.AudioManager;

import java.io.File;

/** A context that only hands out an audio manager: what the audio player asks of it for absolute paths. */
public final class AudioContext extends Context {
    private final AudioManager m_audio;

    public AudioContext(AudioManager audio) {
        m_audio = audio;
    }

    @Override public Object getSystemService(String name) { return AUDIO_SERVICE.equals(name) ? m_audio : null; }
    @Override public AssetManager getAssets() { return null; }
    @Override public Resources getResources() { return null; }
    @Override public File getFilesDir() { return null; }
    @Override public File getCacheDir() { return null; }
    @Override public android.content.ContentResolver getContentResolver() { return null; }
    @Override public String getPackageName() { return "test"; }
    @Override public int checkSelfPermission(String permission) { return 0; }
    @Override public void startActivity(Intent intent) {}
}
