// Stand-in for one Android SDK class with just enough behaviour for the
// JVM run of the Java host's media-store code (and signatures for the javac
// check). Never packaged.
package android.content;
public final class ContentValues {
    private final java.util.TreeMap<String, Object> m_values = new java.util.TreeMap<>();
    public void put(String key, String value) { m_values.put(key, value); }
    public void put(String key, Integer value) { m_values.put(key, value); }
    public Object get(String key) { return m_values.get(key); }
    @Override public String toString() { return m_values.toString(); }
}
