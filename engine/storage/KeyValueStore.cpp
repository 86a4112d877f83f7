#include "engine/storage/KeyValueStore.h"

#include <sqlite3.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/base/ServiceRegistry.h"
#include "engine/platform/FileUtils.h"
#include "engine/storage/RealText.h"
#include "engine/storage/StoreSync.h"

namespace engine {
namespace {

// Marks a file as one of our stores ("MXKV"); a SQLite file with another mark, or
// with tables of its own, is somebody else's and is not touched beyond moving it.
constexpr int kApplicationId = 0x4D584B56;
constexpr int kSchemaVersion = 1;
// Files up to this size get the full check at every open (a few milliseconds).
constexpr uintmax_t kFullCheckBytes = uintmax_t(1) << 20;

// One prepared statement, finalized when it goes out of scope.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &_stmt, nullptr); }
    ~Statement() { sqlite3_finalize(_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return _stmt; }
    explicit operator bool() const { return _stmt != nullptr; }

private:
    sqlite3_stmt* _stmt = nullptr;
};

bool parseInteger(const std::string& s, int64_t* out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, *out);
    return ec == std::errc() && p == end && !s.empty();
}

bool parseReal(const std::string& s, double* out) { return textToReal(s, out); }

std::string timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &tm);
    return buffer;
}

}  // namespace

KeyValueStore* KeyValueStore::getInstance() {
    std::string path = FileUtils::getInstance()->getWritablePath() + kFileName;
    auto open = ServiceRegistry::find<KeyValueStore>();
    if (open && open->getPath() != path) destroyInstance();
    open.reset();
    return ServiceRegistry::obtain<KeyValueStore>(
               [&path] { return std::make_shared<KeyValueStore>(path); })
        .get();
}

void KeyValueStore::destroyInstance() { ServiceRegistry::release<KeyValueStore>(); }

KeyValueStore::KeyValueStore(const std::string& filePath) : _path(filePath) {
    setAsideDamagedLog();
    // A main file with bytes but no log or journal beside it must hold a store; one
    // that then reads empty lost the log its values were in. (A creation cut short
    // leaves its log or journal behind and is simply finished now.)
    std::error_code ec;
    // Closing the store removes its log: one found now was left by a process that
    // did not close it, and the open checks the whole file.
    _uncleanExit = std::filesystem::exists(_path + "-wal", ec);
    _hadContent = std::filesystem::file_size(_path, ec) > 0 && !ec && !_uncleanExit &&
                  !std::filesystem::exists(_path + "-journal", ec);
    if (openFile() && prepareSchema() && loadValues()) return;
    if (_db && _notAStore) {
        // The file opened but is not a readable store of ours: keep it for whoever
        // wants to look at it, start again with a fresh store and bring into it what
        // can still be read. Any other failure (locked, read-only, out of space)
        // leaves the file alone.
        const std::string reason = _error;
        const bool ours = !_otherProgram;
        std::string movedTo = moveAside(reason);
        _hadContent = false;
        if (openFile() && prepareSchema() && loadValues()) {
            if (movedTo.empty()) return;
            size_t recovered = ours ? recoverFrom(movedTo) : 0;
            // One line that reaches the terminal: what happened and where the old file is.
            log("KeyValueStore: cannot use the store %s (%s); moved it to %s and started a "
                "fresh store with the %zu values that could be read from it",
                _path.c_str(), reason.c_str(), movedTo.c_str(), recovered);
            return;
        }
    }
    log("KeyValueStore: cannot open %s (%s); values are kept in memory only", _path.c_str(),
        _error.c_str());
    closeFile();
    _values.clear();
}

KeyValueStore::~KeyValueStore() {
    // A destructor must not throw: a flush that runs out of memory loses the pending
    // values (said once in the log) but still closes the file.
    try {
        if (!_dirty.empty()) flush();
    } catch (const std::exception& e) {
        log("KeyValueStore: pending values of %s are lost (%s)", _path.c_str(), e.what());
    }
    closeFile();
}

bool KeyValueStore::openFile() {
    closeFile();
    _notAStore = false;
    int rc =
        sqlite3_open_v2(_path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        // sqlite3_open_v2 hands back a handle even on failure; the error text
        // lives in it until it is closed.
        _error = sqlite3_errstr(rc);
        sqlite3_close_v2(_db);
        _db = nullptr;
        return false;
    }
    // A second process of the game may hold the lock for a moment.
    sqlite3_busy_timeout(_db, 2000);
    return true;
}

bool KeyValueStore::fail(const char* what) {
    int code = sqlite3_errcode(_db) & 0xff;
    _notAStore = code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
    _error = std::string(what) + ": " + sqlite3_errmsg(_db);
    return false;
}

bool KeyValueStore::prepareSchema() {
    // Full synchronous commits: a commit is on disk when flush() returns.
    if (!exec("PRAGMA synchronous=FULL")) return fail("settings");

    // Look before writing anything: a file of another program is moved aside exactly
    // as it was found.
    int applicationId = 0;
    int tables = 0;
    {
        Statement id(_db, "PRAGMA application_id");
        if (!id || sqlite3_step(id.get()) != SQLITE_ROW) return fail("header");
        applicationId = sqlite3_column_int(id.get(), 0);
        Statement count(_db, "SELECT count(*) FROM sqlite_master");
        if (!count || sqlite3_step(count.get()) != SQLITE_ROW) return fail("schema");
        tables = sqlite3_column_int(count.get(), 0);
    }
    const bool fresh = applicationId == 0 && tables == 0;
    if (fresh && _hadContent) {
        // Written before, yet empty: what it held lived in a log that is gone.
        _notAStore = true;
        _error = "damaged: its values were in a write-ahead log that is missing";
        return false;
    }
    if (!fresh && applicationId != kApplicationId) {
        _notAStore = true;
        _otherProgram = true;
        _error = "a database of another program";
        return false;
    }
    if (!fresh && !checkFile()) return false;
    // WAL: a write torn by a kill is discarded when the file is next opened, and
    // readers never see half a flush. The mode is kept in the file.
    if (!fresh) return exec("PRAGMA journal_mode=WAL") || fail("journal");

    // A new file, or one whose creation was cut short before its first commit. The
    // schema is written by one rollback-journal transaction straight into the main
    // file, and only then does the file switch to WAL: so a main file with bytes in
    // it and no journal beside it always holds the table, and one that reads empty
    // lost its log (see _hadContent).
    bool created = exec("BEGIN IMMEDIATE") &&
                   exec("CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value)") &&
                   exec(("PRAGMA application_id=" + std::to_string(kApplicationId)).c_str()) &&
                   exec(("PRAGMA user_version=" + std::to_string(kSchemaVersion)).c_str()) &&
                   exec("COMMIT");
    if (created) return exec("PRAGMA journal_mode=WAL") || fail("journal");
    fail("create");
    sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

// The check at open: the whole file (every index against its table) when the last
// process did not close the store or the file is small, the pages alone otherwise.
// Damage confined to an index is mended by rebuilding it; false (with the verdict)
// for any other damage.
bool KeyValueStore::checkFile() {
    auto verdictOf = [&](const char* pragma, std::string* verdict) {
        Statement check(_db, pragma);
        if (!check || sqlite3_step(check.get()) != SQLITE_ROW) return fail("check");
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
        *verdict = text ? text : "no verdict";
        return true;
    };
    std::error_code ec;
    const bool small = std::filesystem::file_size(_path, ec) <= kFullCheckBytes && !ec;
    std::string verdict;
    if (!verdictOf(_uncleanExit || small ? "PRAGMA integrity_check" : "PRAGMA quick_check",
                   &verdict))
        return false;
    if (verdict == "ok") return true;
    std::string after;
    if (exec("REINDEX") && verdictOf("PRAGMA integrity_check", &after) && after == "ok") {
        log("KeyValueStore: rebuilt the indexes of %s (%s); no value was lost", _path.c_str(),
            verdict.c_str());
        return true;
    }
    _notAStore = true;
    _error = "damaged: " + verdict;
    return false;
}

namespace {

// The value in column `column` of the current row; false for NULL.
bool readValue(sqlite3_stmt* s, int column, KeyValueStore::Value* out) {
    switch (sqlite3_column_type(s, column)) {
        case SQLITE_INTEGER:
            *out = int64_t(sqlite3_column_int64(s, column));
            return true;
        case SQLITE_FLOAT:
            *out = sqlite3_column_double(s, column);
            return true;
        case SQLITE_NULL:
            return false;
        default: {
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
            *out = std::string(text ? text : "", sqlite3_column_bytes(s, column));
            return true;
        }
    }
}

}  // namespace

bool KeyValueStore::loadValues() {
    _values.clear();
    Statement select(_db, "SELECT key, value FROM kv");
    if (!select) return fail("read");
    int rc;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        const char* key = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
        Value value;
        if (key && readValue(select.get(), 1, &value)) _values[key] = std::move(value);
    }
    return rc == SQLITE_DONE || fail("read");
}

size_t KeyValueStore::recoverFrom(const std::string& moved) {
    // Read from a copy, so that the file kept aside stays exactly as it was found.
    const std::string copy = _path + ".recovering";
    auto removeCopy = [&] {
        std::error_code ignored;
        for (const char* suffix : {"", "-wal", "-shm"})
            std::filesystem::remove(copy + suffix, ignored);
    };
    removeCopy();
    std::error_code ec;
    std::filesystem::copy_file(moved, copy, ec);
    if (!ec && std::filesystem::exists(moved + "-wal", ec))
        std::filesystem::copy_file(moved + "-wal", copy + "-wal", ec);
    size_t count = 0;
    sqlite3* db = nullptr;
    if (!ec && sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        // A file cut short reads only with the schema's own checks relaxed (this
        // is a copy). Rows in rowid order; past a page that cannot be read, the next
        // attempt starts further on, twice as far each time.
        sqlite3_exec(db, "PRAGMA writable_schema=ON", nullptr, nullptr, nullptr);
        Statement rows(db, "SELECT rowid, key, value FROM kv WHERE rowid > ?1 ORDER BY rowid");
        int64_t after = std::numeric_limits<int64_t>::min(), step = 1;
        for (int failures = 0; rows && failures < 64; ++failures) {
            sqlite3_reset(rows.get());
            sqlite3_bind_int64(rows.get(), 1, after);
            int rc;
            while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
                after = sqlite3_column_int64(rows.get(), 0);
                step = 1;
                const char* key = reinterpret_cast<const char*>(sqlite3_column_text(rows.get(), 1));
                Value value;
                if (!key || !readValue(rows.get(), 2, &value)) continue;
                count += _values.count(key) == 0;
                set(key, std::move(value));
            }
            if (rc == SQLITE_DONE) break;
            if (after < 0) after = 0;
            if (after > std::numeric_limits<int64_t>::max() - step) break;
            after += step;
            if (step < (int64_t(1) << 48)) step *= 2;
        }
    }
    sqlite3_close_v2(db);
    removeCopy();
    if (count > 0) flush();
    return count;
}

void KeyValueStore::closeFile() {
    // Closing the last connection folds the log into the main file and removes the
    // log and its index.
    if (_db) sqlite3_close_v2(_db);
    _db = nullptr;
}

bool KeyValueStore::checkpoint() {
    if (!_db) return false;
    if (!_dirty.empty()) flush();
    if (sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) !=
        SQLITE_OK) {
        log("KeyValueStore: checkpoint of %s failed: %s", _path.c_str(), sqlite3_errmsg(_db));
        return false;
    }
    return true;
}

namespace {

uint32_t bigEndian32(const unsigned char* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// Why the log's 32-byte header is not one SQLite wrote, or nullptr when it is: the
// magic number and the header's own checksum (over its first 24 bytes, in the byte
// order the magic number names).
const char* walHeaderFault(const std::string& walPath) {
    std::error_code ec;
    auto size = std::filesystem::file_size(walPath, ec);
    if (ec || size == 0) return nullptr;  // no log, or an empty one
    if (size < 32) return "shorter than its header";
    unsigned char header[32];
    FILE* file = std::fopen(walPath.c_str(), "rb");
    if (!file) return nullptr;  // unreadable here; SQLite will say more
    size_t got = std::fread(header, 1, sizeof header, file);
    std::fclose(file);
    if (got != sizeof header) return "shorter than its header";
    uint32_t magic = bigEndian32(header);
    if (magic != 0x377f0682 && magic != 0x377f0683) return "not a write-ahead log";
    bool bigEndianSums = magic & 1;
    uint32_t s1 = 0, s2 = 0;
    for (int i = 0; i < 24; i += 8) {
        auto word = [&](int at) {
            const unsigned char* p = header + at;
            return bigEndianSums ? bigEndian32(p)
                                 : uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 |
                                       uint32_t(p[1]) << 8 | uint32_t(p[0]);
        };
        s1 += word(i) + s2;
        s2 += word(i + 4) + s1;
    }
    if (s1 != bigEndian32(header + 24) || s2 != bigEndian32(header + 28)) {
        return "its header checksum does not match";
    }
    return nullptr;
}

}  // namespace

void KeyValueStore::setAsideDamagedLog() {
    const char* fault = walHeaderFault(_path + "-wal");
    if (!fault) return;
    std::string target = _path + ".broken-" + timestamp();
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(target + "-wal", ec); ++n)
        target = _path + ".broken-" + timestamp() + "-" + std::to_string(n);
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code ignored;
        if (std::filesystem::exists(_path + suffix, ignored))
            std::filesystem::rename(_path + suffix, target + suffix, ignored);
    }
    log("KeyValueStore: cannot use the write-ahead log of %s (%s); moved it to %s-wal and "
        "opened the store as it was at its last checkpoint",
        _path.c_str(), fault, target.c_str());
}

std::string KeyValueStore::moveAside(const std::string& reason) {
    closeFile();
    std::string target = _path + ".broken-" + timestamp();
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(target, ec); ++n)
        target = _path + ".broken-" + timestamp() + "-" + std::to_string(n);
    std::filesystem::rename(_path, target, ec);
    if (ec) {
        log("KeyValueStore: %s is not a valid store (%s) and cannot be moved aside: %s",
            _path.c_str(), reason.c_str(), ec.message().c_str());
        return "";
    }
    // The journal files belong to the moved file; a fresh store must not read them.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code ignored;
        if (std::filesystem::exists(_path + suffix, ignored))
            std::filesystem::rename(_path + suffix, target + suffix, ignored);
    }
    return target;
}

bool KeyValueStore::exec(const char* sql) {
    return sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool KeyValueStore::flush() {
    if (_dirty.empty()) return true;
    if (!_db) return false;
    Statement upsert(_db, "INSERT OR REPLACE INTO kv (key, value) VALUES (?1, ?2)");
    Statement remove(_db, "DELETE FROM kv WHERE key = ?1");
    bool ok = upsert && remove && exec("BEGIN IMMEDIATE");
    for (auto it = _dirty.begin(); ok && it != _dirty.end(); ++it) {
        const std::string& key = *it;
        const Value* value = find(key);
        sqlite3_stmt* s = value ? upsert.get() : remove.get();
        sqlite3_reset(s);
        sqlite3_bind_text(s, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
        if (value) {
            if (auto* i = std::get_if<int64_t>(value))
                sqlite3_bind_int64(s, 2, *i);
            else if (auto* d = std::get_if<double>(value))
                sqlite3_bind_double(s, 2, *d);
            else {
                const std::string& text = std::get<std::string>(*value);
                sqlite3_bind_text(s, 2, text.data(), int(text.size()), SQLITE_TRANSIENT);
            }
        }
        ok = sqlite3_step(s) == SQLITE_DONE;
    }
    if (ok) ok = exec("COMMIT");
    if (!ok) {
        log("KeyValueStore: flush of %s failed: %s", _path.c_str(), sqlite3_errmsg(_db));
        sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    _dirty.clear();
    storeCommitted(_path);
    return true;
}

const KeyValueStore::Value* KeyValueStore::find(const std::string& key) const {
    auto it = _values.find(key);
    return it == _values.end() ? nullptr : &it->second;
}

void KeyValueStore::set(const std::string& key, Value value) {
    _values[key] = std::move(value);
    _dirty.insert(key);
}

bool KeyValueStore::hasKey(const std::string& key) const { return find(key) != nullptr; }

bool KeyValueStore::getBoolForKey(const std::string& key, bool defaultValue) const {
    const Value* v = find(key);
    if (!v) return defaultValue;
    if (auto* i = std::get_if<int64_t>(v)) return *i != 0;
    if (auto* d = std::get_if<double>(v)) return *d != 0;
    const std::string& s = std::get<std::string>(*v);
    if (s == "true") return true;
    if (s == "false") return false;
    int64_t i;
    return parseInteger(s, &i) ? i != 0 : defaultValue;
}

int64_t KeyValueStore::getInteger64ForKey(const std::string& key, int64_t defaultValue) const {
    const Value* v = find(key);
    if (!v) return defaultValue;
    if (auto* i = std::get_if<int64_t>(v)) return *i;
    double d;
    if (auto* real = std::get_if<double>(v))
        d = *real;
    else {
        int64_t i;
        if (parseInteger(std::get<std::string>(*v), &i)) return i;
        if (!parseReal(std::get<std::string>(*v), &d)) return defaultValue;
    }
    if (!std::isfinite(d) || std::fabs(d) >= 9.2e18) return defaultValue;
    return int64_t(d);
}

int KeyValueStore::getIntegerForKey(const std::string& key, int defaultValue) const {
    int64_t v = getInteger64ForKey(key, defaultValue);
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return defaultValue;
    return int(v);
}

double KeyValueStore::getDoubleForKey(const std::string& key, double defaultValue) const {
    const Value* v = find(key);
    if (!v) return defaultValue;
    if (auto* i = std::get_if<int64_t>(v)) return double(*i);
    if (auto* d = std::get_if<double>(v)) return *d;
    double d;
    return parseReal(std::get<std::string>(*v), &d) ? d : defaultValue;
}

float KeyValueStore::getFloatForKey(const std::string& key, float defaultValue) const {
    return float(getDoubleForKey(key, defaultValue));
}

std::string KeyValueStore::getStringForKey(const std::string& key,
                                           const std::string& defaultValue) const {
    const Value* v = find(key);
    if (!v) return defaultValue;
    if (auto* i = std::get_if<int64_t>(v)) return std::to_string(*i);
    if (auto* d = std::get_if<double>(v)) return realToText(*d);
    return std::get<std::string>(*v);
}

void KeyValueStore::setBoolForKey(const std::string& key, bool value) { set(key, int64_t(value)); }
void KeyValueStore::setIntegerForKey(const std::string& key, int value) {
    set(key, int64_t(value));
}
void KeyValueStore::setInteger64ForKey(const std::string& key, int64_t value) { set(key, value); }
void KeyValueStore::setFloatForKey(const std::string& key, float value) { set(key, double(value)); }
void KeyValueStore::setDoubleForKey(const std::string& key, double value) { set(key, value); }
void KeyValueStore::setStringForKey(const std::string& key, const std::string& value) {
    set(key, value);
}

void KeyValueStore::deleteValueForKey(const std::string& key) {
    if (_values.erase(key)) _dirty.insert(key);
}

}  // namespace engine
