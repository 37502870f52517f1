package com.common.android;

import android.content.Context;
import android.content.res.AssetFileDescriptor;
import android.media.AudioAttributes;
import android.media.AudioFocusRequest;
import android.media.AudioManager;
import android.media.MediaMetadataRetriever;
import android.media.MediaPlayer;
import android.media.SoundPool;
import android.os.Build;
import android.util.Log;

import java.io.IOException;
import java.util.HashMap;
import java.util.Map;

/**
 * The engine's audio on Android, called from the native audio backend on the
 * GL thread: one music track through a MediaPlayer, effects through a
 * SoundPool. Names are asset names inside the package, or absolute paths.
 * Content sounds are stored uncompressed in the package (aapt leaves .mp3
 * alone), so both players read them straight from the package file.
 *
 * The music holds the audio focus while it plays: it asks for it when the
 * music starts and gives it up when the music is paused or stopped. When
 * another app takes the focus (a call, a video) the music pauses and comes
 * back when the focus does; a short loss that allows ducking (a notification,
 * directions) only lowers it. The music player is prepared in the
 * background, so opening a track does not hold up the GL thread's frame.
 */
public class AudioPlayer {
    private static final String TAG = "audio";
    private static final int MAX_STREAMS = 8;

    private final Context m_context;
    private final SoundPool m_pool;
    private MediaPlayer m_music;
    private String m_musicName;
    private boolean m_musicPaused;
    /** The player has finished preparing; before that it can neither start nor seek. */
    private boolean m_musicPrepared;
    /** Play once prepared (asked to play while still preparing). */
    private boolean m_startWhenPrepared;
    private boolean m_loop;

    private static final float DUCKED_VOLUME = 0.2f;
    private final AudioManager m_audioManager;
    private AudioFocusRequest m_focusRequest;
    private boolean m_haveFocus;
    /** Paused because another app took the focus; resumed when it comes back. */
    private boolean m_pausedByFocus;
    private final AudioManager.OnAudioFocusChangeListener m_focusListener =
            new AudioManager.OnAudioFocusChangeListener() {
                @Override
                public void onAudioFocusChange(int change) {
                    focusChanged(change);
                }
            };

    /** Sample per name, and whether it has finished loading. */
    private final Map<String, Integer> m_samples = new HashMap<>();
    private final Map<Integer, Boolean> m_loaded = new HashMap<>();
    private final Map<String, Long> m_durations = new HashMap<>();
    /** Effect id (chosen by the engine) to the playing stream and when it ends. */
    private final Map<Integer, Integer> m_streams = new HashMap<>();
    private final Map<Integer, Long> m_endTimes = new HashMap<>();
    /** Effects asked for before their sample had loaded, by sample. */
    private final Map<Integer, Runnable> m_pending = new HashMap<>();

    public AudioPlayer(Context context) {
        m_context = context;
        m_audioManager = (AudioManager) context.getSystemService(Context.AUDIO_SERVICE);
        AudioAttributes attributes = new AudioAttributes.Builder()
                .setUsage(AudioAttributes.USAGE_GAME)
                .setContentType(AudioAttributes.CONTENT_TYPE_SONIFICATION)
                .build();
        m_pool = new SoundPool.Builder().setMaxStreams(MAX_STREAMS).setAudioAttributes(attributes).build();
        m_pool.setOnLoadCompleteListener(new SoundPool.OnLoadCompleteListener() {
            @Override
            public void onLoadComplete(SoundPool pool, int sample, int status) {
                synchronized (AudioPlayer.this) {
                    m_loaded.put(sample, status == 0);
                    Runnable play = m_pending.remove(sample);
                    if (play != null && status == 0) play.run();
                }
            }
        });
    }

    // --- the background track ---

    public synchronized void preloadMusic(String name) {
        if (name.equals(m_musicName) && m_music != null) return;
        openMusic(name);
    }

    public synchronized boolean playMusic(String name, boolean loop) {
        if (!name.equals(m_musicName) || m_music == null) {
            if (!openMusic(name)) return false;
        } else if (m_musicPrepared) {
            m_music.seekTo(0);
        }
        m_loop = loop;
        m_musicPaused = false;
        m_pausedByFocus = false;
        if (!requestFocus()) {
            // Another app holds the focus (a call): the track waits for it.
            m_pausedByFocus = true;
            return true;
        }
        startWhenReady();
        return true;
    }

    public synchronized void stopMusic() {
        if (m_music == null) return;
        m_startWhenPrepared = false;
        // Paused at the start instead of stopped: a stopped player would
        // have to be prepared again before the next play.
        if (m_musicPrepared) {
            if (m_music.isPlaying()) m_music.pause();
            m_music.seekTo(0);
        }
        m_musicPaused = false;
        m_pausedByFocus = false;
        abandonFocus();
    }

    public synchronized void pauseMusic() {
        if (m_music == null) return;
        if (m_musicPrepared && m_music.isPlaying()) {
            m_music.pause();
            m_musicPaused = true;
        } else if (m_startWhenPrepared || m_pausedByFocus) {
            m_startWhenPrepared = false;
            m_pausedByFocus = false;
            m_musicPaused = true;
        }
        abandonFocus();
    }

    public synchronized void resumeMusic() {
        if (m_music != null && m_musicPaused) {
            m_musicPaused = false;
            if (!requestFocus()) {
                m_pausedByFocus = true;
                return;
            }
            startWhenReady();
        }
    }

    public synchronized boolean isMusicPlaying() {
        if (m_music == null) return false;
        return m_startWhenPrepared || m_pausedByFocus || (m_musicPrepared && m_music.isPlaying());
    }

    private void startWhenReady() {
        if (m_musicPrepared) {
            m_music.setLooping(m_loop);
            m_music.setVolume(1f, 1f);
            m_music.start();
        } else {
            m_startWhenPrepared = true;
        }
    }

    private boolean openMusic(String name) {
        releaseMusic();
        final MediaPlayer player = new MediaPlayer();
        try {
            if (name.startsWith("/")) {
                player.setDataSource(name);
            } else {
                AssetFileDescriptor fd = m_context.getAssets().openFd(name);
                player.setDataSource(fd.getFileDescriptor(), fd.getStartOffset(), fd.getLength());
                fd.close();
            }
            player.setOnPreparedListener(new MediaPlayer.OnPreparedListener() {
                @Override
                public void onPrepared(MediaPlayer prepared) {
                    musicPrepared(prepared);
                }
            });
            player.setOnErrorListener(new MediaPlayer.OnErrorListener() {
                @Override
                public boolean onError(MediaPlayer failed, int what, int extra) {
                    Log.e(TAG, "music player error " + what + "/" + extra);
                    return false;
                }
            });
            // Prepared on the player's own thread; musicPrepared follows.
            player.prepareAsync();
        } catch (IOException | RuntimeException e) {
            Log.e(TAG, "cannot play music " + name + ": " + e);
            player.release();
            return false;
        }
        m_music = player;
        m_musicName = name;
        return true;
    }

    private synchronized void musicPrepared(MediaPlayer player) {
        if (player != m_music) return;  // replaced while it prepared
        m_musicPrepared = true;
        if (m_startWhenPrepared) {
            m_startWhenPrepared = false;
            startWhenReady();
        }
    }

    // --- the audio focus ---

    private boolean requestFocus() {
        if (m_haveFocus || m_audioManager == null) return true;
        int result;
        if (Build.VERSION.SDK_INT >= 26) {
            if (m_focusRequest == null) {
                AudioAttributes attributes = new AudioAttributes.Builder()
                        .setUsage(AudioAttributes.USAGE_GAME)
                        .setContentType(AudioAttributes.CONTENT_TYPE_MUSIC)
                        .build();
                m_focusRequest = new AudioFocusRequest.Builder(AudioManager.AUDIOFOCUS_GAIN)
                        .setAudioAttributes(attributes)
                        .setOnAudioFocusChangeListener(m_focusListener)
                        .build();
            }
            result = m_audioManager.requestAudioFocus(m_focusRequest);
        } else {
            result = requestFocusBefore26();
        }
        m_haveFocus = result == AudioManager.AUDIOFOCUS_REQUEST_GRANTED;
        return m_haveFocus;
    }

    @SuppressWarnings("deprecation")
    private int requestFocusBefore26() {
        return m_audioManager.requestAudioFocus(m_focusListener, AudioManager.STREAM_MUSIC, AudioManager.AUDIOFOCUS_GAIN);
    }

    private void abandonFocus() {
        if (!m_haveFocus || m_audioManager == null) return;
        m_haveFocus = false;
        if (Build.VERSION.SDK_INT >= 26) {
            m_audioManager.abandonAudioFocusRequest(m_focusRequest);
        } else {
            abandonFocusBefore26();
        }
    }

    @SuppressWarnings("deprecation")
    private void abandonFocusBefore26() {
        m_audioManager.abandonAudioFocus(m_focusListener);
    }

    private synchronized void focusChanged(int change) {
        switch (change) {
            case AudioManager.AUDIOFOCUS_GAIN:
                m_haveFocus = true;
                if (m_music == null) return;
                if (m_pausedByFocus) {
                    m_pausedByFocus = false;
                    startWhenReady();
                } else if (m_musicPrepared) {
                    m_music.setVolume(1f, 1f);
                }
                break;
            case AudioManager.AUDIOFOCUS_LOSS_TRANSIENT_CAN_DUCK:
                if (m_music != null && m_musicPrepared) m_music.setVolume(DUCKED_VOLUME, DUCKED_VOLUME);
                break;
            case AudioManager.AUDIOFOCUS_LOSS:
            case AudioManager.AUDIOFOCUS_LOSS_TRANSIENT:
                // The focus listener stays registered, so the gain that
                // follows brings the music back.
                if (m_music == null) return;
                if (m_musicPrepared && m_music.isPlaying()) {
                    m_music.pause();
                    m_pausedByFocus = true;
                } else if (m_startWhenPrepared) {
                    m_startWhenPrepared = false;
                    m_pausedByFocus = true;
                }
                break;
            default:
                break;
        }
    }

    private void releaseMusic() {
        if (m_music != null) m_music.release();
        m_music = null;
        m_musicName = null;
        m_musicPaused = false;
        m_musicPrepared = false;
        m_startWhenPrepared = false;
        m_pausedByFocus = false;
    }

    // --- effects ---

    public synchronized void preloadEffect(String name) {
        sample(name);
    }

    public synchronized boolean playEffect(final int id, final String name, final boolean loop, final float pitch,
                                           final float pan, final float gain) {
        final int sample = sample(name);
        if (sample == 0) return false;
        Runnable play = new Runnable() {
            @Override
            public void run() {
                float left = gain * Math.min(1f, 1f - pan);
                float right = gain * Math.min(1f, 1f + pan);
                float rate = Math.max(0.5f, Math.min(2f, pitch));
                int stream = m_pool.play(sample, left, right, 1, loop ? -1 : 0, rate);
                if (stream == 0) return;
                m_streams.put(id, stream);
                Long length = m_durations.get(name);
                m_endTimes.put(id, loop || length == null ? Long.MAX_VALUE : now() + (long) (length / rate));
            }
        };
        Boolean loaded = m_loaded.get(sample);
        if (loaded == null) {
            // Still loading: played as soon as the sample is ready.
            m_pending.put(sample, play);
            m_endTimes.put(id, Long.MAX_VALUE);
            return true;
        }
        if (!loaded) return false;
        play.run();
        return m_streams.containsKey(id);
    }

    public synchronized void stopEffect(int id) {
        Integer stream = m_streams.remove(id);
        m_endTimes.remove(id);
        if (stream != null) m_pool.stop(stream);
    }

    public synchronized void stopAllEffects() {
        for (Integer stream : m_streams.values()) m_pool.stop(stream);
        m_streams.clear();
        m_endTimes.clear();
        m_pending.clear();
    }

    public synchronized boolean isEffectPlaying(int id) {
        Long end = m_endTimes.get(id);
        return end != null && now() < end;
    }

    public synchronized void unloadEffect(String name) {
        Integer sample = m_samples.remove(name);
        if (sample == null) return;
        m_pool.unload(sample);
        m_loaded.remove(sample);
        m_pending.remove(sample);
    }

    /** Frees both players; called when the activity is destroyed. */
    public synchronized void release() {
        releaseMusic();
        abandonFocus();
        m_pool.release();
    }

    private int sample(String name) {
        Integer known = m_samples.get(name);
        if (known != null) return known;
        int sample = 0;
        try {
            if (name.startsWith("/")) {
                sample = m_pool.load(name, 1);
                m_durations.put(name, duration(name, null));
            } else {
                AssetFileDescriptor fd = m_context.getAssets().openFd(name);
                sample = m_pool.load(fd, 1);
                m_durations.put(name, duration(name, fd));
                fd.close();
            }
        } catch (IOException | RuntimeException e) {
            Log.e(TAG, "cannot load effect " + name + ": " + e);
            return 0;
        }
        if (sample != 0) m_samples.put(name, sample);
        return sample;
    }

    /** Length in milliseconds, or null when the file does not say. */
    private static Long duration(String path, AssetFileDescriptor fd) {
        MediaMetadataRetriever retriever = new MediaMetadataRetriever();
        try {
            if (fd != null) retriever.setDataSource(fd.getFileDescriptor(), fd.getStartOffset(), fd.getLength());
            else retriever.setDataSource(path);
            String ms = retriever.extractMetadata(MediaMetadataRetriever.METADATA_KEY_DURATION);
            return ms == null ? null : Long.valueOf(ms);
        } catch (RuntimeException e) {
            return null;
        } finally {
            try {
                retriever.release();
            } catch (IOException | RuntimeException ignored) {
                // Nothing to free any more.
            }
        }
    }

    private static long now() {
        return System.nanoTime() / 1000000L;
    }
}
