package com.common.android.jni;

import android.Manifest;
import android.app.Activity;
import android.app.AlertDialog;
import android.content.ActivityNotFoundException;
import android.content.Context;
import android.content.Intent;
import android.content.pm.PackageManager;
import android.content.res.Configuration;
import android.media.MediaScannerConnection;
import android.net.ConnectivityManager;
import android.net.NetworkInfo;
import android.net.Uri;
import android.os.Build;
import android.os.Environment;
import android.provider.MediaStore;
import android.util.Log;
import android.widget.Toast;

import androidx.core.content.FileProvider;

import com.common.android.LaunchActivity;
import com.common.android.MediaStorePhotos;

import java.io.File;
import java.io.FileInputStream;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;

/**
 * The platform services that the game's native bridge calls, by name and
 * signature, on the GL thread. Anything that touches the user interface is
 * moved to the activity's interface thread, file copies for mail to a
 * thread of their own; the answers (storage path, network, tablet, density)
 * are read directly.
 *
 * Photos: the native side writes the JPEG into the folder getSdCardPath
 * names (below it, in a folder named after the album), then asks
 * refreshDCIM whether the photo is in the gallery. Up to Android 9 that
 * folder is the shared Pictures folder itself (with the storage
 * permission) and the file only needs scanning. From Android 10 apps may
 * not write there: the folder is in the app's own cache, and refreshDCIM
 * copies the photo into the media store (MediaStorePhotos) and removes the
 * cached file.
 *
 * The game's album reads the photos back from there: up to Android 9 from
 * the folder itself (albumFolder names it; the native side reads the
 * files), from Android 10 through the media store rows it published
 * (albumPhotos, albumPhoto). deleteAlbumPhoto removes one from the gallery
 * either way.
 */
public class VYSystemFunction {
    private static final String TAG = "VYSystemFunction";
    /** The store's query for the publisher's other games. */
    private static final String MORE_GAMES = "market://search?q=pub:Common%20Android";
    private static final String CONTACT_ADDRESS = "support@common-android.example";
    /** Pictures for mail go here, in the app's cache, where the file provider hands them out. */
    private static final String SHARE_FOLDER = "share";
    /** The file provider's name (the manifest's provider element). */
    private static final String SHARE_AUTHORITY_SUFFIX = ".share";
    /** Photos wait here (in the cache) until the media store has them, from Android 10 on. */
    private static final String STAGING_FOLDER = "album";

    private final Activity m_activity;
    private final ExecutorService m_files = Executors.newSingleThreadExecutor();
    private boolean m_askedForStorage;

    public VYSystemFunction(Activity activity) {
        m_activity = activity;
    }

    /** Hands this object to the native bridge. */
    public native void nativeInit();
    /** Makes the native bridge forget this object. */
    public native void nativeDestroy();

    private void onUiThread(Runnable work) {
        m_activity.runOnUiThread(work);
    }

    private void open(final Intent intent) {
        onUiThread(new Runnable() {
            @Override
            public void run() {
                try {
                    m_activity.startActivity(intent);
                } catch (ActivityNotFoundException e) {
                    Log.e(TAG, "no application for " + intent.getAction() + " " + intent.getData());
                }
            }
        });
    }

    private void openStore(String uri) {
        Intent intent = new Intent(Intent.ACTION_VIEW, Uri.parse(uri));
        intent.addFlags(Intent.FLAG_ACTIVITY_NEW_TASK);
        open(intent);
    }

    private static Intent mailIntent(String subject, String body) {
        Intent intent = new Intent(Intent.ACTION_SENDTO, Uri.parse("mailto:"));
        intent.putExtra(Intent.EXTRA_SUBJECT, subject);
        intent.putExtra(Intent.EXTRA_TEXT, body);
        return intent;
    }

    public void sendMailByIntent(String subject, String body) {
        open(Intent.createChooser(mailIntent(subject, body), null));
    }

    public void popAlertDialog(final String message) {
        onUiThread(new Runnable() {
            @Override
            public void run() {
                if (m_activity.isFinishing()) return;
                new AlertDialog.Builder(m_activity)
                        .setMessage(message)
                        .setCancelable(true)
                        .setPositiveButton(android.R.string.ok, null)
                        .show();
            }
        });
    }

    public void makeToast(final String message) {
        onUiThread(new Runnable() {
            @Override
            public void run() {
                Toast.makeText(m_activity, message, Toast.LENGTH_SHORT).show();
            }
        });
    }

    public void showMoreGame() {
        openStore(MORE_GAMES);
    }

    public void rating() {
        go2MarketDetail(m_activity.getPackageName());
    }

    public void go2MarketDetail(String packageName) {
        openStore("market://details?id=" + packageName);
    }

    public void contactUs() {
        Intent intent = mailIntent("", "");
        intent.setData(Uri.parse("mailto:" + CONTACT_ADDRESS));
        open(Intent.createChooser(intent, null));
    }

    /** A mail with a picture from the package's assets, copied into the share folder first. */
    public void sendEmailAndAssetPic(final String subject, final String body, final String assetPath) {
        m_files.execute(new Runnable() {
            @Override
            public void run() {
                try (InputStream in = m_activity.getAssets().open(assetPath)) {
                    mailPicture(subject, body, copyToShare(in, new File(assetPath).getName()));
                } catch (IOException e) {
                    Log.e(TAG, "cannot copy " + assetPath + ": " + e);
                }
            }
        });
    }

    /** A mail with a picture file, copied into the share folder first. */
    public void sendEmailAndFilePic(final String subject, final String body, final String filePath) {
        m_files.execute(new Runnable() {
            @Override
            public void run() {
                File source = new File(filePath);
                try (InputStream in = new FileInputStream(source)) {
                    mailPicture(subject, body, copyToShare(in, source.getName()));
                } catch (IOException e) {
                    Log.e(TAG, "cannot copy " + filePath + ": " + e);
                }
            }
        });
    }

    private File copyToShare(InputStream in, String name) throws IOException {
        File dir = new File(m_activity.getCacheDir(), SHARE_FOLDER);
        if (!dir.isDirectory() && !dir.mkdirs()) throw new IOException("cannot make " + dir);
        File copy = new File(dir, name);
        try (OutputStream out = new FileOutputStream(copy)) {
            byte[] buffer = new byte[16384];
            for (int n; (n = in.read(buffer)) > 0;) out.write(buffer, 0, n);
        }
        return copy;
    }

    /**
     * The mail app reads the picture through the file provider's content
     * address, with read access granted for this one mail.
     */
    private void mailPicture(String subject, String body, File picture) {
        Uri uri = FileProvider.getUriForFile(m_activity, m_activity.getPackageName() + SHARE_AUTHORITY_SUFFIX, picture);
        Intent intent = new Intent(Intent.ACTION_SEND);
        intent.setType("image/jpeg");
        intent.putExtra(Intent.EXTRA_SUBJECT, subject);
        intent.putExtra(Intent.EXTRA_TEXT, body);
        intent.putExtra(Intent.EXTRA_STREAM, uri);
        intent.addFlags(Intent.FLAG_GRANT_READ_URI_PERMISSION);
        Intent chooser = Intent.createChooser(intent, null);
        chooser.addFlags(Intent.FLAG_GRANT_READ_URI_PERMISSION);
        open(chooser);
    }

    /**
     * Where the native side writes photos (each album a folder below it);
     * empty when photos cannot be saved now. Up to Android 9 this is the
     * shared Pictures folder, which needs the storage permission from
     * Android 6 on: the first save asks for it and fails (the answer comes
     * later, on the interface thread); a refusal is explained there.
     */
    public String getSdCardPath() {
        if (Build.VERSION.SDK_INT >= 29) {
            File staging = new File(m_activity.getCacheDir(), STAGING_FOLDER);
            if (!staging.isDirectory() && !staging.mkdirs()) Log.e(TAG, "cannot make " + staging);
            return staging.getAbsolutePath();
        }
        if (Build.VERSION.SDK_INT >= 23 && m_activity.checkSelfPermission(Manifest.permission.WRITE_EXTERNAL_STORAGE)
                != PackageManager.PERMISSION_GRANTED) {
            askForStorage();
            return "";
        }
        File pictures = Environment.getExternalStoragePublicDirectory(Environment.DIRECTORY_PICTURES);
        if (pictures == null) return "";
        if (!pictures.isDirectory() && !pictures.mkdirs()) Log.e(TAG, "cannot make " + pictures);
        return pictures.getAbsolutePath();
    }

    private void askForStorage() {
        final boolean first = !m_askedForStorage;
        m_askedForStorage = true;
        onUiThread(new Runnable() {
            @Override
            public void run() {
                if (first || m_activity.shouldShowRequestPermissionRationale(Manifest.permission.WRITE_EXTERNAL_STORAGE)) {
                    m_activity.requestPermissions(new String[] {Manifest.permission.WRITE_EXTERNAL_STORAGE},
                            LaunchActivity.STORAGE_REQUEST);
                } else {
                    Toast.makeText(m_activity, "Photos cannot be saved without access to the device's storage. "
                            + "Allow it in the app's settings.", Toast.LENGTH_LONG).show();
                }
            }
        });
    }

    public boolean checkNetworkAvailable() {
        ConnectivityManager manager =
                (ConnectivityManager) m_activity.getSystemService(Context.CONNECTIVITY_SERVICE);
        if (manager == null) return false;
        NetworkInfo info = manager.getActiveNetworkInfo();
        return info != null && info.isConnected();
    }

    public boolean isTabletAvailable() {
        int size = m_activity.getResources().getConfiguration().screenLayout & Configuration.SCREENLAYOUT_SIZE_MASK;
        return size >= Configuration.SCREENLAYOUT_SIZE_LARGE;
    }

    public float densityScale() {
        return m_activity.getResources().getDisplayMetrics().density;
    }

    /** The advertising partner's news screen; this build carries no advertising. */
    public void newsBlast() {
        Log.i(TAG, "newsBlast: no advertising in this build");
    }

    /** Closes the analytics session; this build reports no analytics. */
    public void endSession() {
        Log.i(TAG, "endSession: no analytics in this build");
    }

    /**
     * Makes a saved photo visible in the gallery; true only when it is there.
     * From Android 10 on the photo is copied from the cache into the media
     * store, into Pictures/ and the album (the folder the native side wrote
     * it in), and the cached file is removed either way.
     */
    public boolean refreshDCIM(String path) {
        File photo = new File(path);
        if (Build.VERSION.SDK_INT >= 29) {
            File album = photo.getParentFile();
            boolean published = album != null && MediaStorePhotos.publish(m_activity.getContentResolver(),
                    MediaStore.Images.Media.getContentUri(MediaStore.VOLUME_EXTERNAL_PRIMARY), photo, album.getName());
            if (photo.exists() && !photo.delete()) Log.e(TAG, "cannot remove " + photo);
            return published;
        }
        if (!photo.isFile()) return false;
        MediaScannerConnection.scanFile(m_activity, new String[] {path}, new String[] {"image/jpeg"}, null);
        return true;
    }

    private Uri photoCollection() {
        return MediaStore.Images.Media.getContentUri(MediaStore.VOLUME_EXTERNAL_PRIMARY);
    }

    /**
     * The folder of the album's files up to Android 9; null from Android 10
     * on, where the album is rows of the media store.
     */
    public String albumFolder(String album) {
        if (Build.VERSION.SDK_INT >= 29) return null;
        File pictures = Environment.getExternalStoragePublicDirectory(Environment.DIRECTORY_PICTURES);
        return pictures == null ? null : new File(pictures, album).getAbsolutePath();
    }

    /** The names of the album's photos in the media store (from Android 10 on). */
    public String[] albumPhotos(String album) {
        if (Build.VERSION.SDK_INT < 29) return new String[0];
        return MediaStorePhotos.list(m_activity.getContentResolver(), photoCollection(), album);
    }

    /** One photo's bytes from the media store, or null; called from the game's worker threads. */
    public byte[] albumPhoto(String album, String name) {
        if (Build.VERSION.SDK_INT < 29) return null;
        return MediaStorePhotos.read(m_activity.getContentResolver(), photoCollection(), album, name);
    }

    /**
     * Removes one photo of the album from the gallery. Up to Android 9 the
     * file goes (if the native side has not removed it already) and so does
     * its row, found by its path.
     */
    public boolean deleteAlbumPhoto(String album, String name) {
        if (Build.VERSION.SDK_INT >= 29) {
            return MediaStorePhotos.delete(m_activity.getContentResolver(), photoCollection(), album, name);
        }
        String folder = albumFolder(album);
        if (folder == null) return false;
        File photo = new File(folder, name);
        if (photo.exists() && !photo.delete()) return false;
        try {
            m_activity.getContentResolver().delete(MediaStore.Images.Media.EXTERNAL_CONTENT_URI,
                    MediaStore.MediaColumns.DATA + "=?", new String[] {photo.getAbsolutePath()});
        } catch (RuntimeException e) {
            Log.e(TAG, "cannot remove " + photo + " from the gallery: " + e);
        }
        return true;
    }
}
