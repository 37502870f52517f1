// Stand-in for one Android SDK class with just enough behaviour for the
// JVM run of the Java host's media-store code (and signatures for the javac
// check). Never packaged.
package android.content;
public abstract class ContentResolver {
    public abstract android.net.Uri insert(android.net.Uri url, ContentValues values);
    public abstract java.io.OutputStream openOutputStream(android.net.Uri uri) throws java.io.FileNotFoundException;
    public abstract int update(android.net.Uri uri, ContentValues values, String where, String[] selectionArgs);
    public abstract int delete(android.net.Uri url, String where, String[] selectionArgs);
    // The recording resolver of the JVM run answers these.
    public android.database.Cursor query(android.net.Uri uri, String[] projection, String selection,
                                         String[] selectionArgs, String sortOrder) {
        throw new UnsupportedOperationException("stub");
    }
    public java.io.InputStream openInputStream(android.net.Uri uri) throws java.io.FileNotFoundException {
        throw new UnsupportedOperationException("stub");
    }
}
