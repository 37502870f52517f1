// Compile-time stand-in for one Android SDK class: signatures only, for
// the javac check of the Java host. Never packaged or run.
package android.os;
public final class LocaleList {
    public String toLanguageTags() { throw new RuntimeException("stub"); }
}
