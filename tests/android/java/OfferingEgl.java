import javax.microedition.khronos.egl.EGL10;
import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.egl.EGLDisplay;

/**
 * An EGL that offers a fixed list of configurations, each given as red,
 * green, blue, alpha, depth and stencil sizes, and chooses among them the
 * way eglChooseConfig does: every size at least the one asked for.
 */
public final class OfferingEgl implements EGL10 {
    public static final class Config extends EGLConfig {
        final int[] sizes;

        Config(int[] sizes) {
            this.sizes = sizes;
        }
    }

    private static final int[] NAMES = {EGL_RED_SIZE, EGL_GREEN_SIZE, EGL_BLUE_SIZE, EGL_ALPHA_SIZE, EGL_DEPTH_SIZE,
                                        EGL_STENCIL_SIZE};
    private final Config[] m_offered;

    public OfferingEgl(int[]... offered) {
        m_offered = new Config[offered.length];
        for (int i = 0; i < offered.length; i++) m_offered[i] = new Config(offered[i]);
    }

    private static int index(int name) {
        for (int i = 0; i < NAMES.length; i++) if (NAMES[i] == name) return i;
        return -1;
    }

    @Override
    public boolean eglChooseConfig(EGLDisplay display, int[] attributes, EGLConfig[] configs, int size, int[] count) {
        int n = 0;
        for (Config c : m_offered) {
            boolean ok = true;
            for (int i = 0; attributes[i] != EGL_NONE; i += 2) {
                int at = index(attributes[i]);
                if (at >= 0 && c.sizes[at] < attributes[i + 1]) ok = false;
            }
            if (!ok) continue;
            if (configs != null && n < size) configs[n] = c;
            n++;
        }
        count[0] = configs == null ? n : Math.min(n, size);
        return true;
    }

    @Override
    public boolean eglGetConfigAttrib(EGLDisplay display, EGLConfig config, int attribute, int[] value) {
        int at = index(attribute);
        if (at < 0) return false;
        value[0] = ((Config) config).sizes[at];
        return true;
    }

    /** The sizes of a configuration this EGL offered. */
    public static int[] sizes(EGLConfig config) {
        return ((Config) config).sizes;
    }
}
