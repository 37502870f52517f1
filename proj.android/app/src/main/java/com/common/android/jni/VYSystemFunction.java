package com.common.android.jni;

import android.app.Activity;
import android.app.AlertDialog;
import android.content.ActivityNotFoundException;
import android.content.Context;
import android.content.Intent;
import android.content.res.Configuration;
import android.media.MediaScannerConnection;
import android.net.ConnectivityManager;
import android.net.NetworkInfo;
import android.net.Uri;
import android.os.Environment;
import android.util.Log;
import android.widget.Toast;

import java.io.File;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;

/**
 * The platform services that the game's native bridge calls, by name and
 * signature, on the GL thread. Anything that touches the user interface is
 * moved to the activity's interface thread; the answers (storage path,
 * network, tablet, density) are read directly.
 */
public class VYSystemFunction {
    private static final String TAG = "VYSystemFunction";
    /** The store's query for the publisher's other games. */
    private static final String MORE_GAMES = "market://search?q=pub:Common%20Android";
    private static final String CONTACT_ADDRESS = "support@common-android.example";
    /** Shared pictures go here first, so that the media store can hand out a content address. */
    private static final String SHARE_FOLDER = "share";

    private final Activity m_activity;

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

    /** A mail with a picture from the package's assets, copied out first. */
    public void sendEmailAndAssetPic(String subject, String body, String assetPath) {
        File copy = new File(shareDirectory(), new File(assetPath).getName());
        try (InputStream in = m_activity.getAssets().open(assetPath);
             OutputStream out = new FileOutputStream(copy)) {
            byte[] buffer = new byte[16384];
            for (int n; (n = in.read(buffer)) > 0;) out.write(buffer, 0, n);
        } catch (IOException e) {
            Log.e(TAG, "cannot copy " + assetPath + ": " + e);
            return;
        }
        sendEmailAndFilePic(subject, body, copy.getAbsolutePath());
    }

    /**
     * A mail with a picture file. The file is scanned into the media store,
     * whose content address other applications may read (a file address
     * may not leave the app).
     */
    public void sendEmailAndFilePic(final String subject, final String body, String filePath) {
        MediaScannerConnection.scanFile(m_activity, new String[] {filePath}, new String[] {"image/jpeg"},
                new MediaScannerConnection.OnScanCompletedListener() {
                    @Override
                    public void onScanCompleted(String path, Uri uri) {
                        Intent intent = new Intent(Intent.ACTION_SEND);
                        intent.setType("image/jpeg");
                        intent.putExtra(Intent.EXTRA_SUBJECT, subject);
                        intent.putExtra(Intent.EXTRA_TEXT, body);
                        if (uri != null) intent.putExtra(Intent.EXTRA_STREAM, uri);
                        intent.addFlags(Intent.FLAG_GRANT_READ_URI_PERMISSION);
                        open(Intent.createChooser(intent, null));
                    }
                });
    }

    private File shareDirectory() {
        File dir = new File(getSdCardPath(), SHARE_FOLDER);
        if (!dir.isDirectory() && !dir.mkdirs()) Log.e(TAG, "cannot make " + dir);
        return dir;
    }

    /** The device's pictures collection; the bridge saves photos in a folder below it. */
    public String getSdCardPath() {
        File pictures = Environment.getExternalStoragePublicDirectory(Environment.DIRECTORY_PICTURES);
        if (pictures == null) return "";
        if (!pictures.isDirectory() && !pictures.mkdirs()) Log.e(TAG, "cannot make " + pictures);
        return pictures.getAbsolutePath();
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

    /** Makes a saved picture visible in the gallery. */
    public void refreshDCIM(String path) {
        MediaScannerConnection.scanFile(m_activity, new String[] {path}, new String[] {"image/jpeg"}, null);
    }
}
