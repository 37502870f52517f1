import com.common.android.LaunchActivity;
import com.common.android.jni.VYSystemFunction;

import java.awt.image.BufferedImage;
import java.io.File;
import java.lang.ref.WeakReference;
import java.net.URL;
import java.net.URLClassLoader;
import java.nio.file.Files;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import javax.imageio.ImageIO;

/**
 * Drives the JNI bridge inside a real Java VM. Argument: "full" (the host
 * offers every method) or "missing" (the host lacks densityScale and,
 * further down the bridge's lookup, endSession).
 * Prints one line per failed check and a closing "N passed, M failed".
 */
public final class BridgeTest {
    private static int passed = 0;
    private static int failed = 0;

    private static void check(boolean ok, String what) {
        if (ok) {
            passed++;
        } else {
            failed++;
            System.out.println("FAILED: " + what);
        }
    }

    private static void checkEq(Object expected, Object actual, String what) {
        check(expected.equals(actual), what + ": expected <" + expected + "> got <" + actual + ">");
    }

    private static String lastCall() {
        List<String> c = VYSystemFunction.calls;
        return c.isEmpty() ? "" : c.get(c.size() - 1);
    }

    private static File[] photos(File dir) {
        File[] files = dir.listFiles((d, name) -> name.endsWith(".jpg"));
        if (files == null) return new File[0];
        Arrays.sort(files);
        return files;
    }

    private static File[] allFiles(File dir) {
        File[] files = dir.listFiles();
        return files == null ? new File[0] : files;
    }

    private static void notReadyDefaults(String when) {
        BridgeTestHooks.drainLog();
        int before = VYSystemFunction.calls.size();
        check(BridgeTestHooks.checkNetwork(), when + ": checkNetworkAvailable answers true");
        check(BridgeTestHooks.isTablet(), when + ": isTablet answers true");
        checkEq(0.0f, BridgeTestHooks.density(), when + ": densityScale answers 0");
        checkEq("", BridgeTestHooks.sdCardPath(), when + ": getSDCardPath answers empty");
        BridgeTestHooks.showMoreGame();
        checkEq(before, VYSystemFunction.calls.size(), when + ": no call reaches the host");
        String log = BridgeTestHooks.drainLog();
        check(log.contains("E/from jni: SystemFunctionManager::showMoreGame() failed!"),
              when + ": showMoreGame logs its failure text, log was:\n" + log);
        check(log.contains("E/from jni: SystemFunctionManager::checkNetworkAvailable() failed!"),
              when + ": checkNetworkAvailable logs its failure text");
        // Without a storage path nothing is written at the root of the file system.
        String result = BridgeTestHooks.saveToAlbum(8, 8, "default", -1);
        checkEq("false", result, when + ": save without storage path reports failure");
        check(!new File("/default").exists(), when + ": nothing written to /default");
    }

    // A host object of a class loaded by a class loader of its own, handed to
    // the bridge's init. The loader can only be collected once the bridge
    // holds neither the object nor its class.
    private static WeakReference<ClassLoader> initIsolated(String className, boolean expectReady, String what)
            throws Exception {
        URL classes = BridgeTest.class.getProtectionDomain().getCodeSource().getLocation();
        URLClassLoader loader = new URLClassLoader(new URL[] {classes}, null);
        Object host = loader.loadClass(className).getDeclaredConstructor().newInstance();
        checkEq(expectReady, BridgeTestHooks.initWith(host), what);
        return new WeakReference<>(loader);
    }

    private static boolean collected(WeakReference<?> ref) throws InterruptedException {
        for (int i = 0; i < 50 && ref.get() != null; i++) {
            System.gc();
            Thread.sleep(10);
        }
        return ref.get() == null;
    }

    // Re-initialising releases what the bridge held before, a failed
    // re-initialisation leaves it not ready, and destroy releases its
    // references even after the activity forgot the virtual machine.
    private static void reinitAndRelease(LaunchActivity activity, VYSystemFunction bridge) throws Exception {
        activity.nativeInit();
        String host = "com.common.android.jni.VYSystemFunction";
        WeakReference<ClassLoader> first = initIsolated(host, true, "init with an isolated host is ready");
        WeakReference<ClassLoader> second = initIsolated(host, true, "second init without destroy is ready");
        check(collected(first), "second init releases the first host object and class");

        BridgeTestHooks.drainLog();
        WeakReference<ClassLoader> half = initIsolated("HalfHost", false, "failed second init reports not ready");
        check(BridgeTestHooks.drainLog().contains("E/from jni: get Method makeToast id Failed!"),
              "failed second init stops at the first missing method");
        check(collected(second), "failed second init releases the earlier host");
        VYSystemFunction.calls.clear();
        notReadyDefaults("after a failed second init");

        WeakReference<ClassLoader> last = initIsolated(host, true, "init after a failed one is ready again");
        check(collected(half), "init releases the class kept by a failed init");
        activity.nativeFinalize();
        bridge.nativeDestroy();
        check(collected(last), "nativeDestroy after nativeFinalize releases both references");
    }

    public static void main(String[] args) throws Exception {
        System.load(System.getProperty("bridge.library"));
        String mode = args.length > 0 ? args[0] : "full";
        File work = Files.createTempDirectory("bridge-test").toFile();

        notReadyDefaults("before init");

        LaunchActivity activity = new LaunchActivity();
        activity.nativeInit();
        VYSystemFunction bridge = new VYSystemFunction();
        bridge.nativeInit();
        String initLog = BridgeTestHooks.drainLog();
        check(initLog.contains("E/from jni: void Java_com_common_android_LaunchActivity_nativeInit(JNIEnv*, jobject)"),
              "activity init logs its line");
        check(initLog.contains("E/from jni: Java_com_common_android_jni_VYSystemFunction_nativeInit"),
              "bridge init logs its line");

        if (mode.equals("missing")) {
            check(initLog.contains("E/from jni: get MethodDensityScale id Failed!"),
                  "lookup stops at the missing method with its text, log was:\n" + initLog);
            // The host also lacks endSession, looked up after densityScale:
            // its failure would show if the lookup went on.
            check(!initLog.contains("get MethodEndSession id Failed!"),
                  "lookup stops at the first missing method, log was:\n" + initLog);
            checkEq(1, initLog.split("Failed!", -1).length - 1, "one lookup failure logged");
            notReadyDefaults("missing method");
            finish();
            return;
        }
        check(!initLog.contains("Failed!"), "every method is found, log was:\n" + initLog);

        // Calls reach the host in order, with their arguments intact.
        VYSystemFunction.calls.clear();
        BridgeTestHooks.showMoreGame();
        checkEq("showMoreGame()", lastCall(), "showMoreGame");
        String text = "Bonjour, été ☀ 世界 😀";
        BridgeTestHooks.popAlert(text);
        checkEq("popAlertDialog(" + text + ")", lastCall(), "alert text arrives intact");
        BridgeTestHooks.sendEmail("Sujet ü", "corps 😀");
        checkEq("sendMailByIntent(Sujet ü|corps 😀)", lastCall(), "e-mail arguments");
        BridgeTestHooks.go2Market("com.example.ä");
        checkEq("go2MarketDetail(com.example.ä)", lastCall(), "market detail");
        BridgeTestHooks.emailAsset("a", "b", "c");
        checkEq("sendEmailAndAssetPic(a|b|c)", lastCall(), "e-mail with asset picture");
        BridgeTestHooks.emailFile("x", "", "z");
        checkEq("sendEmailAndFilePic(x||z)", lastCall(), "e-mail with file picture, empty argument");
        BridgeTestHooks.rating();
        checkEq("rating()", lastCall(), "rating");
        BridgeTestHooks.rateUs();
        checkEq("rating()", lastCall(), "rateUs calls the same host method");
        BridgeTestHooks.contactUs();
        checkEq("contactUs()", lastCall(), "contactUs");
        BridgeTestHooks.drainLog();
        BridgeTestHooks.endAnalytics();
        checkEq("endSession()", lastCall(), "endAnalytics");
        BridgeTestHooks.newsBlast();
        checkEq("newsBlast()", lastCall(), "news blast");
        String log = BridgeTestHooks.drainLog();
        check(log.contains("engine: virtual void QZSystemFunction::endAnalytics()"), "facade logs endAnalytics");
        check(log.contains("E/from jni: jni/multi/SystemFuction/SystemFunctionManager_Android endSession"),
              "manager logs endSession");

        // Answers of the host.
        VYSystemFunction.network = false;
        VYSystemFunction.tablet = false;
        check(!BridgeTestHooks.checkNetwork(), "network answer false arrives");
        VYSystemFunction.network = true;
        check(BridgeTestHooks.checkNetwork(), "network answer true arrives");
        check(!BridgeTestHooks.isTablet(), "tablet answer");
        checkEq(2.5f, BridgeTestHooks.density(), "density answer");
        VYSystemFunction.sdCardPath = "/sdcard/Bilder äöü 😀";
        checkEq(VYSystemFunction.sdCardPath, BridgeTestHooks.sdCardPath(), "storage path arrives intact");

        // An exception thrown by a host method is cleared by the bridge:
        // otherwise it would surface here when the native method returns.
        boolean threw = false;
        try {
            BridgeTestHooks.popAlert("throw");
        } catch (Throwable t) {
            threw = true;
        }
        check(!threw, "host exception does not leak out of the bridge");
        BridgeTestHooks.showMoreGame();
        checkEq("showMoreGame()", lastCall(), "the bridge works after a host exception");

        // Saving a photo.
        File storage = new File(work, "storage");
        check(storage.mkdirs(), "make storage dir");
        VYSystemFunction.sdCardPath = storage.getPath();
        VYSystemFunction.calls.clear();
        String result = BridgeTestHooks.saveToAlbum(64, 48, "default", -1);
        checkEq("true", result, "the photo is written");
        File album = new File(storage, "default");
        File[] saved = photos(album);
        checkEq(1, saved.length, "one photo in the album folder");
        checkEq(1, allFiles(album).length, "no temporary file left behind");
        if (saved.length == 1) {
            check(saved[0].getName().matches("[0-9]+\\.jpg"), "photo named after the millisecond stamp");
            BufferedImage img = ImageIO.read(saved[0]);
            check(img != null, "photo decodes as JPEG");
            if (img != null) {
                checkEq(64, img.getWidth(), "photo width");
                checkEq(48, img.getHeight(), "photo height");
                int rgb = img.getRGB(63, 0);
                check(((rgb >> 16) & 0xff) > 200 && ((rgb >> 8) & 0xff) < 60, "top-right pixel is red: upright");
            }
            check(VYSystemFunction.calls.contains("refreshDCIM(" + saved[0].getPath() + ")"),
                  "gallery refresh asked with the photo's path, calls: " + VYSystemFunction.calls);
            String perms = Files.getPosixFilePermissions(album.toPath()).toString();
            check(!perms.contains("OTHERS_WRITE") && !perms.contains("GROUP_WRITE"),
                  "album folder is not world-writable: " + perms);
        }

        // Two saves in the same millisecond keep both photos.
        File twin = new File(storage, "twin");
        BridgeTestHooks.saveToAlbum(16, 16, "twin", 1700000000123L);
        BridgeTestHooks.saveToAlbum(16, 16, "twin", 1700000000123L);
        File[] twins = photos(twin);
        checkEq(2, twins.length, "both photos of one millisecond are kept");
        check(new File(twin, "1700000000123.jpg").exists(), "first keeps its stamp");
        check(new File(twin, "1700000000124.jpg").exists(), "second moves on to the next free stamp");

        // Written, but the gallery does not take it (the media store refused
        // it): the photo is not in the album, so the completion says false.
        VYSystemFunction.galleryTakesPhotos = false;
        result = BridgeTestHooks.saveToAlbum(16, 16, "refused", 1700000000500L);
        VYSystemFunction.galleryTakesPhotos = true;
        checkEq("false", result, "a photo the gallery refuses reports false");
        checkEq("refreshDCIM(" + storage.getPath() + "/refused/1700000000500.jpg)", lastCall(),
                "the gallery was asked with the written photo");

        // A folder that cannot be made: failure reported once, refresh still asked.
        File blocker = new File(work, "not-a-dir");
        Files.write(blocker.toPath(), new byte[] {1});
        VYSystemFunction.sdCardPath = blocker.getPath();
        VYSystemFunction.calls.clear();
        result = BridgeTestHooks.saveToAlbum(16, 16, "default", 1700000000999L);
        checkEq("false", result, "a failed write reports false");
        checkEq("refreshDCIM(" + blocker.getPath() + "/default/1700000000999.jpg)", lastCall(),
                "refresh asked with the path even when the write failed");

        albumReadBack(work);

        // Destroy and finalize return the bridge to not ready.
        bridge.nativeDestroy();
        VYSystemFunction.calls.clear();
        notReadyDefaults("after nativeDestroy");
        bridge.nativeInit();
        BridgeTestHooks.drainLog();
        BridgeTestHooks.showMoreGame();
        checkEq("showMoreGame()", lastCall(), "ready again after a new init");
        activity.nativeFinalize();
        VYSystemFunction.calls.clear();
        notReadyDefaults("after nativeFinalize");

        reinitAndRelease(activity, bridge);
        finish();
    }

    private static byte[] jpeg(int width, int height) throws Exception {
        BufferedImage image = new BufferedImage(width, height, BufferedImage.TYPE_INT_RGB);
        java.io.ByteArrayOutputStream out = new java.io.ByteArrayOutputStream();
        check(ImageIO.write(image, "jpg", out), "a test JPEG is made");
        return out.toByteArray();
    }

    private static boolean threadAlive(String name) {
        for (Thread t : Thread.getAllStackTraces().keySet()) if (t.getName().equals(name)) return true;
        return false;
    }

    // The album read back through the bridge as the album page reads it:
    // from Android 10 the media store rows (read on the thumbnail workers,
    // which leave the virtual machine again), up to Android 9 the files of
    // the folder the host names.
    private static void albumReadBack(File work) throws Exception {
        VYSystemFunction.albumFolderPath = null;
        VYSystemFunction.albumRows.clear();
        VYSystemFunction.albumRows.put("1700000000100.jpg", jpeg(40, 80));
        VYSystemFunction.albumRows.put("1700000000300.jpg", jpeg(80, 40));
        VYSystemFunction.albumRows.put("1700000000200.jpg", Arrays.copyOf(jpeg(40, 80), 120));
        VYSystemFunction.albumRows.put("notes.txt", new byte[] {1, 2, 3});
        VYSystemFunction.calls.clear();
        checkEq("1700000000300.jpg:32x16,1700000000200.jpg:-,1700000000100.jpg:16x32", BridgeTestHooks.readAlbum("default"),
                "the rows newest first, the damaged one unreadable");
        int offMain = 0;
        for (String call : new ArrayList<>(VYSystemFunction.calls)) {
            if (!call.startsWith("albumPhoto(")) continue;
            if (call.contains(" on AlbumReader)")) ++offMain;
            else check(false, "a row read on the caller's thread: " + call);
        }
        checkEq(3, offMain, "every row read on a worker");
        check(!threadAlive("AlbumReader"), "the workers left the virtual machine");
        check(BridgeTestHooks.deleteFromAlbum("default", "1700000000300.jpg"), "a row deleted");
        check(!VYSystemFunction.albumRows.containsKey("1700000000300.jpg"), "the row is gone");

        File folder = new File(work, "pictures/default");
        check(folder.mkdirs(), "make the pictures folder");
        Files.write(new File(folder, "1700000000400.jpg").toPath(), jpeg(40, 80));
        VYSystemFunction.albumFolderPath = folder.getPath();
        checkEq("1700000000400.jpg:16x32", BridgeTestHooks.readAlbum("default"), "the folder's photo read as a file");
        VYSystemFunction.calls.clear();
        check(BridgeTestHooks.deleteFromAlbum("default", "1700000000400.jpg"), "the file deleted");
        check(!new File(folder, "1700000000400.jpg").exists(), "the file is gone");
        checkEq("deleteAlbumPhoto(default|1700000000400.jpg)", lastCall(), "the gallery forgets the file too");
        VYSystemFunction.albumFolderPath = null;
    }

    private static void finish() {
        System.out.println(passed + " passed, " + failed + " failed");
        System.exit(failed == 0 ? 0 : 1);
    }
}
