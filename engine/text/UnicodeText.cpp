/*
 * Classifies code points for text setting by comparing them with fixed ranges; there is no table
 * to load. scriptOf builds on the mark and format-character tests and runs them before its own
 * ranges, so their order matters. The two line-break questions are separate: isIdeographicBreak
 * says where a break without a space is allowed, and isClusterContinuation where even a forced
 * break is forbidden. The functions look at one code point or one adjacent pair and keep no state
 * between calls, apart from two constant punctuation lists.
 */
#include "engine/text/UnicodeText.h"

namespace engine::unicode {
namespace {

// Both ends belong to the range.
bool in(char32_t cp, char32_t lo, char32_t hi) { return cp >= lo && cp <= hi; }

}  // namespace

// Several of these ranges lie inside the Arabic, Devanagari, Thai and Kana blocks that scriptOf
// tests later. A mark added here therefore turns from its block's script into Inherited.
bool isCombiningMark(char32_t cp) {
    return in(cp, 0x0300, 0x036F) || in(cp, 0x0483, 0x0489) || in(cp, 0x0591, 0x05BD) ||
           in(cp, 0x0610, 0x061A) || in(cp, 0x064B, 0x065F) || cp == 0x0670 ||
           in(cp, 0x06D6, 0x06DC) || in(cp, 0x06DF, 0x06E4) || in(cp, 0x06E7, 0x06E8) ||
           in(cp, 0x06EA, 0x06ED) || in(cp, 0x08D3, 0x08FF) || in(cp, 0x0900, 0x0903) ||
           in(cp, 0x093A, 0x093C) || in(cp, 0x093E, 0x094F) || in(cp, 0x0951, 0x0957) ||
           in(cp, 0x0962, 0x0963) || cp == 0x0E31 || in(cp, 0x0E34, 0x0E3A) ||
           in(cp, 0x0E47, 0x0E4E) || in(cp, 0x1AB0, 0x1AFF) || in(cp, 0x1DC0, 0x1DFF) ||
           in(cp, 0x20D0, 0x20FF) || in(cp, 0x302A, 0x302F) || in(cp, 0x3099, 0x309A) ||
           in(cp, 0xA8E0, 0xA8F1) || in(cp, 0xFE20, 0xFE2F);
}

bool isDefaultIgnorable(char32_t cp) {
    return cp == 0x00AD || cp == 0x034F || cp == 0x061C || in(cp, 0x200B, 0x200F) ||
           in(cp, 0x202A, 0x202E) || in(cp, 0x2060, 0x2064) || in(cp, 0xFE00, 0xFE0F) ||
           cp == 0xFEFF || in(cp, 0xE0100, 0xE01EF);
}

// Tab, line feed and the no-break space U+00A0 do not count as spaces here.
bool isSpace(char32_t cp) {
    return cp == ' ' || cp == 0x3000 || in(cp, 0x2000, 0x200A) || cp == 0x205F || cp == 0x1680;
}

// The first matching range wins, so narrower exceptions must stay ahead of the wider blocks that
// contain them.
Script scriptOf(char32_t cp) {
    // Must come first: U+064B would otherwise be Arabic and U+3099 Kana, which would split a mark
    // from its base's run. U+FEFF, the last code point of the Arabic presentation range below, is
    // also caught here.
    if (isCombiningMark(cp) || isDefaultIgnorable(cp)) return Script::Inherited;
    if (cp < 0x80) {
        bool letter = in(cp, 'A', 'Z') || in(cp, 'a', 'z');
        return letter ? Script::Latin : Script::Common;
    }
    // The multiplication and division signs sit among the accented letters but are symbols, so
    // they fall through to Common.
    if (in(cp, 0x00C0, 0x024F) && cp != 0xD7 && cp != 0xF7) return Script::Latin;
    if (in(cp, 0x1E00, 0x1EFF) || in(cp, 0x2C60, 0x2C7F) || in(cp, 0xA720, 0xA7FF) ||
        in(cp, 0xFF21, 0xFF3A) || in(cp, 0xFF41, 0xFF5A))
        return Script::Latin;
    if (in(cp, 0x0370, 0x03FF) || in(cp, 0x1F00, 0x1FFF)) return Script::Greek;
    if (in(cp, 0x0400, 0x052F) || in(cp, 0x2DE0, 0x2DFF) || in(cp, 0xA640, 0xA69F))
        return Script::Cyrillic;
    // Arabic-Indic digits, the comma, semicolon, question mark and tatweel are left out here and
    // reach the Common test below, so they take the script around them.
    if ((in(cp, 0x0600, 0x06FF) && !in(cp, 0x0660, 0x0669) && cp != 0x060C && cp != 0x061B &&
         cp != 0x061F && cp != 0x0640) ||
        in(cp, 0x0750, 0x077F) || in(cp, 0x08A0, 0x08FF) || in(cp, 0xFB50, 0xFDFF) ||
        in(cp, 0xFE70, 0xFEFF))
        return Script::Arabic;
    // The danda and double danda, U+0964 and U+0965, are left for Common.
    if (in(cp, 0x0900, 0x097F) && cp != 0x0964 && cp != 0x0965) return Script::Devanagari;
    if (in(cp, 0xA8E0, 0xA8FF)) return Script::Devanagari;
    if (in(cp, 0x0E00, 0x0E7F)) return Script::Thai;
    if (in(cp, 0x1100, 0x11FF) || in(cp, 0x3130, 0x318F) || in(cp, 0xA960, 0xA97F) ||
        in(cp, 0xAC00, 0xD7FF) || in(cp, 0xFFA0, 0xFFDC))
        return Script::Hangul;
    // The gaps at U+30FB and U+30FC leave the middle dot and the long vowel mark to Common.
    if (in(cp, 0x3041, 0x309F) || in(cp, 0x30A1, 0x30FA) || in(cp, 0x30FD, 0x30FF) ||
        in(cp, 0x31F0, 0x31FF) || in(cp, 0xFF66, 0xFF9D))
        return Script::Kana;
    if (in(cp, 0x2E80, 0x2FDF) || in(cp, 0x3005, 0x3007) || in(cp, 0x3021, 0x3029) ||
        in(cp, 0x3400, 0x4DBF) || in(cp, 0x4E00, 0x9FFF) || in(cp, 0xF900, 0xFAFF) ||
        in(cp, 0x20000, 0x3134F))
        return Script::Han;
    // Punctuation, symbols, CJK punctuation, full-width forms, digits of any script.
    if (in(cp, 0x0080, 0x00BF) || cp == 0xD7 || cp == 0xF7 || in(cp, 0x2000, 0x2BFF) ||
        in(cp, 0x3000, 0x3004) || in(cp, 0x3008, 0x3020) || in(cp, 0x3030, 0x303F) ||
        cp == 0x30FB || cp == 0x30FC || in(cp, 0xFE30, 0xFE4F) || in(cp, 0xFF00, 0xFF20) ||
        in(cp, 0xFF3B, 0xFF40) || in(cp, 0xFF5B, 0xFF65) || in(cp, 0x0660, 0x0669) ||
        cp == 0x060C || cp == 0x061B || cp == 0x061F || cp == 0x0640 || cp == 0x0964 ||
        cp == 0x0965 || in(cp, 0x1F000, 0x1FAFF) || cp == 0xFFFD)
        return Script::Common;
    // Scripts without a range above end here, for example Hebrew: U+05D0 gives Other.
    return Script::Other;
}

// Returns string literals, so the pointer stays valid and must not be freed. Hiragana and katakana
// share one tag because scriptOf does not tell them apart.
const char* scriptTag(Script script) {
    switch (script) {
        case Script::Latin:
            return "Latn";
        case Script::Greek:
            return "Grek";
        case Script::Cyrillic:
            return "Cyrl";
        case Script::Arabic:
            return "Arab";
        case Script::Devanagari:
            return "Deva";
        case Script::Thai:
            return "Thai";
        case Script::Hangul:
            return "Hang";
        case Script::Kana:
            return "Kana";
        case Script::Han:
            return "Hani";
        case Script::Common:
        case Script::Inherited:
            return "Zyyy";
        case Script::Other:
            break;
    }
    return "Zzzz";
}

// One CJK side is enough: a Latin letter followed by a Han character may be split. Hangul
// syllables are not counted as CJK, so two of them give false.
bool isIdeographicBreak(char32_t before, char32_t after) {
    auto cjk = [](char32_t cp) {
        Script s = scriptOf(cp);
        return s == Script::Han || s == Script::Kana || in(cp, 0x3000, 0x303F) ||
               in(cp, 0xFF00, 0xFFEF);
    };
    // Pairs with no CJK side leave before the punctuation lists are searched, so the ASCII marks
    // in those lists matter only next to CJK text: a Han character followed by a comma stays
    // together.
    if (!cjk(before) && !cjk(after)) return false;
    // Closing punctuation and small kana never start a line; opening brackets never
    // end one.
    static const std::u32string noStart =
        U"、。，．：；？！）」』】〕〉》〗〙〛ー々ゝゞヽヾぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮ"
        U"ヵヶ）］｝,.!?:;)]}";
    static const std::u32string noEnd = U"（「『【〔〈《〖〘〚（［｛([{";
    if (noStart.find(after) != std::u32string::npos) return false;
    if (noEnd.find(before) != std::u32string::npos) return false;
    return true;
}

// Looks at the two neighbours only, so a longer cluster holds together when each adjacent pair in
// it returns true.
bool isClusterContinuation(char32_t before, char32_t after) {
    // A format character binds on both sides: in letter, U+200D, letter neither gap may be broken.
    // A mark binds only to what comes before it.
    if (isCombiningMark(after) || isDefaultIgnorable(after) || isDefaultIgnorable(before))
        return true;
    // The virama is itself a combining mark, so the test above ties it to the consonant before.
    // With this line U+0915 U+094D U+0937 stays whole.
    if (before == 0x094D) return true;            // Devanagari virama joins the next consonant
    // These vowels are not combining marks, so the tie to the following consonant has to be made
    // from the `before` side.
    if (in(before, 0x0E40, 0x0E44)) return true;  // Thai vowels written before their consonant
    return false;
}

}  // namespace engine::unicode
