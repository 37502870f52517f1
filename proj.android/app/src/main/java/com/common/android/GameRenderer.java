package com.common.android;

import android.opengl.GLSurfaceView;

import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.opengles.GL10;

/**
 * Hands the GL thread's calls to the native glue. The first surface creation
 * launches the game; every later one means the context was lost.
 */
final class GameRenderer implements GLSurfaceView.Renderer {
    private final LaunchActivity m_activity;
    private final GLSurfaceView m_view;
    private boolean m_ended;
    private final Runnable m_requestRender = new Runnable() {
        @Override
        public void run() {
            m_view.requestRender();
        }
    };

    GameRenderer(LaunchActivity activity, GLSurfaceView view) {
        m_activity = activity;
        m_view = view;
    }

    @Override
    public void onSurfaceCreated(GL10 unused, EGLConfig config) {
        // The view is laid out before its surface exists; onSurfaceChanged
        // follows with the surface's own size.
        NativeGlue.nativeSurfaceCreated(Math.max(m_view.getWidth(), 1), Math.max(m_view.getHeight(), 1));
    }

    @Override
    public void onSurfaceChanged(GL10 unused, int width, int height) {
        NativeGlue.nativeSurfaceChanged(width, height);
    }

    @Override
    public void onDrawFrame(GL10 unused) {
        if (m_ended) return;
        if (!NativeGlue.nativeDrawFrame()) {
            m_ended = true;
            m_activity.onApplicationEnded();
            return;
        }
        // The view renders when asked: the engine says when the next frame
        // changes something (input asks by itself, see LaunchActivity).
        final double next = NativeGlue.nativeSecondsToNextFrame();
        if (next == 0) {
            m_view.requestRender();
        } else if (next > 0) {
            m_view.postDelayed(m_requestRender, (long) Math.ceil(next * 1000.0));
        }
    }
}
