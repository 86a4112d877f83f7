package moxalo.host;

import java.nio.charset.StandardCharsets;

/**
 * Builds a mailto: address (RFC 6068): the recipient as the addressee, the further
 * recipients as copies, and the subject and body as header fields. Everything outside
 * the unreserved characters is percent-encoded from UTF-8, so no text can add a header
 * field or end the address early; line breaks in the body travel as %0D%0A.
 */
public final class Mailto {
    private Mailto() {}

    public static String build(String recipient, String[] otherRecipients, String subject, String body) {
        StringBuilder out = new StringBuilder("mailto:");
        if (recipient != null) out.append(encode(recipient, true));
        StringBuilder copies = new StringBuilder();
        if (otherRecipients != null) {
            for (String other : otherRecipients) {
                if (other == null || other.isEmpty()) continue;
                if (copies.length() > 0) copies.append(',');
                copies.append(encode(other, true));
            }
        }
        char separator = '?';
        if (copies.length() > 0) {
            out.append(separator).append("cc=").append(copies);
            separator = '&';
        }
        if (subject != null && !subject.isEmpty()) {
            out.append(separator).append("subject=").append(encode(subject, false));
            separator = '&';
        }
        if (body != null && !body.isEmpty()) {
            String lines = body.replace("\r\n", "\n").replace('\r', '\n').replace("\n", "\r\n");
            out.append(separator).append("body=").append(encode(lines, false));
        }
        return out.toString();
    }

    private static String encode(String text, boolean address) {
        StringBuilder out = new StringBuilder();
        for (byte b : text.getBytes(StandardCharsets.UTF_8)) {
            int c = b & 0xff;
            boolean keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'
                    || c == '.' || c == '_' || c == '~' || (address && c == '@');
            if (keep) out.append((char) c);
            else out.append('%').append(Character.toUpperCase(Character.forDigit(c >> 4, 16)))
                    .append(Character.toUpperCase(Character.forDigit(c & 0xf, 16)));
        }
        return out.toString();
    }
}
