// Compile-time stand-in for one Android SDK class: signatures only, for
// the javac check of the Java host. Never packaged or run.
package javax.microedition.khronos.egl;
public abstract class EGLDisplay {}
