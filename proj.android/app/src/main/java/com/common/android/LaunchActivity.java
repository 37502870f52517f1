package com.common.android;

import android.Manifest;
import android.app.Activity;
import android.content.pm.PackageManager;
import android.opengl.GLSurfaceView;
import android.os.Build;
import android.os.Bundle;
import android.view.KeyEvent;
import android.view.MotionEvent;
import android.view.View;
import android.view.Window;
import android.view.WindowManager;

import com.common.android.jni.VYSystemFunction;

import java.util.concurrent.CountDownLatch;
import java.util.concurrent.TimeUnit;

/**
 * The game's activity: a full-screen, portrait GL surface. Every lifecycle
 * step, touch and key goes to the native glue on the GL thread (through
 * queueEvent), since the engine runs on the thread that owns the context.
 */
public class LaunchActivity extends Activity {
    static {
        System.loadLibrary("salon");
    }

    private GLSurfaceView m_view;
    private VYSystemFunction m_bridge;
    private AudioPlayer m_audio;

    /** Records the Java virtual machine for the platform services bridge. */
    public native void nativeInit();
    /** Forgets the virtual machine again. */
    public native void nativeFinalize();

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        requestWindowFeature(Window.FEATURE_NO_TITLE);
        getWindow().setFlags(WindowManager.LayoutParams.FLAG_FULLSCREEN, WindowManager.LayoutParams.FLAG_FULLSCREEN);
        getWindow().addFlags(WindowManager.LayoutParams.FLAG_KEEP_SCREEN_ON);

        nativeInit();
        m_bridge = new VYSystemFunction(this);
        m_bridge.nativeInit();
        m_audio = new AudioPlayer(this);
        NativeGlue.nativeSetContext(this, getAssets(), getFilesDir().getAbsolutePath(), m_audio);

        m_view = new GLSurfaceView(this);
        m_view.setEGLContextClientVersion(2);
        // Depth and stencil for the engine's clipping; 8 bits per colour.
        m_view.setEGLConfigChooser(8, 8, 8, 8, 16, 8);
        // Keeps the context over a pause where the GPU allows it; when it
        // does not, the renderer's next onSurfaceCreated reports the loss.
        m_view.setPreserveEGLContextOnPause(true);
        m_view.setRenderer(new GameRenderer(this, m_view));
        // Frames on demand: the renderer asks for the next frame when the
        // engine has one to draw, and every event handed to the engine asks.
        m_view.setRenderMode(GLSurfaceView.RENDERMODE_WHEN_DIRTY);
        setContentView(m_view);
        hideSystemBars();

        if (Build.VERSION.SDK_INT >= 23 && Build.VERSION.SDK_INT <= 28
                && checkSelfPermission(Manifest.permission.WRITE_EXTERNAL_STORAGE)
                        != PackageManager.PERMISSION_GRANTED) {
            requestPermissions(new String[] {Manifest.permission.WRITE_EXTERNAL_STORAGE}, 1);
        }
    }

    private void hideSystemBars() {
        m_view.setSystemUiVisibility(View.SYSTEM_UI_FLAG_FULLSCREEN | View.SYSTEM_UI_FLAG_HIDE_NAVIGATION
                | View.SYSTEM_UI_FLAG_IMMERSIVE_STICKY | View.SYSTEM_UI_FLAG_LAYOUT_STABLE);
    }

    @Override
    public void onWindowFocusChanged(boolean hasFocus) {
        super.onWindowFocusChanged(hasFocus);
        if (hasFocus) hideSystemBars();
    }

    @Override
    protected void onPause() {
        // The engine saves its canvases while the context is still current,
        // so the pause runs on the GL thread before the view lets it go.
        final CountDownLatch done = new CountDownLatch(1);
        m_view.queueEvent(new Runnable() {
            @Override
            public void run() {
                NativeGlue.nativePause();
                done.countDown();
            }
        });
        try {
            done.await(2, TimeUnit.SECONDS);
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
        m_view.onPause();
        super.onPause();
    }

    @Override
    protected void onResume() {
        super.onResume();
        m_view.onResume();
        m_view.queueEvent(new Runnable() {
            @Override
            public void run() {
                NativeGlue.nativeResume();
            }
        });
        m_view.requestRender();
    }

    @Override
    protected void onDestroy() {
        if (isFinishing()) {
            m_view.queueEvent(new Runnable() {
                @Override
                public void run() {
                    NativeGlue.nativeQuit();
                }
            });
        }
        m_audio.release();
        m_bridge.nativeDestroy();
        nativeFinalize();
        super.onDestroy();
    }

    @Override
    public boolean onTouchEvent(MotionEvent event) {
        final int action = event.getActionMasked();
        final int index = event.getActionIndex();
        final int count = event.getPointerCount();
        final int[] ids = new int[count];
        final float[] xs = new float[count];
        final float[] ys = new float[count];
        for (int i = 0; i < count; i++) {
            ids[i] = event.getPointerId(i);
            xs[i] = event.getX(i);
            ys[i] = event.getY(i);
        }
        m_view.queueEvent(new Runnable() {
            @Override
            public void run() {
                NativeGlue.nativeTouches(action, index, ids, xs, ys);
            }
        });
        m_view.requestRender();
        return true;
    }

    @Override
    public boolean onKeyDown(int keyCode, KeyEvent event) {
        if (keyCode != KeyEvent.KEYCODE_BACK) return super.onKeyDown(keyCode, event);
        // One back action per press: held keys repeat, and the release is not sent.
        if (event.getRepeatCount() == 0) {
            m_view.queueEvent(new Runnable() {
                @Override
                public void run() {
                    NativeGlue.nativeKeyDown(KeyEvent.KEYCODE_BACK);
                }
            });
            m_view.requestRender();
        }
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
