// Compile-time stand-in for one Android SDK class: signatures only, for
// the javac check of the Java host. Never packaged or run.
package android.opengl;
public class GLSurfaceView extends android.view.View {
    public static final int RENDERMODE_WHEN_DIRTY = 0;
    public static final int RENDERMODE_CONTINUOUSLY = 1;
    public interface Renderer {
        void onSurfaceCreated(javax.microedition.khronos.opengles.GL10 gl, javax.microedition.khronos.egl.EGLConfig config);
        void onSurfaceChanged(javax.microedition.khronos.opengles.GL10 gl, int width, int height);
        void onDrawFrame(javax.microedition.khronos.opengles.GL10 gl);
    }
    public interface EGLConfigChooser {
        javax.microedition.khronos.egl.EGLConfig chooseConfig(javax.microedition.khronos.egl.EGL10 egl, javax.microedition.khronos.egl.EGLDisplay display);
    }
    public void setEGLConfigChooser(EGLConfigChooser chooser) { throw new RuntimeException("stub"); }
    public GLSurfaceView(android.content.Context context) { super(context); }
    public void setEGLContextClientVersion(int version) { throw new RuntimeException("stub"); }
    public void setEGLConfigChooser(int red, int green, int blue, int alpha, int depth, int stencil) { throw new RuntimeException("stub"); }
    public void setPreserveEGLContextOnPause(boolean preserve) { throw new RuntimeException("stub"); }
    public void setRenderer(Renderer renderer) { throw new RuntimeException("stub"); }
    public void setRenderMode(int renderMode) { throw new RuntimeException("stub"); }
    public void queueEvent(Runnable r) { throw new RuntimeException("stub"); }
    public void requestRender() { throw new RuntimeException("stub"); }
    public void onPause() { throw new RuntimeException("stub"); }
    public void onResume() { throw new RuntimeException("stub"); }
}
