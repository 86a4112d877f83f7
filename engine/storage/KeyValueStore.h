// The durable key-value store: booleans, integers, floats and strings under string
// keys, kept in one SQLite file in the writable directory.
//
// Reads and writes work on an in-memory copy; flush() writes every change since the
// last flush in one transaction. The file runs in WAL mode with full synchronous
// commits, so a process killed at any moment keeps every value flushed before it and
// leaves a file that opens. A file that is not a store of ours (or is damaged) is
// moved aside, never deleted, and a fresh store starts with every value that can
// still be read from it (one line on the terminal says so and where the old file is).
// Damage confined to an index is mended in place. The log is folded into the
// main file when the store closes and at checkpoint() (the game calls it when it
// goes to the background), so the main file alone holds every value flushed before
// then; a damaged log is reported and moved aside, and the store opens as it was at
// its last checkpoint.
//
// Engine thread only; no locking.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <variant>

struct sqlite3;

namespace engine {

class KeyValueStore {
public:
    // Name of the store's file inside its directory.
    static constexpr const char* kFileName = "moxalo_store.sqlite";

    // The store of the writable directory (FileUtils::getWritablePath()), opened on
    // first use. When the writable directory changes, the next call flushes and
    // closes the old store and opens the one of the new directory.
    static KeyValueStore* getInstance();
    // Flushes and closes the shared store; the next getInstance() opens it again.
    static void destroyInstance();

    // Opens (or creates) the store at `filePath`. Never fails: a store that cannot
    // be opened at all keeps values in memory only and says so once in the log.
    explicit KeyValueStore(const std::string& filePath);
    // Flushes what is pending, then closes the file.
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // A missing key, or a value that cannot be read as the asked type, gives the
    // default. Integers, floats and booleans convert into each other; a string
    // converts when its whole text is a number ("true"/"false" for booleans).
    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    int64_t getInteger64ForKey(const std::string& key, int64_t defaultValue = 0) const;
    float getFloatForKey(const std::string& key, float defaultValue = 0) const;
    double getDoubleForKey(const std::string& key, double defaultValue = 0) const;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;
    bool hasKey(const std::string& key) const;

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setInteger64ForKey(const std::string& key, int64_t value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);
    void deleteValueForKey(const std::string& key);

    // Commits every change since the last flush in one transaction. Returns false
    // (and logs) when the commit failed; the changes stay pending for the next flush.
    bool flush();

    // Folds the write-ahead log into the main file and empties the log. False (and
    // logs) when that failed; nothing is lost either way.
    bool checkpoint();

    const std::string& getPath() const { return _path; }
    // False when the file could not be opened and values live in memory only.
    bool isPersistent() const { return _db != nullptr; }

    using Value = std::variant<int64_t, double, std::string>;

private:
    bool openFile();
    bool prepareSchema();
    bool loadValues();
    void closeFile();
    bool checkFile();
    // Moves the file and its log aside; where to, or "" (logged) when it cannot.
    std::string moveAside(const std::string& reason);
    // Brings every value that can still be read from the store moved to `moved`
    // into this one and flushes it; how many keys came back.
    size_t recoverFrom(const std::string& moved);
    // Checks the log's header before SQLite reads it; a damaged one is moved aside.
    void setAsideDamagedLog();
    bool exec(const char* sql);
    // Records why opening failed; returns false so callers can `return fail(...)`.
    bool fail(const char* what);
    const Value* find(const std::string& key) const;
    void set(const std::string& key, Value value);

    std::string _path;
    sqlite3* _db = nullptr;
    std::map<std::string, Value> _values;
    std::set<std::string> _dirty;  // keys changed or deleted since the last flush
    std::string _error;            // why the last open failed
    bool _notAStore = false;       // the file is not a store of ours (or is damaged)
    bool _hadContent = false;      // the main file held bytes, and no log, before this open
    bool _uncleanExit = false;  // a log was left beside the file by a process that did not close it
    bool _otherProgram = false;  // the file is another program's database
};

}  // namespace engine
