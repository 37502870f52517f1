import android.content.ContentResolver;
import android.content.ContentValues;
import android.database.Cursor;
import android.net.Uri;

import java.io.ByteArrayInputStream;
import java.io.ByteArrayOutputStream;
import java.io.FileNotFoundException;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;

/**
 * A media store in memory: rows with their values and bytes, and every call
 * recorded ("insert ...", "write N", "close", "update ...", "delete",
 * "query ...", "read ..."). Like the real one it keeps a row's folder with a
 * closing slash, and its queries pass pending rows by.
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
        ContentValues kept = new ContentValues();
        for (String key : new String[] {"_display_name", "mime_type", "relative_path"}) {
            Object value = values.get(key);
            if (value instanceof String) kept.put(key, (String) value);
        }
        Object folder = kept.get("relative_path");
        if (folder instanceof String && !((String) folder).endsWith("/")) kept.put("relative_path", folder + "/");
        Object pending = values.get("is_pending");
        if (pending instanceof Integer) kept.put("is_pending", (Integer) pending);
        rows.put(row, kept);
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

    /**
     * The two selections the host makes: rows of a folder ("relative_path IN
     * (?, ?)"), and one of them by name ("... AND _display_name=?").
     */
    @Override
    public Cursor query(Uri collection, String[] projection, String selection, String[] args, String sortOrder) {
        calls.add("query " + selection + " " + java.util.Arrays.toString(args));
        final List<Object[]> found = new ArrayList<>();
        for (Map.Entry<String, ContentValues> e : rows.entrySet()) {
            ContentValues v = e.getValue();
            if (!e.getKey().startsWith(collection + "/") || !Integer.valueOf(0).equals(v.get("is_pending"))) continue;
            Object folder = v.get("relative_path");
            if (!args[0].equals(folder) && !args[1].equals(folder)) continue;
            if (selection.contains("_display_name=?") && !args[2].equals(v.get("_display_name"))) continue;
            long id = Long.parseLong(e.getKey().substring(e.getKey().lastIndexOf('/') + 1));
            found.add(new Object[] {id, v.get("_display_name")});
        }
        return new Cursor() {
            private int m_at = -1;
            @Override public boolean moveToNext() { return ++m_at < found.size(); }
            @Override public int getColumnIndexOrThrow(String column) {
                if (column.equals("_id")) return 0;
                if (column.equals("_display_name")) return 1;
                throw new IllegalArgumentException("no column " + column);
            }
            @Override public String getString(int column) { return (String) found.get(m_at)[column]; }
            @Override public long getLong(int column) { return (Long) found.get(m_at)[column]; }
            @Override public void close() {}
        };
    }

    @Override
    public InputStream openInputStream(Uri uri) throws FileNotFoundException {
        calls.add("read " + uri);
        ByteArrayOutputStream stored = bytes.get(uri.toString());
        if (stored == null) throw new FileNotFoundException(uri.toString());
        return new ByteArrayInputStream(stored.toByteArray());
    }

    /** Rows a gallery would show: those no longer pending. */
    public int visibleRows() {
        int n = 0;
        for (ContentValues v : rows.values()) if (Integer.valueOf(0).equals(v.get("is_pending"))) n++;
        return n;
    }
}
