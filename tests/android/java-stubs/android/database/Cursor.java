// Stand-in for one Android SDK interface (the recording resolver of the JVM
// run implements it; signatures for the javac check). Never packaged.
package android.database;
public interface Cursor extends java.io.Closeable {
    boolean moveToNext();
    int getColumnIndexOrThrow(String columnName);
    String getString(int columnIndex);
    long getLong(int columnIndex);
    @Override void close();
}
