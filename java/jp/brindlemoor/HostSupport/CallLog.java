package jp.brindlemoor.HostSupport;

import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.List;

/** Every call the native side made into the stand-ins, in order, for tests and the host. */
public final class CallLog {
    private static final List<String> calls = new ArrayList<>();
    private static Object[] lastArguments = new Object[0];
    private static String throwingMethod = "";

    private CallLog() {}

    /** Records one call as method(arg, ...); throws when the method was set to throw. */
    public static synchronized void record(String method, Object... arguments) {
        StringBuilder line = new StringBuilder(method).append('(');
        for (int i = 0; i < arguments.length; i++) {
            if (i > 0) line.append(", ");
            line.append(show(arguments[i]));
        }
        calls.add(line.append(')').toString());
        lastArguments = arguments.clone();
        if (method.equals(throwingMethod)) {
            throw new IllegalStateException("stand-in set to throw in " + method);
        }
    }

    private static String show(Object value) {
        if (value == null) return "null";
        if (value instanceof String) return "\"" + value + "\"";
        return String.valueOf(value);
    }

    /** The calls so far, one a line. */
    public static synchronized String joined() {
        return String.join("\n", calls);
    }

    public static synchronized int count() {
        return calls.size();
    }

    public static synchronized void clear() {
        calls.clear();
        lastArguments = new Object[0];
    }

    /** The method that throws after recording its call; "" for none. */
    public static synchronized void setThrowingMethod(String method) {
        throwingMethod = method == null ? "" : method;
    }

    /** UTF-8 bytes, in hex, of a string argument of the last call ("" when it is none). */
    public static synchronized String lastStringArgumentUtf8Hex(int index) {
        if (index < 0 || index >= lastArguments.length) return "";
        if (!(lastArguments[index] instanceof String)) return "";
        StringBuilder hex = new StringBuilder();
        for (byte b : ((String) lastArguments[index]).getBytes(StandardCharsets.UTF_8)) {
            hex.append(String.format("%02x", b & 0xff));
        }
        return hex.toString();
    }

    /** The string whose UTF-8 bytes are given in hex. */
    public static String fromUtf8Hex(String hex) {
        byte[] bytes = new byte[hex.length() / 2];
        for (int i = 0; i < bytes.length; i++) {
            bytes[i] = (byte) Integer.parseInt(hex.substring(2 * i, 2 * i + 2), 16);
        }
        return new String(bytes, StandardCharsets.UTF_8);
    }
}
