import android.content.ContentResolver;
import android.content.ContentValues;
import android.net.Uri;

import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.io.OutputStream;
import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;

/**
 * A media store in memory: rows with their values and bytes, and every call
 * recorded ("insert ...", "write N", "close", "update ...", "delete").
 * failAfter >= 0 makes the stream fail once that many bytes are written;
 * noRow makes insert answer null; noUpdate makes update change nothing.
 */
public final class RecordingResolver extends ContentResolver {
    public final List<String> calls = new ArrayList<>();
    /** Rows by address: their values and their bytes. */
    public final Map<String, ContentValues> rows = new LinkedHashMap<>();
    public final Map<String, ByteArrayOutputStream> bytes = new LinkedHashMap<>();
    public int failAfter = -1;
    public boolean noRow;
    public boolean noUpdate;
    private int m_next = 1;

    @Override
    public Uri insert(Uri collection, ContentValues values) {
        calls.add("insert " + collection + " " + values);
        if (noRow) return null;
        String row = collection + "/" + m_next++;
        rows.put(row, values);
        bytes.put(row, new ByteArrayOutputStream());
        return Uri.parse(row);
    }

    @Override
    public OutputStream openOutputStream(final Uri uri) {
        final ByteArrayOutputStream sink = bytes.get(uri.toString());
        return new OutputStream() {
            private int m_written;

            @Override
            public void write(int b) throws IOException {
                write(new byte[] {(byte) b}, 0, 1);
            }

            @Override
            public void write(byte[] data, int offset, int length) throws IOException {
                if (failAfter >= 0 && m_written + length > failAfter) {
                    calls.add("write fails");
                    throw new IOException("no space left on the device");
                }
                sink.write(data, offset, length);
                m_written += length;
                calls.add("write " + length);
            }

            @Override
            public void close() {
                calls.add("close");
            }
        };
    }

    @Override
    public int update(Uri uri, ContentValues values, String where, String[] selectionArgs) {
        calls.add("update " + uri + " " + values);
        ContentValues row = rows.get(uri.toString());
        if (noUpdate || row == null) return 0;
        row.put("is_pending", (Integer) values.get("is_pending"));
        return 1;
    }

    @Override
    public int delete(Uri uri, String where, String[] selectionArgs) {
        calls.add("delete " + uri);
        bytes.remove(uri.toString());
        return rows.remove(uri.toString()) == null ? 0 : 1;
    }

    /** Rows a gallery would show: those no longer pending. */
    public int visibleRows() {
        int n = 0;
        for (ContentValues v : rows.values()) if (Integer.valueOf(0).equals(v.get("is_pending"))) n++;
        return n;
    }
}
