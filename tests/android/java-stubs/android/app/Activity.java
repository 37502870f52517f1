// Compile-time stand-in for one Android SDK class: signatures only, for
// the javac check of the Java host. Never packaged or run.
package android.app;
public class Activity extends android.content.Context {
    protected void onCreate(android.os.Bundle savedInstanceState) { throw new RuntimeException("stub"); }
    protected void onPause() { throw new RuntimeException("stub"); }
    protected void onResume() { throw new RuntimeException("stub"); }
    protected void onDestroy() { throw new RuntimeException("stub"); }
    public void onWindowFocusChanged(boolean hasFocus) { throw new RuntimeException("stub"); }
    public boolean onTouchEvent(android.view.MotionEvent event) { throw new RuntimeException("stub"); }
    public boolean onKeyDown(int keyCode, android.view.KeyEvent event) { throw new RuntimeException("stub"); }
    public final boolean requestWindowFeature(int featureId) { throw new RuntimeException("stub"); }
    public android.view.Window getWindow() { throw new RuntimeException("stub"); }
    public void setContentView(android.view.View view) { throw new RuntimeException("stub"); }
    public final void requestPermissions(String[] permissions, int requestCode) { throw new RuntimeException("stub"); }
    public boolean isFinishing() { throw new RuntimeException("stub"); }
    public void finish() { throw new RuntimeException("stub"); }
    public final void runOnUiThread(Runnable action) { throw new RuntimeException("stub"); }
    public android.content.res.AssetManager getAssets() { throw new RuntimeException("stub"); }
    public android.content.res.Resources getResources() { throw new RuntimeException("stub"); }
    public java.io.File getFilesDir() { throw new RuntimeException("stub"); }
    public java.io.File getCacheDir() { throw new RuntimeException("stub"); }
    public android.content.ContentResolver getContentResolver() { throw new RuntimeException("stub"); }
    public boolean shouldShowRequestPermissionRationale(String permission) { throw new RuntimeException("stub"); }
    public String getPackageName() { throw new RuntimeException("stub"); }
    public Object getSystemService(String name) { throw new RuntimeException("stub"); }
    public int checkSelfPermission(String permission) { throw new RuntimeException("stub"); }
    public void startActivity(android.content.Intent intent) { throw new RuntimeException("stub"); }
}
