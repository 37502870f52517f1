// Compile-time stand-in for one Android SDK interface: signatures only, for
// the javac check of the Java host. Never packaged or run.
package android.database;
public interface Cursor extends java.io.Closeable {
    boolean moveToNext();
    int getColumnIndexOrThrow(String columnName);
    String getString(int columnIndex);
    long getLong(int columnIndex);
    @Override void close();
}
