package com.common.android;

import android.opengl.GLSurfaceView;
import android.os.Build;
import android.os.Bundle;
import android.view.MotionEvent;
import android.view.View;
import android.view.WindowManager;
import android.widget.Toast;

import androidx.activity.ComponentActivity;
import androidx.activity.OnBackPressedCallback;
import androidx.core.graphics.Insets;
import androidx.core.view.OnApplyWindowInsetsListener;
import androidx.core.view.ViewCompat;
import androidx.core.view.WindowCompat;
import androidx.core.view.WindowInsetsCompat;
import androidx.core.view.WindowInsetsControllerCompat;

import com.common.android.jni.VYSystemFunction;

import java.util.Locale;
import java.util.concurrent.Executor;

/**
 * The game's activity: a full-screen, portrait GL surface drawn edge to edge.
 * Every lifecycle step, touch, back press and inset change goes to the
 * native glue on the GL thread (through queueEvent), since the engine runs
 * on the thread that owns the context.
 */
public class LaunchActivity extends ComponentActivity {
    static {
        System.loadLibrary("salon");
    }

    /** The request code of the storage permission (Android 6 to 9). */
    public static final int STORAGE_REQUEST = 1;

    private GLSurfaceView m_view;
    private VYSystemFunction m_bridge;
    private AudioPlayer m_audio;
    private GlueEvents m_events;

    /** Records the Java virtual machine for the platform services bridge. */
    public native void nativeInit();
    /** Forgets the virtual machine again. */
    public native void nativeFinalize();

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        getWindow().addFlags(WindowManager.LayoutParams.FLAG_KEEP_SCREEN_ON);
        // Drawn under the system bars and into the cutout; the insets tell
        // the game what to keep its buttons clear of.
        WindowCompat.setDecorFitsSystemWindows(getWindow(), false);
        if (Build.VERSION.SDK_INT >= 28) {
            WindowManager.LayoutParams attributes = getWindow().getAttributes();
            attributes.layoutInDisplayCutoutMode = WindowManager.LayoutParams.LAYOUT_IN_DISPLAY_CUTOUT_MODE_SHORT_EDGES;
            getWindow().setAttributes(attributes);
        }

        nativeInit();
        m_bridge = new VYSystemFunction(this);
        m_bridge.nativeInit();
        m_audio = new AudioPlayer(this);
        NativeGlue.nativeSetContext(this, getAssets(), getFilesDir().getAbsolutePath(), m_audio);

        m_view = new GLSurfaceView(this);
        m_view.setEGLContextClientVersion(2);
        m_view.setEGLConfigChooser(new FallbackConfigChooser());
        // Keeps the context over a pause where the GPU allows it; when it
        // does not, the renderer's next onSurfaceCreated reports the loss.
        m_view.setPreserveEGLContextOnPause(true);
        m_view.setRenderer(new GameRenderer(this, m_view));
        // Frames on demand: the renderer asks for the next frame when the
        // engine has one to draw, and every event handed to the engine asks.
        m_view.setRenderMode(GLSurfaceView.RENDERMODE_WHEN_DIRTY);
        setContentView(m_view);
        m_events = new GlueEvents(new Executor() {
            @Override
            public void execute(Runnable work) {
                m_view.queueEvent(work);
                // The view renders on demand: what reaches the engine may change the screen.
                m_view.requestRender();
            }
        });
        // Queued before the surface exists, so the launch reads them.
        m_events.languages(languageTags());
        ViewCompat.setOnApplyWindowInsetsListener(m_view, new OnApplyWindowInsetsListener() {
            @Override
            public WindowInsetsCompat onApplyWindowInsets(View view, WindowInsetsCompat insets) {
                Insets safe = insets.getInsets(WindowInsetsCompat.Type.systemBars()
                        | WindowInsetsCompat.Type.displayCutout());
                m_events.safeArea(safe.left, safe.top, safe.right, safe.bottom);
                return insets;
            }
        });
        hideSystemBars();

        // Back through the dispatcher: the key on older Android, the back
        // gesture (predictive back included) on newer. One call per press.
        getOnBackPressedDispatcher().addCallback(this, new OnBackPressedCallback(true) {
            @Override
            public void handleOnBackPressed() {
                m_events.back();
            }
        });
    }

    /** The device's locale list as BCP 47 tags, best first (one locale before Android 7). */
    private String languageTags() {
        if (Build.VERSION.SDK_INT >= 24) return getResources().getConfiguration().getLocales().toLanguageTags();
        return Locale.getDefault().toLanguageTag();
    }

    private void hideSystemBars() {
        WindowInsetsControllerCompat controller = WindowCompat.getInsetsController(getWindow(), m_view);
        controller.hide(WindowInsetsCompat.Type.systemBars());
        controller.setSystemBarsBehavior(WindowInsetsControllerCompat.BEHAVIOR_SHOW_TRANSIENT_BARS_BY_SWIPE);
    }

    @Override
    public void onWindowFocusChanged(boolean hasFocus) {
        super.onWindowFocusChanged(hasFocus);
        if (hasFocus) hideSystemBars();
    }

    @Override
    protected void onPause() {
        // Before the view lets the surface go (see GlueEvents.pause).
        m_events.pause(isFinishing());
        m_view.onPause();
        super.onPause();
    }

    @Override
    protected void onResume() {
        super.onResume();
        m_view.onResume();
        m_events.resume();
    }

    @Override
    protected void onDestroy() {
        // The quit runs on the GL thread; the bridge, its global references
        // and the audio player go after it there, not from under it here.
        m_events.destroy(new Runnable() {
            @Override
            public void run() {
                m_audio.release();
                m_bridge.nativeDestroy();
                nativeFinalize();
            }
        });
        super.onDestroy();
    }

    @Override
    public void onRequestPermissionsResult(int requestCode, String[] permissions, int[] grantResults) {
        super.onRequestPermissionsResult(requestCode, permissions, grantResults);
        if (requestCode != STORAGE_REQUEST) return;
        boolean granted = grantResults.length > 0 && grantResults[0] == android.content.pm.PackageManager.PERMISSION_GRANTED;
        Toast.makeText(this, granted ? "Photos can be saved now: take your photo again."
                                     : "Photos cannot be saved without access to the device's storage.",
                Toast.LENGTH_LONG).show();
    }

    @Override
    public boolean onTouchEvent(MotionEvent event) {
        int action = event.getActionMasked();
        int index = event.getActionIndex();
        int count = event.getPointerCount();
        int[] ids = new int[count];
        float[] xs = new float[count];
        float[] ys = new float[count];
        for (int i = 0; i < count; i++) {
            ids[i] = event.getPointerId(i);
            xs[i] = event.getX(i);
            ys[i] = event.getY(i);
        }
        m_events.touches(action, index, ids, xs, ys);
        return true;
    }

    /** Called on the GL thread once the application ended (the quit dialog's yes). */
    void onApplicationEnded() {
        runOnUiThread(new Runnable() {
            @Override
            public void run() {
                finish();
            }
        });
    }
}
