/*
 * Holds the game's texts as key-to-text tables, one for English and one for the current language,
 * and fits labels to the width of their English text. init() fills the code table and the English
 * table first, because setLocalization() draws on both when it picks a file or falls back. File
 * bytes pass through parseStringFile, parseStringData and parseLine into a table; the getters only
 * read the tables. Formatted texts share formatKey and formatCut, and the label fitting shares
 * measure and shrinkToWidth.
 */
#include "core/Localized.h"

#include <utf8.h>

#include <cstdio>
#include <vector>

#include "engine/base/ServiceRegistry.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"

namespace zq {

namespace {

constexpr const char* kStringFilePrefix = "localized/localized_";
constexpr const char* kFontsFolder = "fonts/";
constexpr size_t kFormattedLimit = 1024;  // 1023 bytes and the terminator

// Values 13, 15 and 16 have no code of their own here; they read as English.
constexpr std::pair<LanguageType, const char*> kCodeTable[] = {
    {LanguageType::ENGLISH, "en"},   {LanguageType::CHINESE, "zh"},
    {LanguageType::FRENCH, "fr"},    {LanguageType::ITALIAN, "it"},
    {LanguageType::GERMAN, "de"},    {LanguageType::SPANISH, "es"},
    {LanguageType::DUTCH, "nl"},     {LanguageType::RUSSIAN, "ru"},
    {LanguageType::KOREAN, "ko"},    {LanguageType::JAPANESE, "ja"},
    {LanguageType::HUNGARIAN, "hu"}, {LanguageType::PORTUGUESE, "pt"},
    {LanguageType::ARABIC, "ar"},    {LanguageType::POLISH, "pl"},
    {LanguageType::HINDI, "hi"},     {LanguageType::THAI, "th"},
    {LanguageType::ROMANIAN, "ro"},
};

void trimSpacesAndTabs(std::string& s) {
    // Carriage returns are not trimmed here; parseLine removes them from the text itself.
    size_t begin = s.find_first_not_of(" \t");
    if (begin == std::string::npos) {
        s.clear();
        return;
    }
    size_t end = s.find_last_not_of(" \t");
    s = s.substr(begin, end - begin + 1);
}

// If the string holds nothing but c, the search gives npos and the erase empties it.
void stripLeading(std::string& s, char c) { s.erase(0, s.find_first_not_of(c)); }

void stripTrailing(std::string& s, char c) {
    size_t last = s.find_last_not_of(c);
    s.erase(last == std::string::npos ? 0 : last + 1);
}

// One line of a string file into `table`; lines that are no entry are ignored.
void parseLine(std::string_view line, localized::StringTable& table) {
    // Comments, and texts that hold a link, are not entries.
    if (line.find("/*") != std::string_view::npos || line.find("//") != std::string_view::npos)
        return;
    // Only the first equals sign separates, so a text may contain more of them.
    size_t equals = line.find('=');
    if (equals == std::string_view::npos) return;
    // A damaged or foreign line must not end up in a label.
    if (!utf8::is_valid(line.begin(), line.end())) return;

    std::string key(line.substr(0, equals));
    std::string text(line.substr(equals + 1));
    trimSpacesAndTabs(key);
    trimSpacesAndTabs(text);
    // The order follows the line's end inwards, since each strip sees only the outermost
    // character. A text of "Hi";\r loses its leading quote, then the carriage return, the
    // semicolon and the closing quote, leaving Hi. Stripping the semicolon before the carriage
    // return would find nothing to remove.
    stripLeading(key, '"');
    stripTrailing(key, '"');
    stripLeading(text, '"');
    stripTrailing(text, '\r');
    stripTrailing(text, ';');
    stripTrailing(text, '"');
    // Turns the two characters backslash and n into a real line break; the search resumes just
    // after it.
    for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
        text.replace(at, 2, "\n");

    // The renderer sets text left to right, so Arabic texts are kept reversed.
    if (localized::isUtf8StringContainsArabicSymbols(text))
        text = localized::getReversedUtf8String(text);
    // A repeated key takes the last text, which is also how a language file overrides what the
    // table already holds.
    table[key] = std::move(text);
}

}  // namespace

std::shared_ptr<localized> localized::shared() {
    return engine::ServiceRegistry::obtain<localized>([] {
        auto strings = std::make_shared<localized>();
        strings->init();
        return strings;
    });
}

void localized::releaseShared() { engine::ServiceRegistry::release<localized>(); }

void localized::init() {
    _codes.clear();
    // Filled before anything else because setLocalization() below needs the codes to build its
    // file name.
    for (const auto& [language, code] : kCodeTable) _codes[language] = code;
    _enStrings.clear();
    std::string enPath = engine::FileUtils::getInstance()->fullPathForFilename(
        std::string(kStringFilePrefix) + "en");
    if (!enPath.empty()) parseStringFile(enPath, _enStrings);
    _enFontFolder = std::string(kFontsFolder) + "en/";
    // Applies the device language only while the current one is English; a different language set
    // earlier is left alone. The English table and font folder must be ready by now, as they may
    // be copied.
    if (_currentLanguage == LanguageType::ENGLISH) setLocalization(engine::DeviceLanguage::get());
}

// Null for a language without a code. The pointer refers to the string inside _codes and lasts
// only as long as that entry.
const char* localized::codeOf(LanguageType language) const {
    auto it = _codes.find(language);
    return it == _codes.end() ? nullptr : it->second.c_str();
}

std::string localized::typeToLocale(LanguageType language) const {
    const char* code = codeOf(language);
    return code ? code : "en";
}

void localized::setLocalization(LanguageType language) {
    _currentLanguage = language;
    std::string code = typeToLocale(language);
    std::string path =
        engine::FileUtils::getInstance()->fullPathForFilename(kStringFilePrefix + code);
    _currentFontFolder = kFontsFolder + code + "/";
    // Without a file for the language, the texts and the font folder both go back to English, so
    // they stay matched, although _currentLanguage keeps the requested value.
    if (language == LanguageType::ENGLISH || path.empty()) {
        _currentStrings = _enStrings;
        _currentFontFolder = _enFontFolder;
        return;
    }
    // Over what is there: a key the new file lacks keeps its earlier text.
    parseStringFile(path, _currentStrings);
}

std::string localized::getLocString(const char* key) const {
    // A null key is treated like an unknown one; the check also avoids building a string from
    // null.
    auto it = key ? _currentStrings.find(key) : _currentStrings.end();
    return it == _currentStrings.end() ? kUnknownKey : it->second;
}

std::string localized::formatCut(const char* format, va_list args) {
    char buffer[kFormattedLimit];
    // vsnprintf returns the length the full text would have had, so a value of 1024 or more means
    // the text was cut to 1023 bytes.
    int written = vsnprintf(buffer, sizeof buffer, format, args);
    if (written < 0) return {};
    std::string result(buffer);
    if (size_t(written) >= sizeof buffer) {
        // The cut may split a character: drop its first bytes too, so the text
        // stays valid UTF-8.
        size_t lead = result.size();
        // Walks back over continuation bytes (10xxxxxx) to the byte that starts the last
        // character.
        while (lead > 0 && result.size() - lead < 4 &&
               (static_cast<unsigned char>(result[lead - 1]) & 0xC0) == 0x80)
            --lead;
        if (lead > 0) {
            unsigned char first = static_cast<unsigned char>(result[lead - 1]);
            size_t length = first < 0x80    ? 1
                            : first >= 0xF0 ? 4
                            : first >= 0xE0 ? 3
                            : first >= 0xC0 ? 2
                                            : 1;
            // Erases the character only if its announced length runs past the end. A three-byte
            // character starting at index 1021 of 1023 bytes would need 1024, so it goes; one
            // starting at 1020 ends exactly at 1023 and stays.
            if (lead - 1 + length > result.size()) result.erase(lead - 1);
        }
    }
    return result;
}

std::string localized::formatKey(const StringTable& table, const char* key, va_list args) {
    auto it = key ? table.find(key) : table.end();
    // The table's text is the format string, so its conversions must match the arguments in type
    // and order in every language.
    return it == table.end() ? kUnknownKey : formatCut(it->second.c_str(), args);
}

std::string localized::getLocStringF(const char* key, ...) const {
    va_list args;
    va_start(args, key);
    std::string result = formatKey(_currentStrings, key, args);
    va_end(args);
    return result;
}

// The pointer for a known key refers into the English table, so it must not be kept across another
// init().
const char* localized::getEnString(const char* key) const {
    auto it = key ? _enStrings.find(key) : _enStrings.end();
    return it == _enStrings.end() ? kUnknownKey : it->second.c_str();
}

std::string localized::getEnStringF(const char* key, ...) const {
    va_list args;
    va_start(args, key);
    std::string result = formatKey(_enStrings, key, args);
    va_end(args);
    return result;
}

// Independent of the current language, and the folder is not checked for existence.
std::string localized::getFontFolderForLanguage(LanguageType language) const {
    const char* code = codeOf(language);
    return code ? std::string(kFontsFolder) + code + "/" : _enFontFolder;
}

engine::Size localized::measure(const std::string& text, const std::string& fontFile,
                                float fontSize) {
    // A temporary label; it never joins the scene and goes with this frame's pool.
    auto* label = engine::Label::createWithSystemFont(text, fontFile, fontSize, engine::Size::ZERO,
                                                      engine::TextHAlignment::CENTER);
    engine::Size size = label->getContentSize();
    // Text wider than two window widths is wrapped at that width and measured again. In a window
    // 400 wide, a text of 1000 is laid out within 800. A window width of 0 switches this off.
    float widest = 2 * engine::Director::getInstance()->getWinSize().width;
    if (widest > 0 && size.width > widest) {
        label->setDimensions(widest, 0);
        size = label->getContentSize();
    }
    return size;
}

void localized::shrinkToWidth(engine::Label* label, float width) {
    float labelWidth = label->getContentSize().width;
    // Labels that already fit are never enlarged, and an empty label would lead to a division by
    // zero.
    if (labelWidth <= width || labelWidth <= 0) return;
    // A label 300 wide with 200 allowed gets the factor 2/3. It multiplies both existing scales,
    // so the proportions are kept.
    float factor = width / labelWidth;
    label->setScaleX(label->getScaleX() * factor);
    label->setScaleY(label->getScaleY() * factor);
}

engine::Size localized::getEnLabelSize(const char* key, const std::string& fontFile,
                                       float fontSize) const {
    return measure(getEnString(key), fontFile, fontSize);
}

// Measures the given text itself in the label's own font and size; the overload below takes a key
// and a font file instead.
void localized::scaleLabelToFitEng(engine::Label* label, const std::string& text) const {
    if (!label) return;
    shrinkToWidth(label,
                  measure(text, label->getSystemFontName(), label->getSystemFontSize()).width);
}

void localized::scaleLabelToFitEng(engine::Label* label, const char* key,
                                   const std::string& fontFile) const {
    if (!label) return;
    shrinkToWidth(label, getEnLabelSize(key, fontFile, label->getSystemFontSize()).width);
}

void localized::scaleLabelToFitEngF(engine::Label* label, const char* key, const char* fontFile,
                                    ...) const {
    if (!label) return;
    va_list args;
    // The font file is a plain pointer because va_start needs the last named parameter, and that
    // may not be a reference.
    va_start(args, fontFile);
    std::string text = formatKey(_enStrings, key, args);
    va_end(args);
    shrinkToWidth(label, measure(text, fontFile ? fontFile : "", label->getSystemFontSize()).width);
}

bool localized::isUtf8StringContainsArabicSymbols(const std::string& text) {
    auto it = text.begin();
    while (it != text.end()) {
        try {
            uint32_t cp = utf8::next(it, text.end());
            if (cp >= 0x0600 && cp <= 0x06FF) return true;
        } catch (const utf8::exception&) {
            // The failed read leaves the iterator in place, so without this step the loop would
            // never end.
            ++it;  // not a character; look at the next byte
        }
    }
    return false;
}

// Reverses whole code points, since reversing the bytes would break every multi-byte character.
// Each byte that cannot be decoded becomes one replacement character, U+FFFD.
std::string localized::getReversedUtf8String(const std::string& text) {
    std::vector<uint32_t> codePoints;
    auto it = text.begin();
    while (it != text.end()) {
        try {
            codePoints.push_back(utf8::next(it, text.end()));
        } catch (const utf8::exception&) {
            codePoints.push_back(0xFFFD);
            ++it;
        }
    }
    std::string reversed;
    reversed.reserve(text.size());
    for (auto cp = codePoints.rbegin(); cp != codePoints.rend(); ++cp)
        utf8::append(*cp, std::back_inserter(reversed));
    return reversed;
}

void localized::parseStringData(std::string_view bytes, StringTable& table) {
    // The last byte is the file's closing line break; a file without one keeps
    // its last character.
    if (!bytes.empty() && bytes.back() == '\n') bytes.remove_suffix(1);
    while (!bytes.empty()) {
        size_t end = bytes.find('\n');
        // When no line break is left, end is npos and the substring is the whole rest, so an
        // unterminated last line is still parsed.
        parseLine(bytes.substr(0, end), table);
        if (end == std::string_view::npos) break;
        bytes.remove_prefix(end + 1);
    }
}

void localized::parseStringFile(const std::string& fullPath, StringTable& table) {
    FILE* file = fopen(fullPath.c_str(), "rb");
    // A file that cannot be opened leaves the table as it was.
    if (!file) return;
    std::string bytes;
    char chunk[16384];
    size_t n;
    while ((n = fread(chunk, 1, sizeof chunk, file)) > 0) bytes.append(chunk, n);
    fclose(file);
    parseStringData(bytes, table);
}

}  // namespace zq
