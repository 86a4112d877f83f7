package moxalo.host;

/**
 * One log line per host call, "Host: <method> <arguments>", written into the engine's
 * log so that host lines and engine lines stay in order. Arguments are separated by
 * one space; a string is written as it is unless it is empty or holds a space, a quote,
 * a backslash or a control character, in which case it is quoted with C escapes, so
 * that every line reads back unambiguously. Arrays are written as [a,b].
 */
public final class HostLog {
    private HostLog() {}

    /** An argument that must not appear in the log (keys, secrets): only its length is written. */
    public static Object hidden(String value) {
        final int length = value == null ? 0 : value.length();
        return new Object() {
            @Override
            public String toString() {
                return "<hidden:" + length + ">";
            }
        };
    }

    public static void call(String method, Object... args) {
        StringBuilder line = new StringBuilder("Host: ").append(method);
        for (Object arg : args) line.append(' ').append(format(arg));
        DesktopHost.writeLog(line.toString());
    }

    public static void note(String text) {
        DesktopHost.writeLog("Host: " + text);
    }

    public static String format(Object arg) {
        if (arg == null) return "null";
        if (arg instanceof String) return formatString((String) arg);
        if (arg instanceof String[]) {
            StringBuilder out = new StringBuilder("[");
            String[] items = (String[]) arg;
            for (int i = 0; i < items.length; ++i) {
                if (i > 0) out.append(',');
                out.append(items[i] == null ? "null" : formatString(items[i]));
            }
            return out.append(']').toString();
        }
        return String.valueOf(arg);
    }

    private static String formatString(String s) {
        boolean plain = !s.isEmpty() && !s.equals("null");
        for (int i = 0; i < s.length() && plain; ++i) {
            char c = s.charAt(i);
            plain = c > ' ' && c != '"' && c != '\\' && c != ',' && c != '[' && c != ']' && c != 0x7f;
        }
        if (plain) return s;
        StringBuilder out = new StringBuilder("\"");
        for (int i = 0; i < s.length(); ++i) {
            char c = s.charAt(i);
            switch (c) {
                case '"': out.append("\\\""); break;
                case '\\': out.append("\\\\"); break;
                case '\n': out.append("\\n"); break;
                case '\r': out.append("\\r"); break;
                case '\t': out.append("\\t"); break;
                default:
                    if (c < ' ' || c == 0x7f) out.append(String.format("\\u%04x", (int) c));
                    else out.append(c);
            }
        }
        return out.append('"').toString();
    }
}
