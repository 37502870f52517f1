import com.common.android.AudioPlayer;
import com.common.android.FallbackConfigChooser;
import com.common.android.GlueEvents;
import com.common.android.LaunchActivity;
import com.common.android.MediaStorePhotos;
import com.common.android.NativeGlue;
import com.common.android.jni.VYSystemFunction;

import java.io.File;
import java.nio.file.Files;
import java.util.concurrent.Callable;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;

/**
 * Drives the Android glue inside a desktop JVM the way GLSurfaceView and the
 * activity do, on two threads: a GL thread that owns the EGL context and
 * runs the renderer's calls (surface created, changed, frames), and this
 * thread, the activity's, whose calls (insets, touches, pause, resume, back)
 * go through the host's own queue (GlueEvents). Covers the insets before
 * and after launch, fingers, a painted canvas across pause and a lost
 * context (a new surface creation with a new EGL context), the quit
 * dialog's yes as a touch, the end, and the photo path through a
 * recording media store. Arguments: the content directory.
 * Prints one line per failed check and a closing "N passed, M failed".
 */
public final class GlueTest {
    private static final int WIDTH = 360;
    private static final int HEIGHT = 640;
    private static final int ACTION_DOWN = 0;
    private static final int ACTION_UP = 1;
    private static final int ACTION_MOVE = 2;
    private static final int ACTION_CANCEL = 3;
    private static final int ACTION_POINTER_DOWN = 5;
    private static final int ACTION_POINTER_UP = 6;
    private static final int KEYCODE_BACK = 4;

    private static int passed = 0;
    private static int failed = 0;
    private static final StringBuilder events = new StringBuilder();

    private static void check(boolean ok, String what) {
        if (ok) {
            passed++;
        } else {
            failed++;
            System.out.println("FAILED: " + what);
        }
    }

    /**
     * The GL thread: the engine and the EGL context live on it, as on
     * Android (GLSurfaceView's thread). The activity's calls reach it through
     * GlueEvents, the host's own queue; the renderer's calls (surface,
     * frames) and the looks into the engine run on it through gl().
     */
    private static final ExecutorService glThread = Executors.newSingleThreadExecutor();
    private static final GlueEvents activity = new GlueEvents(glThread);

    private static <T> T gl(Callable<T> work) {
        try {
            return glThread.submit(work).get();
        } catch (Exception e) {
            throw new RuntimeException(e);
        }
    }

    private static void glRun(final Runnable work) {
        gl(() -> {
            work.run();
            return null;
        });
    }

    private static String events() {
        events.append(gl(GlueTestHooks::drainEvents));
        return events.toString();
    }

    private static boolean frame() {
        return gl(NativeGlue::nativeDrawFrame);
    }

    /** Frames until the event log holds line, or until the limit in seconds. */
    private static boolean framesUntil(String line, double seconds) {
        long end = System.nanoTime() + (long) (seconds * 1e9);
        while (System.nanoTime() < end) {
            if (!frame()) return false;
            if (events().contains(line)) return true;
        }
        return false;
    }

    private static boolean frames(int n) {
        for (int i = 0; i < n; i++) {
            if (!frame()) return false;
        }
        return true;
    }

    /** An 8 x 8 grid of the surface's pixels. */
    private static int[] sample() {
        return gl(() -> {
            int[] grid = new int[64];
            for (int i = 0; i < 64; i++) {
                grid[i] = GlueTestHooks.pixel((i % 8) * WIDTH / 8 + WIDTH / 16, (i / 8) * HEIGHT / 8 + HEIGHT / 16);
            }
            return grid;
        });
    }

    private static boolean close(int a, int b) {
        for (int shift = 8; shift < 32; shift += 8) {
            if (Math.abs(((a >>> shift) & 0xff) - ((b >>> shift) & 0xff)) > 12) return false;
        }
        return true;
    }

    private static int matching(int[] a, int[] b) {
        int n = 0;
        for (int i = 0; i < a.length; i++) if (close(a[i], b[i])) n++;
        return n;
    }

    private static int distinct(int[] a) {
        return (int) java.util.Arrays.stream(a).distinct().count();
    }

    /** A touch as the activity sends it: from this thread, through the host's queue. */
    private static void touch(int action, int index, int[] ids, float[] xs, float[] ys) {
        activity.touches(action, index, ids, xs, ys);
    }

    /** The canvas's pixels at three corners and the middle (row 0 at the top: the blue band). */
    private static final int CANVAS_W = 48, CANVAS_H = 32;
    private static int[] canvasSample() {
        return gl(() -> new int[] {
            GlueTestHooks.canvasPixel(1, 1), GlueTestHooks.canvasPixel(CANVAS_W - 2, 2),
            GlueTestHooks.canvasPixel(CANVAS_W / 2, CANVAS_H / 2), GlueTestHooks.canvasPixel(2, CANVAS_H - 2)});
    }

    private static String hex(int[] a) {
        StringBuilder b = new StringBuilder();
        for (int v : a) b.append(String.format("%08x ", v));
        return b.toString().trim();
    }

    /**
     * The Android 10+ photo path against a media store that records its
     * calls: the row is pending while the bytes go in and published after;
     * whatever fails, no row is left.
     */
    private static void photosThroughTheMediaStore(File dir) throws Exception {
        File photo = new File(dir, "1700000000123.jpg");
        byte[] jpeg = new byte[100000];  // more than one copy buffer: the write has a middle
        new java.util.Random(20).nextBytes(jpeg);
        Files.write(photo.toPath(), jpeg);
        android.net.Uri images = android.net.Uri.parse("content://media/external_primary/images/media");

        RecordingResolver store = new RecordingResolver();
        check(MediaStorePhotos.publish(store, images, photo, "default"), "a photo is published: " + store.calls);
        String row = images + "/1";
        String expected = "[insert " + images + " {_display_name=1700000000123.jpg, is_pending=1, mime_type=image/jpeg, "
                + "relative_path=Pictures/default}, write 65536, write 34464, close, update " + row + " {is_pending=0}]";
        check(store.calls.toString().equals(expected),
              "pending, then written, then published:\n  " + store.calls + "\n  expected " + expected);
        check(store.visibleRows() == 1 && java.util.Arrays.equals(store.bytes.get(row).toByteArray(), jpeg),
              "the published row holds the whole photo");

        // Failures: each leaves nothing, pending or published, behind.
        String[] failures = {"the stream fails mid-write", "no row", "the publish changes nothing", "no file"};
        for (String failure : failures) {
            store = new RecordingResolver();
            File source = photo;
            if (failure.equals("the stream fails mid-write")) store.failAfter = 70000;
            if (failure.equals("no row")) store.noRow = true;
            if (failure.equals("the publish changes nothing")) store.noUpdate = true;
            if (failure.equals("no file")) source = new File(dir, "missing.jpg");
            boolean published = MediaStorePhotos.publish(store, images, source, "default");
            check(!published, failure + ": reported as a failure");
            check(store.rows.isEmpty(), failure + ": no row is left, calls " + store.calls);
        }
    }

    /**
     * The album read back from the rows the game published: the names of
     * its own folder's published rows, one row's bytes, and a deletion that
     * leaves the others.
     */
    private static void albumFromTheMediaStore(File dir) throws Exception {
        android.net.Uri images = android.net.Uri.parse("content://media/external_primary/images/media");
        RecordingResolver store = new RecordingResolver();
        java.util.Map<String, byte[]> written = new java.util.TreeMap<>();
        for (int k = 0; k < 4; ++k) {
            File photo = new File(dir, (1700000000000L + k) + ".jpg");
            byte[] jpeg = new byte[1000 + 70000 * k];
            new java.util.Random(k).nextBytes(jpeg);
            Files.write(photo.toPath(), jpeg);
            String album = k == 3 ? "other" : "default";
            check(MediaStorePhotos.publish(store, images, photo, album), "photo " + k + " published");
            if (album.equals("default")) written.put(photo.getName(), jpeg);
        }
        // A row still being written is no photo yet.
        android.content.ContentValues pending = new android.content.ContentValues();
        pending.put("_display_name", "1700000000009.jpg");
        pending.put("relative_path", "Pictures/default");
        pending.put("is_pending", 1);
        store.insert(images, pending);

        String[] listed = MediaStorePhotos.list(store, images, "default");
        java.util.Arrays.sort(listed);
        check(java.util.Arrays.equals(listed, written.keySet().toArray(new String[0])),
              "the album lists its own published rows: " + java.util.Arrays.toString(listed));
        for (java.util.Map.Entry<String, byte[]> e : written.entrySet()) {
            check(java.util.Arrays.equals(MediaStorePhotos.read(store, images, "default", e.getKey()), e.getValue()),
                  e.getKey() + " reads back whole");
        }
        check(MediaStorePhotos.read(store, images, "default", "1700000000003.jpg") == null,
              "another album's photo is not read");
        check(MediaStorePhotos.read(store, images, "default", "1700000000009.jpg") == null, "a pending row is not read");

        check(MediaStorePhotos.delete(store, images, "default", "1700000000001.jpg"), "a photo is deleted");
        listed = MediaStorePhotos.list(store, images, "default");
        java.util.Arrays.sort(listed);
        check(java.util.Arrays.toString(listed).equals("[1700000000000.jpg, 1700000000002.jpg]"),
              "the others stay: " + java.util.Arrays.toString(listed));
        check(!MediaStorePhotos.delete(store, images, "default", "1700000000001.jpg"), "a deleted photo is gone");
        check(MediaStorePhotos.list(store, images, "other").length == 1, "the other album is untouched");
    }

    /** The surface's EGL configuration on devices that offer different ones. */
    private static void configFallbacks() {
        Object[][] cases = {
            // offered configurations (r, g, b, a, depth, stencil), the one expected
            {new int[][] {{8, 8, 8, 8, 24, 8}}, "[8, 8, 8, 8, 24, 8]"},
            {new int[][] {{5, 6, 5, 0, 16, 0}, {8, 8, 8, 8, 16, 0}}, "[8, 8, 8, 8, 16, 0]"},
            {new int[][] {{5, 6, 5, 0, 16, 0}}, "[5, 6, 5, 0, 16, 0]"},
            {new int[][] {{10, 10, 10, 2, 24, 8}, {8, 8, 8, 8, 24, 8}}, "[8, 8, 8, 8, 24, 8]"},
            {new int[][] {{8, 8, 8, 0, 16, 8}, {5, 6, 5, 0, 24, 8}}, "[5, 6, 5, 0, 24, 8]"},
            {new int[][] {{4, 4, 4, 4, 16, 0}}, "none"},
        };
        for (Object[] c : cases) {
            OfferingEgl egl = new OfferingEgl((int[][]) c[0]);
            String chosen;
            try {
                chosen = java.util.Arrays.toString(OfferingEgl.sizes(new FallbackConfigChooser().chooseConfig(egl, null)));
            } catch (IllegalArgumentException e) {
                chosen = "none";
            }
            check(chosen.equals(c[1]), "EGL configuration from " + java.util.Arrays.deepToString((int[][]) c[0])
                    + ": " + chosen + ", expected " + c[1]);
        }
    }

    /** The audio player's calls since the last look. */
    private static String audioSince() {
        String calls = android.media.AudioLog.calls.toString();
        android.media.AudioLog.calls.clear();
        return calls;
    }

    /**
     * The real audio player with a recording media player and audio manager:
     * the track prepares in the background, holds the focus while it plays,
     * pauses on a loss and comes back on the gain, ducks on a loss that
     * allows it, and gives the focus up when the game pauses it.
     */
    private static void musicAndTheAudioFocus() {
        android.media.AudioManager manager = new android.media.AudioManager();
        AudioPlayer player = new AudioPlayer(new AudioContext(manager));
        audioSince();
        String[][] steps = {
            {"play", "[setDataSource /music/home.mp3, prepareAsync, requestAudioFocus]"},
            {"prepared", "[volume 1.0, start]"},
            {"loss for a while", "[pause]"},
            {"gain", "[volume 1.0, start]"},
            {"loss that may duck", "[volume 0.2]"},
            {"gain", "[volume 1.0]"},
            {"loss", "[pause]"},
            {"gain", "[volume 1.0, start]"},
            {"game pauses", "[pause, abandonAudioFocus]"},
            {"loss", "[]"},
            {"game resumes", "[requestAudioFocus, volume 1.0, start]"},
            {"game pauses", "[pause, abandonAudioFocus]"},
            {"another app holds the focus", "[]"},
            {"game resumes", "[requestAudioFocus]"},
            {"play again while preparing", "[release, setDataSource /music/other.mp3, prepareAsync, requestAudioFocus]"},
            {"game pauses", "[abandonAudioFocus]"},
            {"prepared", "[]"},
        };
        for (String[] step : steps) {
            String what = step[0];
            android.media.AudioManager.OnAudioFocusChangeListener holder = manager.holder;
            if (what.equals("play")) check(player.playMusic("/music/home.mp3", true), "the music plays");
            if (what.equals("play again while preparing")) {
                manager.answer = android.media.AudioManager.AUDIOFOCUS_REQUEST_GRANTED;
                player.playMusic("/music/other.mp3", true);
                check(player.isMusicPlaying(), "a track still preparing counts as playing");
            }
            if (what.equals("prepared")) android.media.MediaPlayer.last.prepared();
            if (what.equals("game pauses")) player.pauseMusic();
            if (what.equals("game resumes")) player.resumeMusic();
            if (what.equals("another app holds the focus")) manager.answer = android.media.AudioManager.AUDIOFOCUS_REQUEST_FAILED;
            int change = what.equals("gain") ? android.media.AudioManager.AUDIOFOCUS_GAIN
                       : what.equals("loss") ? android.media.AudioManager.AUDIOFOCUS_LOSS
                       : what.equals("loss for a while") ? android.media.AudioManager.AUDIOFOCUS_LOSS_TRANSIENT
                       : what.equals("loss that may duck") ? android.media.AudioManager.AUDIOFOCUS_LOSS_TRANSIENT_CAN_DUCK : 0;
            if (change != 0) {
                // After the game gave the focus up no change reaches it.
                if (holder != null) holder.onAudioFocusChange(change);
            }
            String calls = audioSince();
            check(calls.equals(step[1]), "music, " + what + ": " + calls + ", expected " + step[1]);
        }
    }

    /**
     * The activity's onDestroy: the bridge and its global references are
     * freed on the GL thread after the quit, never from the activity's
     * thread while the GL thread is still at work, even when the GL thread
     * is too busy for the destroy's wait. Then, with the GL thread free, a
     * destroy that frees for real and gets there in time.
     */
    private static void destroyAfterTheQuit(VYSystemFunction bridge, LaunchActivity launch) throws Exception {
        final Thread gl = gl(Thread::currentThread);
        final java.util.concurrent.atomic.AtomicBoolean working = new java.util.concurrent.atomic.AtomicBoolean(true);
        final java.util.concurrent.CountDownLatch busy = new java.util.concurrent.CountDownLatch(1);
        glThread.execute(() -> {
            busy.countDown();
            try {
                Thread.sleep(600);
            } catch (InterruptedException e) {
                Thread.currentThread().interrupt();
            }
            working.set(false);
        });
        busy.await();
        final java.util.List<String> released = java.util.Collections.synchronizedList(new java.util.ArrayList<>());
        boolean inTime = new GlueEvents(glThread, 100).destroy(() -> released.add(
                (Thread.currentThread() == gl ? "on the GL thread" : "on " + Thread.currentThread().getName())
                + (working.get() ? ", while the GL thread was still at work" : "")));
        check(!inTime, "a destroy waits a bounded time for a busy GL thread");
        check(released.isEmpty(), "nothing is freed while the GL thread is at work: " + released);
        gl(() -> null);
        check(released.equals(java.util.Collections.singletonList("on the GL thread")),
              "release runs once, on the GL thread, after what was queued before the quit: " + released);

        boolean freed = activity.destroy(() -> {
            released.add(Thread.currentThread() == gl ? "freed on the GL thread" : "freed elsewhere");
            bridge.nativeDestroy();
            launch.nativeFinalize();
        });
        check(freed && released.size() == 2 && released.get(1).equals("freed on the GL thread"),
              "a destroy with the GL thread free frees the bridge there before it returns: " + released);
    }

    public static void main(String[] args) throws Exception {
        System.load(System.getProperty("glue.library"));
        String content = args[0];
        File writable = Files.createTempDirectory("glue-test").toFile();

        // The activity's onCreate: the bridge, then the glue's context.
        LaunchActivity launch = new LaunchActivity();
        launch.nativeInit();
        VYSystemFunction bridge = new VYSystemFunction();
        bridge.nativeInit();
        RecordingAudioPlayer audio = new RecordingAudioPlayer();
        NativeGlue.nativeSetContext(launch, content, writable.getPath(), audio);
        // The window's insets come before the first surface (a cutout of 96
        // pixels at the top, the navigation bar's 48 at the bottom).
        activity.safeArea(0, 96, 0, 48);

        // Surface created and changed: the game starts on the loading scene.
        check(gl(() -> GlueTestHooks.createContext(WIDTH, HEIGHT)), "a headless EGL context stands in for the surface");
        glRun(() -> {
            NativeGlue.nativeSurfaceCreated(WIDTH, HEIGHT);
            NativeGlue.nativeSurfaceChanged(WIDTH, HEIGHT);
        });
        check(gl(GlueTestHooks::contextGeneration) == 0, "the first surface is no context loss");
        String insets = java.util.Arrays.toString(gl(GlueTestHooks::safeArea));
        check(insets.equals("[0.0, 96.0, 0.0, 48.0]"), "insets sent before the surface reach the view: " + insets);
        check(framesUntil("scene Loading", 10), "the loading scene runs, events:\n" + events());
        check(audio.any("preloadEffect "), "the start-up preload reaches the Java audio player: " + audio.calls);

        // Frames until the home scene, whose music goes through the Java player.
        check(framesUntil("scene Home", 60), "the loading scene hands over to home");
        check(frames(30), "frames run on home");
        // Names reach the player as the asset source knows them: here the
        // content directory's paths, on Android the package-relative names.
        check(audio.any("playMusic " + new File(content, "Sound/").getPath() + "/"),
              "home's music reaches the Java audio player by its resolved name: " + audio.calls);
        int[] before = sample();
        check(distinct(before) > 4, "home is drawn into the surface");
        // Snow falls over home: how much of the screen stays put without a loss.
        check(frames(20), "frames run on home");
        int steady = matching(before, sample());
        System.out.println("home samples unchanged over 20 frames without a loss: " + steady + " of 64");

        // The insets change after launch (the system bars came back).
        activity.safeArea(0, 120, 0, 48);
        insets = java.util.Arrays.toString(gl(GlueTestHooks::safeArea));
        check(insets.equals("[0.0, 120.0, 0.0, 48.0]"), "insets changed after launch reach the view: " + insets);

        // Fingers, Android style, from this thread: each event names the
        // pointer it is about by index; moves carry every pointer; a cancel
        // ends all of them.
        glRun(() -> GlueTestHooks.watchTouches(true));
        touch(ACTION_DOWN, 0, new int[] {3}, new float[] {5}, new float[] {5});
        touch(ACTION_POINTER_DOWN, 1, new int[] {3, 8}, new float[] {5, 20}, new float[] {5, 20});
        touch(ACTION_MOVE, 0, new int[] {3, 8}, new float[] {6, 21}, new float[] {6, 21});
        touch(ACTION_POINTER_UP, 0, new int[] {3, 8}, new float[] {6, 21}, new float[] {6, 21});
        touch(ACTION_POINTER_DOWN, 1, new int[] {8, 2}, new float[] {21, 30}, new float[] {21, 30});
        touch(ACTION_CANCEL, 0, new int[] {8, 2}, new float[] {21, 30}, new float[] {21, 30});
        String touches = gl(GlueTestHooks::touches);
        check(touches.equals("began 3,began 8,moved 3,moved 8,ended 3,began 2,cancelled 2,cancelled 8"),
              "pointer ids and actions reach the engine in order: " + touches);
        glRun(() -> GlueTestHooks.watchTouches(false));
        check(frames(5), "frames run after the cancelled fingers");

        // A painted canvas, then the pause (from this thread, waiting for the
        // GL thread as onPause does) and a lost context in the background:
        // the canvas must come back with its paint.
        check(gl(() -> GlueTestHooks.paintCanvas(CANVAS_W, CANVAS_H)), "a canvas is painted on home");
        check(frames(3), "frames run with the canvas");
        int[] painted = canvasSample();
        final int blue = 0x1a80e6ff, pink = 0xe63399ff;
        check(close(painted[0], blue) && close(painted[1], blue) && close(painted[2], pink) && close(painted[3], pink),
              "the canvas holds its paint before the pause: " + hex(painted));
        check(activity.pause(false), "the pause ran on the GL thread before the surface went");
        check(audio.any("pauseMusic"), "pause pauses the music: " + audio.calls);
        check(gl(GlueTestHooks::loseContext), "a new EGL context replaces the old one");
        glRun(() -> {
            NativeGlue.nativeSurfaceCreated(WIDTH, HEIGHT);
            NativeGlue.nativeSurfaceChanged(WIDTH, HEIGHT);
        });
        check(gl(GlueTestHooks::contextGeneration) == 1, "the second surface is one rebuilt context, generation "
                + gl(GlueTestHooks::contextGeneration));
        activity.resume();
        check(frames(20), "frames run after the lost context");
        check(audio.any("resumeMusic"), "resume resumes the music: " + audio.calls);
        int[] restored = canvasSample();
        boolean same = true;
        for (int i = 0; i < painted.length; i++) same &= close(painted[i], restored[i]);
        check(same, "the canvas's paint is back after the lost context: before " + hex(painted) + ", after " + hex(restored));
        int[] after = sample();
        int unchanged = matching(before, after);
        System.out.println("home samples unchanged across the lost context: " + unchanged + " of 64");
        check(unchanged >= 52, "home looks the same after the lost context: " + unchanged + " of 64 samples");

        // The back press opens the quit dialog; its yes ends the application.
        activity.back();
        check(frames(40), "frames run with the quit dialog");
        float[] yes = gl(() -> GlueTestHooks.nodeCentre("popup_btn_yes"));
        check(yes != null, "one back press opens the quit dialog");
        boolean ended = false;
        if (yes != null) {
            touch(ACTION_DOWN, 0, new int[] {5}, new float[] {yes[0]}, new float[] {yes[1]});
            check(frame(), "a frame with the finger on yes");
            touch(ACTION_UP, 0, new int[] {5}, new float[] {yes[0]}, new float[] {yes[1]});
            for (int i = 0; i < 300 && !ended; i++) ended = !frame();
        }
        check(ended, "the quit dialog's yes ends the application: the frame answers false");

        photosThroughTheMediaStore(writable);
        albumFromTheMediaStore(writable);
        configFallbacks();
        musicAndTheAudioFocus();

        destroyAfterTheQuit(bridge, launch);
        System.out.println("lifecycle events:\n" + events());
        glRun(GlueTestHooks::destroyContext);
        glThread.shutdown();
        System.out.println(passed + " passed, " + failed + " failed");
        System.exit(failed == 0 ? 0 : 1);
    }
}
