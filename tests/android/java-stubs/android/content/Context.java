// Compile-time stand-in for one Android SDK class: signatures only, for
// the javac check of the Java host. Never packaged or run.
package android.content;
public abstract class Context {
    public static final String CONNECTIVITY_SERVICE = "connectivity";
    public abstract android.content.res.AssetManager getAssets();
    public abstract android.content.res.Resources getResources();
    public static final String AUDIO_SERVICE = "audio";
    public abstract java.io.File getFilesDir();
    public abstract java.io.File getCacheDir();
    public abstract android.content.ContentResolver getContentResolver();
    public abstract String getPackageName();
    public abstract Object getSystemService(String name);
    public abstract int checkSelfPermission(String permission);
    public abstract void startActivity(Intent intent);
}
