import com.common.android.LaunchActivity;
import com.common.android.MediaStorePhotos;
import com.common.android.NativeGlue;
import com.common.android.jni.VYSystemFunction;

import java.io.File;
import java.nio.file.Files;

/**
 * Drives the Android glue inside a desktop JVM the way GLSurfaceView and the
 * activity do: surface created, changed, frames, pause, context lost (a new
 * surface creation with a new EGL context), resume, back key, the quit
 * dialog's yes as a touch, and the end. Arguments: the content directory.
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

    private static String events() {
        events.append(GlueTestHooks.drainEvents());
        return events.toString();
    }

    /** Frames until the event log holds line, or until the limit in seconds. */
    private static boolean framesUntil(String line, double seconds) {
        long end = System.nanoTime() + (long) (seconds * 1e9);
        while (System.nanoTime() < end) {
            if (!NativeGlue.nativeDrawFrame()) return false;
            if (events().contains(line)) return true;
        }
        return false;
    }

    private static boolean frames(int n) {
        for (int i = 0; i < n; i++) {
            if (!NativeGlue.nativeDrawFrame()) return false;
        }
        return true;
    }

    /** An 8 x 8 grid of the surface's pixels. */
    private static int[] sample() {
        int[] grid = new int[64];
        for (int i = 0; i < 64; i++) {
            grid[i] = GlueTestHooks.pixel((i % 8) * WIDTH / 8 + WIDTH / 16, (i / 8) * HEIGHT / 8 + HEIGHT / 16);
        }
        return grid;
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

    private static void touch(int action, int index, int[] ids, float[] xs, float[] ys) {
        NativeGlue.nativeTouches(action, index, ids, xs, ys);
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

    public static void main(String[] args) throws Exception {
        System.load(System.getProperty("glue.library"));
        String content = args[0];
        File writable = Files.createTempDirectory("glue-test").toFile();

        // The activity's onCreate: the bridge, then the glue's context.
        LaunchActivity activity = new LaunchActivity();
        activity.nativeInit();
        VYSystemFunction bridge = new VYSystemFunction();
        bridge.nativeInit();
        RecordingAudioPlayer audio = new RecordingAudioPlayer();
        NativeGlue.nativeSetContext(activity, content, writable.getPath(), audio);

        // Surface created and changed: the game starts on the loading scene.
        check(GlueTestHooks.createContext(WIDTH, HEIGHT), "a headless EGL context stands in for the surface");
        NativeGlue.nativeSurfaceCreated(WIDTH, HEIGHT);
        NativeGlue.nativeSurfaceChanged(WIDTH, HEIGHT);
        check(GlueTestHooks.contextGeneration() == 0, "the first surface is no context loss");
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

        // Fingers, Android style: each event names the pointer it is about by
        // index; moves carry every pointer; a cancel ends all of them.
        GlueTestHooks.watchTouches(true);
        touch(ACTION_DOWN, 0, new int[] {3}, new float[] {5}, new float[] {5});
        touch(ACTION_POINTER_DOWN, 1, new int[] {3, 8}, new float[] {5, 20}, new float[] {5, 20});
        touch(ACTION_MOVE, 0, new int[] {3, 8}, new float[] {6, 21}, new float[] {6, 21});
        touch(ACTION_POINTER_UP, 0, new int[] {3, 8}, new float[] {6, 21}, new float[] {6, 21});
        touch(ACTION_POINTER_DOWN, 1, new int[] {8, 2}, new float[] {21, 30}, new float[] {21, 30});
        touch(ACTION_CANCEL, 0, new int[] {8, 2}, new float[] {21, 30}, new float[] {21, 30});
        check(GlueTestHooks.touches().equals(
                "began 3,began 8,moved 3,moved 8,ended 3,began 2,cancelled 2,cancelled 8"),
              "pointer ids and actions reach the engine: " + GlueTestHooks.touches());
        GlueTestHooks.watchTouches(false);
        check(frames(5), "frames run after the cancelled fingers");

        // Pause, then the context is lost while in the background.
        NativeGlue.nativePause();
        check(audio.any("pauseMusic"), "pause pauses the music: " + audio.calls);
        check(GlueTestHooks.loseContext(), "a new EGL context replaces the old one");
        NativeGlue.nativeSurfaceCreated(WIDTH, HEIGHT);
        NativeGlue.nativeSurfaceChanged(WIDTH, HEIGHT);
        check(GlueTestHooks.contextGeneration() == 1, "the second surface is one rebuilt context, generation "
                + GlueTestHooks.contextGeneration());
        NativeGlue.nativeResume();
        check(audio.any("resumeMusic"), "resume resumes the music: " + audio.calls);
        check(frames(20), "frames run after the lost context");
        int[] after = sample();
        int same = matching(before, after);
        System.out.println("home samples unchanged across the lost context: " + same + " of 64");
        check(same >= 56, "home looks the same after the lost context: " + same + " of 64 samples");

        // The back key opens the quit dialog; its yes ends the application.
        NativeGlue.nativeKeyDown(KEYCODE_BACK);
        check(frames(40), "frames run with the quit dialog");
        float[] yes = GlueTestHooks.nodeCentre("popup_btn_yes");
        check(yes != null, "one back press opens the quit dialog");
        boolean ended = false;
        if (yes != null) {
            touch(ACTION_DOWN, 0, new int[] {5}, new float[] {yes[0]}, new float[] {yes[1]});
            check(NativeGlue.nativeDrawFrame(), "a frame with the finger on yes");
            touch(ACTION_UP, 0, new int[] {5}, new float[] {yes[0]}, new float[] {yes[1]});
            for (int i = 0; i < 300 && !ended; i++) ended = !NativeGlue.nativeDrawFrame();
        }
        check(ended, "the quit dialog's yes ends the application: the frame answers false");

        photosThroughTheMediaStore(writable);

        bridge.nativeDestroy();
        activity.nativeFinalize();
        GlueTestHooks.destroyContext();
        System.out.println("lifecycle events:\n" + events());
        System.out.println(passed + " passed, " + failed + " failed");
        System.exit(failed == 0 ? 0 : 1);
    }
}
