// Compile-time stand-in for one Android SDK class: signatures only, for
// the javac check of the Java host. Never packaged or run.
package android.app;
public class AlertDialog {
    public static class Builder {
        public Builder(android.content.Context context) { throw new RuntimeException("stub"); }
        public Builder setMessage(CharSequence message) { throw new RuntimeException("stub"); }
        public Builder setCancelable(boolean cancelable) { throw new RuntimeException("stub"); }
        public Builder setPositiveButton(int textId, android.content.DialogInterface.OnClickListener listener) { throw new RuntimeException("stub"); }
        public AlertDialog show() { throw new RuntimeException("stub"); }
    }
}
