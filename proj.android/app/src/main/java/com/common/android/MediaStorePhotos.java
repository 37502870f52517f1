package com.common.android;

import android.content.ContentResolver;
import android.content.ContentUris;
import android.content.ContentValues;
import android.database.Cursor;
import android.net.Uri;
import android.os.Environment;
import android.provider.MediaStore;
import android.util.Log;

import java.io.File;
import java.io.FileInputStream;
import java.io.IOException;
import java.io.ByteArrayOutputStream;
import java.io.InputStream;
import java.io.OutputStream;
import java.util.ArrayList;
import java.util.List;

/**
 * Puts a finished JPEG into the device's pictures collection through the
 * media store (Android 10 and later, where apps may not write files into
 * the shared Pictures folder). The row is made pending, so no gallery shows
 * it while its bytes are written, and is published only once they all are;
 * on any failure the row is deleted again.
 *
 * The game reads its album back from the same rows: from Android 10 an
 * app sees the rows it made without any permission, and may read and
 * delete them.
 */
public final class MediaStorePhotos {
    private static final String TAG = "VYSystemFunction";

    /** The largest photo read back; a bigger row counts as unreadable. */
    private static final int MAX_PHOTO_BYTES = 64 << 20;

    private MediaStorePhotos() {}

    /** The album's folder below the collection, as publish files it. */
    private static String relativePath(String album) {
        return Environment.DIRECTORY_PICTURES + "/" + album;
    }

    /** Rows of the album: the media store keeps the folder with a closing slash. */
    private static final String IN_ALBUM = MediaStore.MediaColumns.RELATIVE_PATH + " IN (?, ?)";

    private static String[] albumArgs(String album, String... more) {
        String[] args = new String[2 + more.length];
        args[0] = relativePath(album);
        args[1] = relativePath(album) + "/";
        System.arraycopy(more, 0, args, 2, more.length);
        return args;
    }

    /** The names of the photos this app published into Pictures/album; empty when none can be read. */
    public static String[] list(ContentResolver resolver, Uri collection, String album) {
        List<String> names = new ArrayList<>();
        String[] columns = {MediaStore.MediaColumns.DISPLAY_NAME};
        try (Cursor rows = resolver.query(collection, columns, IN_ALBUM, albumArgs(album), null)) {
            if (rows == null) return new String[0];
            int name = rows.getColumnIndexOrThrow(MediaStore.MediaColumns.DISPLAY_NAME);
            while (rows.moveToNext()) {
                String value = rows.getString(name);
                if (value != null) names.add(value);
            }
        } catch (RuntimeException e) {
            Log.e(TAG, "cannot list the album " + album + ": " + e);
        }
        return names.toArray(new String[0]);
    }

    /** The row of one photo of the album, or null. */
    private static Uri find(ContentResolver resolver, Uri collection, String album, String name) {
        String[] columns = {MediaStore.MediaColumns._ID};
        String where = IN_ALBUM + " AND " + MediaStore.MediaColumns.DISPLAY_NAME + "=?";
        try (Cursor rows = resolver.query(collection, columns, where, albumArgs(album, name), null)) {
            if (rows == null || !rows.moveToNext()) return null;
            return ContentUris.withAppendedId(collection, rows.getLong(rows.getColumnIndexOrThrow(MediaStore.MediaColumns._ID)));
        } catch (RuntimeException e) {
            Log.e(TAG, "cannot find " + name + " in the album " + album + ": " + e);
            return null;
        }
    }

    /** The bytes of one photo of the album, or null when it cannot be read. */
    public static byte[] read(ContentResolver resolver, Uri collection, String album, String name) {
        Uri row = find(resolver, collection, album, name);
        if (row == null) return null;
        try (InputStream in = resolver.openInputStream(row)) {
            if (in == null) return null;
            ByteArrayOutputStream out = new ByteArrayOutputStream();
            byte[] buffer = new byte[65536];
            for (int n; (n = in.read(buffer)) > 0;) {
                if (out.size() + n > MAX_PHOTO_BYTES) return null;
                out.write(buffer, 0, n);
            }
            return out.toByteArray();
        } catch (IOException | RuntimeException e) {
            Log.e(TAG, "cannot read " + name + " of the album " + album + ": " + e);
            return null;
        }
    }

    /** Deletes one photo of the album; true when no such row is left. */
    public static boolean delete(ContentResolver resolver, Uri collection, String album, String name) {
        Uri row = find(resolver, collection, album, name);
        if (row == null) return false;
        try {
            resolver.delete(row, null, null);
            return find(resolver, collection, album, name) == null;
        } catch (RuntimeException e) {
            Log.e(TAG, "cannot delete " + name + " of the album " + album + ": " + e);
            return false;
        }
    }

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
        values.put(MediaStore.MediaColumns.RELATIVE_PATH, relativePath(album));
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
