package com.common.android;

import android.content.ContentResolver;
import android.content.ContentValues;
import android.net.Uri;
import android.os.Environment;
import android.provider.MediaStore;
import android.util.Log;

import java.io.File;
import java.io.FileInputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;

/**
 * Puts a finished JPEG into the device's pictures collection through the
 * media store (Android 10 and later, where apps may not write files into
 * the shared Pictures folder). The row is made pending, so no gallery shows
 * it while its bytes are written, and is published only once they all are;
 * on any failure the row is deleted again.
 */
public final class MediaStorePhotos {
    private static final String TAG = "VYSystemFunction";

    private MediaStorePhotos() {}

    /**
     * Copies jpeg into Pictures/album under the file's own name. True only
     * when the photo is published; false leaves no row behind.
     */
    public static boolean publish(ContentResolver resolver, Uri collection, File jpeg, String album) {
        if (!jpeg.isFile()) {
            Log.e(TAG, "no photo at " + jpeg);
            return false;
        }
        ContentValues values = new ContentValues();
        values.put(MediaStore.MediaColumns.DISPLAY_NAME, jpeg.getName());
        values.put(MediaStore.MediaColumns.MIME_TYPE, "image/jpeg");
        values.put(MediaStore.MediaColumns.RELATIVE_PATH, Environment.DIRECTORY_PICTURES + "/" + album);
        values.put(MediaStore.MediaColumns.IS_PENDING, 1);
        Uri row = null;
        try {
            row = resolver.insert(collection, values);
            if (row == null) throw new IOException("the media store made no row");
            try (InputStream in = new FileInputStream(jpeg); OutputStream out = resolver.openOutputStream(row)) {
                if (out == null) throw new IOException("the media store gave no stream");
                byte[] buffer = new byte[65536];
                for (int n; (n = in.read(buffer)) > 0;) out.write(buffer, 0, n);
            }
            ContentValues published = new ContentValues();
            published.put(MediaStore.MediaColumns.IS_PENDING, 0);
            if (resolver.update(row, published, null, null) != 1) throw new IOException("the photo was not published");
            return true;
        } catch (IOException | RuntimeException e) {
            Log.e(TAG, "cannot save " + jpeg.getName() + " to the pictures collection: " + e);
            if (row != null) {
                try {
                    resolver.delete(row, null, null);
                } catch (RuntimeException ignored) {
                    // The media store removes pending rows of its own accord after a while.
                }
            }
            return false;
        }
    }
}
