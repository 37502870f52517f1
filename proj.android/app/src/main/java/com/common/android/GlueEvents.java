package com.common.android;

import java.util.concurrent.CountDownLatch;
import java.util.concurrent.Executor;
import java.util.concurrent.TimeUnit;

/**
 * What the activity's thread hands to the engine: each call is queued to
 * the GL thread (the view's queueEvent), where the engine runs, in the
 * order the activity saw them.
 */
public final class GlueEvents {
    /** How long a pause waits for the GL thread before the view lets the surface go. */
    private static final long PAUSE_WAIT_MS = 2000;

    private final Executor m_glThread;
    private final long m_waitMs;

    public GlueEvents(Executor glThread) {
        this(glThread, PAUSE_WAIT_MS);
    }

    /** With the longest wait of pause and destroy in milliseconds. */
    public GlueEvents(Executor glThread, long waitMs) {
        m_glThread = glThread;
        m_waitMs = waitMs;
    }

    /** One motion event: its masked action, the action's pointer index and every pointer. */
    public void touches(final int action, final int actionIndex, final int[] ids, final float[] xs, final float[] ys) {
        m_glThread.execute(new Runnable() {
            @Override
            public void run() {
                NativeGlue.nativeTouches(action, actionIndex, ids, xs, ys);
            }
        });
    }

    /** One back press or back gesture. */
    public void back() {
        m_glThread.execute(new Runnable() {
            @Override
            public void run() {
                NativeGlue.nativeKeyDown(NativeGlue.KEYCODE_BACK);
            }
        });
    }

    public void safeArea(final int left, final int top, final int right, final int bottom) {
        m_glThread.execute(new Runnable() {
            @Override
            public void run() {
                NativeGlue.nativeSafeArea(left, top, right, bottom);
            }
        });
    }

    public void languages(final String tags) {
        m_glThread.execute(new Runnable() {
            @Override
            public void run() {
                NativeGlue.nativeLanguages(tags);
            }
        });
    }

    /**
     * The activity pauses: the engine saves its canvases while the context
     * is still current, so this waits (a bounded time) until the GL thread
     * has done it. A finishing activity also quits there, while the GL
     * thread still exists. True when the GL thread got to it in time.
     */
    public boolean pause(final boolean finishing) {
        final CountDownLatch done = new CountDownLatch(1);
        m_glThread.execute(new Runnable() {
            @Override
            public void run() {
                NativeGlue.nativePause();
                if (finishing) NativeGlue.nativeQuit();
                done.countDown();
            }
        });
        return await(done);
    }

    /**
     * The activity is destroyed: the engine quits on the GL thread (again,
     * harmlessly, after a finishing pause; for the first time when the
     * activity was finished while paused), and release runs there right
     * after the quit has been handled. What release frees (the platform
     * services bridge with its global references, the audio player) is
     * what the quit and anything queued before it may still use, so it is
     * never freed from the activity's thread. Waits a bounded time and
     * answers whether the GL thread got there in time; when it did not,
     * release runs whenever the GL thread gets there, or never, if the
     * thread ends first (the references then last as long as the process).
     */
    public boolean destroy(final Runnable release) {
        final CountDownLatch done = new CountDownLatch(1);
        m_glThread.execute(new Runnable() {
            @Override
            public void run() {
                NativeGlue.nativeQuit();
                release.run();
                done.countDown();
            }
        });
        return await(done);
    }

    private boolean await(CountDownLatch done) {
        try {
            return done.await(m_waitMs, TimeUnit.MILLISECONDS);
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
            return false;
        }
    }

    public void resume() {
        m_glThread.execute(new Runnable() {
            @Override
            public void run() {
                NativeGlue.nativeResume();
            }
        });
    }
}
