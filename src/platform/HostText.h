// Texts on their way to the host. The string table keeps every text that holds an
// Arabic letter with its code points reversed as a whole (visual order), because the
// engine's labels set text left to right. The host's dialogs, e-mail composer, share
// sheets, clipboard and notifications lay text out themselves, right to left where
// the script asks for it, so such a text goes to them back in logical order.
#pragma once

#include <string>

namespace zq {

class HostText {
public:
    // The logical order of a text as the string table holds it: reversed back when it
    // holds an Arabic letter (U+0600 to U+06FF), unchanged otherwise.
    static std::string logicalOrder(const std::string& text);
};

}  // namespace zq
