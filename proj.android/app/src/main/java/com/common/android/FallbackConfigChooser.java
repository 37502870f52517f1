package com.common.android;

import android.opengl.GLSurfaceView;

import javax.microedition.khronos.egl.EGL10;
import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.egl.EGLDisplay;

/**
 * Picks the surface's EGL configuration: 8 bits per colour with depth and
 * stencil (the engine clips with the stencil), else without stencil, else
 * 565 colour. Each step takes a configuration with exactly these colour
 * sizes and at least this depth and stencil, so a device that offers only
 * some of them still gets a surface instead of an exception.
 */
public final class FallbackConfigChooser implements GLSurfaceView.EGLConfigChooser {
    private static final int EGL_OPENGL_ES2_BIT = 4;
    /** red, green, blue, alpha, depth, stencil; best first. */
    static final int[][] CHOICES = {{8, 8, 8, 8, 16, 8}, {8, 8, 8, 8, 16, 0}, {5, 6, 5, 0, 16, 0}};

    @Override
    public EGLConfig chooseConfig(EGL10 egl, EGLDisplay display) {
        for (int[] wanted : CHOICES) {
            EGLConfig config = find(egl, display, wanted);
            if (config != null) return config;
        }
        throw new IllegalArgumentException("no EGL configuration for OpenGL ES 2 on this device");
    }

    private static EGLConfig find(EGL10 egl, EGLDisplay display, int[] wanted) {
        int[] attributes = {
            EGL10.EGL_RED_SIZE, wanted[0], EGL10.EGL_GREEN_SIZE, wanted[1], EGL10.EGL_BLUE_SIZE, wanted[2],
            EGL10.EGL_ALPHA_SIZE, wanted[3], EGL10.EGL_DEPTH_SIZE, wanted[4], EGL10.EGL_STENCIL_SIZE, wanted[5],
            EGL10.EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL10.EGL_NONE};
        int[] count = new int[1];
        if (!egl.eglChooseConfig(display, attributes, null, 0, count) || count[0] <= 0) return null;
        EGLConfig[] configs = new EGLConfig[count[0]];
        if (!egl.eglChooseConfig(display, attributes, configs, configs.length, count)) return null;
        int[][] sizes = new int[count[0]][];
        for (int i = 0; i < count[0]; i++) {
            sizes[i] = new int[] {
                attribute(egl, display, configs[i], EGL10.EGL_RED_SIZE),
                attribute(egl, display, configs[i], EGL10.EGL_GREEN_SIZE),
                attribute(egl, display, configs[i], EGL10.EGL_BLUE_SIZE),
                attribute(egl, display, configs[i], EGL10.EGL_ALPHA_SIZE),
                attribute(egl, display, configs[i], EGL10.EGL_DEPTH_SIZE),
                attribute(egl, display, configs[i], EGL10.EGL_STENCIL_SIZE)};
        }
        int index = pick(sizes, wanted);
        return index < 0 ? null : configs[index];
    }

    /** The first of the offered sizes with the wanted colour exactly and enough depth and stencil, or -1. */
    static int pick(int[][] offered, int[] wanted) {
        for (int i = 0; i < offered.length; i++) {
            int[] s = offered[i];
            if (s[0] == wanted[0] && s[1] == wanted[1] && s[2] == wanted[2] && s[3] == wanted[3]
                    && s[4] >= wanted[4] && s[5] >= wanted[5]) {
                return i;
            }
        }
        return -1;
    }

    private static int attribute(EGL10 egl, EGLDisplay display, EGLConfig config, int name) {
        int[] value = new int[1];
        return egl.eglGetConfigAttrib(display, config, name, value) ? value[0] : 0;
    }
}
