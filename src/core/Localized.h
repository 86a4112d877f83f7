// zq::localized: the string tables of the game's languages.
//
// Sections: language codes; string tables (English, current); lookups; English-only
// queries for bitmap-font labels; UTF-8 helpers; the string-file parser.
//
// One instance per process, created on the first shared() and kept until the
// process ends (releaseShared() exists for tests). Engine thread only.
#pragma once

#include <cstdarg>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/LanguageType.h"
#include "engine/math/Geometry.h"

namespace engine {
class Label;
}

namespace zq {

class localized {
public:
    using StringTable = std::unordered_map<std::string, std::string>;
    static constexpr const char* kUnknownKey = "unknown key";
    static constexpr float kMeasureFontSize = 12;

    // Creates the instance and runs init() on the first call.
    static std::shared_ptr<localized> shared();
    static void releaseShared();

    // Fills the code table, loads the English strings and switches to the device's
    // language (unless a language was set before).
    void init();
    // Makes `language` current: its strings are loaded over the current ones, or the
    // English strings are used when it is English or its file is missing.
    void setLocalization(LanguageType language);
    LanguageType getCurrentLanguage() const { return _currentLanguage; }

    // Two-letter code; "en" for a value without one.
    std::string typeToLocale(LanguageType language) const;

    std::string getLocString(const char* key) const;
    // The current text of `key` as a printf format; the result is cut to 1023 bytes
    // (at a character boundary). A missing key gives "unknown key", unformatted.
    std::string getLocStringF(const char* key, ...) const;

    // English-only queries. The pointer stays valid for the life of the instance.
    const char* getEnString(const char* key) const;
    std::string getEnStringF(const char* key, ...) const;
    std::string getFontFolderForLanguage(LanguageType language) const;
    const std::string& getEnFontFolder() const { return _enFontFolder; }
    const std::string& getCurrentFontFolder() const { return _currentFontFolder; }

    // Fitting a label to its English text. The engine's fonts are outline fonts,
    // so a measurement takes a size: the label's own, or `fontSize`. The English
    // text is measured centred and at most twice the window width wide.
    engine::Size getEnLabelSize(const char* key, const std::string& fontFile,
                                float fontSize = kMeasureFontSize) const;
    // When `label` is wider than the English text, its scale is multiplied by
    // English width / label width.
    void scaleLabelToFitEng(engine::Label* label, const std::string& text) const;
    void scaleLabelToFitEng(engine::Label* label, const char* key,
                            const std::string& fontFile) const;
    void scaleLabelToFitEngF(engine::Label* label, const char* key, const char* fontFile,
                             ...) const;

    // UTF-8 helpers. Bytes that are not valid UTF-8 count as no Arabic letter, and
    // are reversed as U+FFFD.
    static bool isUtf8StringContainsArabicSymbols(const std::string& text);
    static std::string getReversedUtf8String(const std::string& text);

    // The string-file parser: adds the entries of a file's bytes to `table`, later
    // lines replacing earlier ones. parseStringFile reads the file at `fullPath`.
    static void parseStringData(std::string_view bytes, StringTable& table);
    static void parseStringFile(const std::string& fullPath, StringTable& table);

    const StringTable& getEnglishStrings() const { return _enStrings; }
    const StringTable& getCurrentStrings() const { return _currentStrings; }

private:
    static std::string formatCut(const char* format, va_list args);
    // The text of `key` in `table` as a format; "unknown key" when it has none.
    static std::string formatKey(const StringTable& table, const char* key, va_list args);
    static engine::Size measure(const std::string& text, const std::string& fontFile,
                                float fontSize);
    static void shrinkToWidth(engine::Label* label, float width);
    const char* codeOf(LanguageType language) const;

    std::map<LanguageType, std::string> _codes;
    StringTable _enStrings;
    StringTable _currentStrings;
    std::string _enFontFolder;
    std::string _currentFontFolder;
    LanguageType _currentLanguage = LanguageType::ENGLISH;
};

}  // namespace zq
