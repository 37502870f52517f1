/** A host object that offers only the first two bridge methods: init stops at makeToast. */
public class HalfHost {
    public void sendMailByIntent(String a, String b) {}
    public void popAlertDialog(String a) {}
}
