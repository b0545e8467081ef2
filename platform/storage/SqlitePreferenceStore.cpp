/*
 * Keeps typed settings in one SQLite table and swaps the connection underneath when the file
 * proves damaged. The setters, getters and key methods hand an SQL text and small callbacks to
 * Database::run, which binds, steps, and on a damage code calls recover and tries once more.
 * Opening and recovery both end in tryOpen or openInMemory, so later calls use the same connection
 * pointer for disk and memory alike. batchDepth outlives such a swap, which lets recover reopen
 * the transaction that endBatch will commit. Getters go through run as well, so a plain read can
 * replace the file.
 */
#include "platform/storage/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/engine/TextEncoding.h"
#include "platform/storage/AppDataFolder.h"
#include "platform/storage/DamagedFile.h"

namespace platform::storage {

namespace {
// These numbers are written to the kind column, so changing one would make existing files read as
// another type.
enum class Kind { Int = 0, Float = 1, Text = 2 };

// `value` has no declared type, so SQLite keeps the type that was bound, and `kind` decides which
// getter may read it. WITHOUT ROWID stores the rows in key order, the order in which salvage walks
// them.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS preferences("
    "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID";

bool isDamage(int code) {
    // Extended codes carry their detail above the low byte: SQLITE_CORRUPT_VTAB is 267, and 267 &
    // 0xFF gives 11, SQLITE_CORRUPT.
    const int primary = code & 0xFF;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Finalizes the statement on every return path; a handle left null by a failed prepare is a no-op
// to finalize.
struct Statement {
    sqlite3_stmt* handle = nullptr;

    ~Statement() { sqlite3_finalize(handle); }
};

// Codes of a file this run may not use (permissions, locks, I/O), as against one that is damaged.
bool isAccessProblem(int code) {
    // The same reduction as in isDamage: SQLITE_IOERR_READ is 266, and 266 & 0xFF gives 10,
    // SQLITE_IOERR.
    const int primary = code & 0xFF;
    return primary == SQLITE_CANTOPEN || primary == SQLITE_READONLY || primary == SQLITE_PERM || primary == SQLITE_AUTH ||
           primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_IOERR;
}

// One preference as it was stored, value of whatever type SQLite holds.
struct SavedRow {
    int kind = 0;
    // Tells restore which of the three fields below to bind; SQLITE_NULL binds none of them.
    int type = SQLITE_NULL;
    sqlite3_int64 integer = 0;
    double real = 0;
    std::string bytes;
};
}  // namespace

// Owns the connection and reopens it over a fresh file when the old one turns out to be damaged.
class SqlitePreferenceStore::Database {
public:
    explicit Database(std::filesystem::path file) : path(std::move(file)) { openPersistent(); }
    ~Database() { close(); }

    bool persistent() const { return isPersistent; }

    // Only the outermost call opens a transaction, because SQLite does not nest BEGIN. Outside a
    // batch each statement commits by itself.
    void beginBatch() {
        if (batchDepth++ == 0)
            beginTransaction();
    }

    void endBatch() {
        // An unmatched call is ignored. After two beginBatch calls the first endBatch takes the
        // depth from 2 to 1 and returns, the second takes it to 0 and commits. The depth drops
        // even without a connection, so pairs stay matched.
        if (batchDepth == 0 || --batchDepth > 0 || db == nullptr)
            return;
        std::string reason;
        if (!execute("COMMIT", reason)) {
            engine::Log::error("Preference store: a batch of writes could not be committed: " + reason);
            // A failed COMMIT can leave the transaction open; rolling back frees the connection
            // for the next BEGIN, at the price of the batch's writes.
            execute("ROLLBACK", reason);
        }
    }

    // Runs `sql` with the bound key (and value); `row` sees each result row. Returns the final code.
    int run(const char* sql, std::string_view key, const std::function<void(sqlite3_stmt*)>& bindValue,
            const std::function<void(sqlite3_stmt*)>& row) {
        // runOnce has finalized its statement by the time it returns, so recover can close the
        // connection. Damage met again on the second attempt is logged and returned, not retried.
        int code = runOnce(sql, key, bindValue, row);
        if (isDamage(code)) {
            recover(sqlite3_errstr(code));
            code = runOnce(sql, key, bindValue, row);
        }
        // A key that is not there also ends in SQLITE_DONE, so it is no error. The log gets the
        // key and the first 24 characters of the SQL, but not the bound value.
        if (code != SQLITE_DONE)
            engine::Log::error("Preference store: \"" + std::string(sql).substr(0, 24) + "...\" for key \"" +
                               std::string(key) + "\" failed: " + sqlite3_errstr(code));
        return code;
    }

private:
    int runOnce(const char* sql, std::string_view key, const std::function<void(sqlite3_stmt*)>& bindValue,
                const std::function<void(sqlite3_stmt*)>& row) {
        // There is no connection when even the in-memory store failed to open. Writes are then
        // logged and dropped, and getters keep their default.
        if (db == nullptr)
            return SQLITE_MISUSE;
        Statement statement;
        int code = sqlite3_prepare_v2(db, sql, -1, &statement.handle, nullptr);
        if (code != SQLITE_OK)
            return code;
        // Statements over the whole table have no placeholder, so their empty key is not bound.
        // The key is parameter 1; bindValue callbacks start at 2. SQLITE_TRANSIENT makes SQLite
        // copy the bytes.
        if (sqlite3_bind_parameter_count(statement.handle) >= 1)
            sqlite3_bind_text(statement.handle, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (bindValue)
            bindValue(statement.handle);
        // Writes need this loop too: they yield no rows, but the first step is what carries them
        // out.
        while ((code = sqlite3_step(statement.handle)) == SQLITE_ROW) {
            if (row)
                row(statement.handle);
        }
        return code;
    }

    void openPersistent() {
        if (!AppDataFolder::ensureExists(path.parent_path())) {
            engine::Log::error("Preference store: this run keeps its settings in memory only");
            openInMemory();
            return;
        }
        std::error_code error;
        // A file this run may not read or write is someone else's to mend, not damage to move away.
        if (std::filesystem::is_regular_file(path, error) && ::access(path.c_str(), R_OK | W_OK) != 0) {
            engine::Log::error("Preference store " + path.string() + " cannot be used (" + std::strerror(errno) +
                               "); it is kept as it is and this run keeps its settings in memory only");
            openInMemory();
            return;
        }
        std::string reason;
        int code = SQLITE_OK;
        if (tryOpen(path, reason, &code))
            return;
        // tryOpen creates a missing file first, so one that is still absent could not be created
        // and there is nothing to move aside.
        if (!std::filesystem::exists(path, error)) {
            engine::Log::error("Preference store " + path.string() + " cannot be created (" + reason +
                               "); this run keeps its settings in memory only");
            openInMemory();
            return;
        }
        // A directory in the file's place also fails with SQLITE_CANTOPEN, but the regular-file
        // test lets it go on to recover.
        if (std::filesystem::is_regular_file(path, error) && isAccessProblem(code)) {
            engine::Log::error("Preference store " + path.string() + " cannot be used (" + reason +
                               "); it is kept as it is and this run keeps its settings in memory only");
            openInMemory();
            return;
        }
        recover(reason.c_str());
    }

    // Moves the damaged file (and a journal that belongs to it) aside and starts a fresh one.
    void recover(const char* reason) {
        // The order matters: the connection lets go of the file first, and salvage reads it while
        // it still has its name and its journal beside it.
        close();
        const std::map<std::string, SavedRow> saved = salvage();
        const std::filesystem::path kept = DamagedFile::moveAside(path, reason);
        if (kept.empty()) {
            // Writing over the damaged file would destroy what is left in it.
            engine::Log::error("Preference store: this run keeps its settings in memory only");
            openInMemory();
            return;
        }
        std::error_code error;
        // SQLite finds a journal by name, so it must follow the kept file. Left behind, it could
        // be taken for the fresh file's journal.
        const std::filesystem::path journal = path.string() + "-journal";
        if (std::filesystem::exists(journal, error))
            std::filesystem::rename(journal, kept.string() + "-journal", error);
        std::string secondReason;
        if (!tryOpen(path, secondReason)) {
            engine::Log::error("Preference store " + path.string() + " cannot be started again (" + secondReason +
                               "); this run keeps its settings in memory only");
            openInMemory();
        }
        // restore runs its own transaction, so it has to finish before the batch's one begins. If
        // the second open failed, the rows go into the in-memory store.
        restore(saved);
        // The open batch died with the old file; the rest of it goes into the new one.
        if (batchDepth > 0)
            beginTransaction();
    }

    // Every row of the damaged file that still reads, from both ends, so a damaged page costs only its own rows.
    std::map<std::string, SavedRow> salvage() {
        // emplace keeps the first copy of a key, so the second pass adds only what the first
        // missed. With damage between c and f, the ascending pass may give a to c and the
        // descending one z to f.
        std::map<std::string, SavedRow> rows;
        sqlite3* old = nullptr;
        if (sqlite3_open_v2(path.c_str(), &old, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            for (const char* sql : {"SELECT key, kind, value FROM preferences ORDER BY key",
                                    "SELECT key, kind, value FROM preferences ORDER BY key DESC"}) {
                Statement statement;
                if (sqlite3_prepare_v2(old, sql, -1, &statement.handle, nullptr) != SQLITE_OK)
                    continue;
                // A step that meets damage ends the loop with an error code; the rows read up to
                // then are kept.
                while (sqlite3_step(statement.handle) == SQLITE_ROW) {
                    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(statement.handle, 0));
                    if (key == nullptr)
                        continue;
                    SavedRow row;
                    row.kind = sqlite3_column_int(statement.handle, 1);
                    // The type has to be read before the value: the column getters below may
                    // convert it, after which SQLite leaves the reported type undefined.
                    row.type = sqlite3_column_type(statement.handle, 2);
                    row.integer = sqlite3_column_int64(statement.handle, 2);
                    row.real = sqlite3_column_double(statement.handle, 2);
                    // Blob first, length second, since fetching the blob may convert the value and
                    // so set its length. For a number these bytes are its text form, which restore
                    // does not use.
                    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement.handle, 2));
                    row.bytes.assign(bytes != nullptr ? bytes : "", static_cast<size_t>(sqlite3_column_bytes(statement.handle, 2)));
                    rows.emplace(std::string(key, static_cast<size_t>(sqlite3_column_bytes(statement.handle, 0))), std::move(row));
                }
            }
        }
        sqlite3_close_v2(old);
        return rows;
    }

    void restore(const std::map<std::string, SavedRow>& saved) {
        if (saved.empty() || db == nullptr)
            return;
        std::string reason;
        // One transaction for all rows avoids a disk sync per row.
        execute("BEGIN IMMEDIATE", reason);
        for (const auto& [key, row] : saved) {
            Statement statement;
            if (sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO preferences(key, kind, value) VALUES(?1, ?2, ?3)", -1,
                                   &statement.handle, nullptr) != SQLITE_OK)
                break;
            sqlite3_bind_text(statement.handle, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int(statement.handle, 2, row.kind);
            // Each value goes back under the type it had. A stored NULL matches no branch, and
            // SQLite reads the unbound parameter as NULL.
            if (row.type == SQLITE_INTEGER)
                sqlite3_bind_int64(statement.handle, 3, row.integer);
            else if (row.type == SQLITE_FLOAT)
                sqlite3_bind_double(statement.handle, 3, row.real);
            else if (row.type == SQLITE_TEXT)
                sqlite3_bind_text(statement.handle, 3, row.bytes.data(), static_cast<int>(row.bytes.size()), SQLITE_TRANSIENT);
            else if (row.type == SQLITE_BLOB)
                sqlite3_bind_blob(statement.handle, 3, row.bytes.data(), static_cast<int>(row.bytes.size()), SQLITE_TRANSIENT);
            sqlite3_step(statement.handle);
        }
        if (!execute("COMMIT", reason))
            execute("ROLLBACK", reason);
        engine::Log::warning("Preference store: " + std::to_string(saved.size()) + " preferences read back from the damaged file");
    }

    void beginTransaction() {
        std::string reason;
        // IMMEDIATE takes the write lock now, so a lock held by another connection shows up here
        // and not at the batch's first write.
        if (db != nullptr && !execute("BEGIN IMMEDIATE", reason))
            engine::Log::error("Preference store: cannot start a batch of writes: " + reason);
    }

    // On success db is open and set up. On failure it is closed again, with `reason` filled and
    // the SQLite code in `failure` when the caller asks for it.
    bool tryOpen(const std::filesystem::path& file, std::string& reason, int* failure = nullptr) {
        // A new store is its owner's alone; SQLite gives its journal the same permissions.
        if (const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600); fd >= 0)
            ::close(fd);
        // An existing file makes the exclusive create above fail, which is ignored; a newly
        // created one is empty, which SQLite accepts as a new database.
        const int code = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (code != SQLITE_OK) {
            reason = sqlite3_errstr(code);
            if (failure != nullptr)
                *failure = code;
            close();
            return false;
        }
        // Waits up to 2000 ms for another connection's lock before giving up with SQLITE_BUSY,
        // which openPersistent answers by running from memory.
        sqlite3_busy_timeout(db, 2000);
        // The chain stops at the first failure and keeps its reason. quickCheck stands before
        // kSchema so that no table is created in a file that fails the check.
        if (!execute("PRAGMA journal_mode=DELETE", reason) || !execute("PRAGMA synchronous=FULL", reason) ||
            !quickCheck(reason) || !execute(kSchema, reason) || !schemaFits(reason)) {
            // The code belongs to the connection, so it must be fetched before close.
            if (failure != nullptr)
                *failure = sqlite3_extended_errcode(db);
            close();
            return false;
        }
        isPersistent = true;
        return true;
    }

    void openInMemory() {
        // Drops any connection to the file first. If memory fails as well, db stays null, which
        // runOnce checks for.
        close();
        isPersistent = false;
        std::string reason;
        if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK ||
            !execute(kSchema, reason)) {
            engine::Log::error("Preference store: not even an in-memory store is available");
            close();
        }
    }

    bool execute(const char* sql, std::string& reason) {
        char* message = nullptr;
        const int code = sqlite3_exec(db, sql, nullptr, nullptr, &message);
        if (code != SQLITE_OK) {
            // SQLite allocates the message, so it is copied into `reason` before being freed. On
            // success `reason` is left as it was.
            reason = message != nullptr ? message : sqlite3_errstr(code);
            sqlite3_free(message);
            return false;
        }
        return true;
    }

    bool quickCheck(std::string& reason) {
        Statement statement;
        if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &statement.handle, nullptr) != SQLITE_OK) {
            reason = sqlite3_errmsg(db);
            return false;
        }
        std::string verdict;
        int code;
        while ((code = sqlite3_step(statement.handle)) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.handle, 0));
            // A sound file yields the single row "ok", a damaged one a row per problem; the first
            // is enough for the log.
            if (verdict.empty() && text != nullptr)
                verdict = text;
        }
        // The check itself broke off, so its verdict cannot be relied on.
        if (code != SQLITE_DONE) {
            reason = sqlite3_errstr(code);
            return false;
        }
        if (verdict != "ok") {
            reason = "integrity check: " + verdict;
            return false;
        }
        return true;
    }

    // Another program's database under our name is not ours to write into.
    bool schemaFits(std::string& reason) {
        // kSchema leaves an existing `preferences` table as it is, whatever its columns. Preparing
        // the SELECT already resolves the three names, so it need not be stepped.
        Statement statement;
        if (sqlite3_prepare_v2(db, "SELECT key, kind, value FROM preferences LIMIT 0", -1, &statement.handle,
                               nullptr) != SQLITE_OK) {
            reason = std::string("unexpected table shape: ") + sqlite3_errmsg(db);
            return false;
        }
        return true;
    }

    // May be called repeatedly, as recover followed by openInMemory does.
    void close() {
        if (db != nullptr)
            sqlite3_close_v2(db);
        db = nullptr;
    }

    std::filesystem::path path;
    sqlite3* db = nullptr;
    bool isPersistent = false;
    // Number of open beginBatch calls; a change of connection does not reset it.
    int batchDepth = 0;
};

namespace {
// Replaces the whole row, kind included: setInt and then setString on one key leave a single Text
// row.
constexpr const char* kUpsert = "INSERT OR REPLACE INTO preferences(key, kind, value) VALUES(?1, ?2, ?3)";
constexpr const char* kSelect = "SELECT kind, value FROM preferences WHERE key = ?1";
}  // namespace

// `path` is declared before `database`, so it is already set when Database takes its copy.
SqlitePreferenceStore::SqlitePreferenceStore(std::filesystem::path file)
    : path(std::move(file)), database(std::make_unique<Database>(path)) {}

// Defined here because unique_ptr needs the complete Database type to delete it.
SqlitePreferenceStore::~SqlitePreferenceStore() = default;

bool SqlitePreferenceStore::isPersistent() const { return database->persistent(); }

void SqlitePreferenceStore::beginBatch() { database->beginBatch(); }

void SqlitePreferenceStore::endBatch() { database->endBatch(); }

void SqlitePreferenceStore::setInt(std::string_view key, int32_t value) {
    database->run(kUpsert, key, [value](sqlite3_stmt* s) {
        sqlite3_bind_int(s, 2, static_cast<int>(Kind::Int));
        sqlite3_bind_int64(s, 3, value);
    }, nullptr);
}

int32_t SqlitePreferenceStore::getInt(std::string_view key, int32_t defaultValue) const {
    int32_t result = defaultValue;
    database->run(kSelect, key, nullptr, [&result](sqlite3_stmt* s) {
        // A value of another kind counts as absent: after setFloat("a", 1), getInt("a", 5) returns
        // 5.
        if (sqlite3_column_int(s, 0) == static_cast<int>(Kind::Int))
            result = static_cast<int32_t>(sqlite3_column_int64(s, 1));
    });
    return result;
}

void SqlitePreferenceStore::setFloat(std::string_view key, float value) {
    database->run(kUpsert, key, [value](sqlite3_stmt* s) {
        sqlite3_bind_int(s, 2, static_cast<int>(Kind::Float));
        // Stored as a double, which holds every float exactly, so getFloat's cast back restores
        // the same value.
        sqlite3_bind_double(s, 3, value);
    }, nullptr);
}

float SqlitePreferenceStore::getFloat(std::string_view key, float defaultValue) const {
    float result = defaultValue;
    database->run(kSelect, key, nullptr, [&result](sqlite3_stmt* s) {
        if (sqlite3_column_int(s, 0) == static_cast<int>(Kind::Float))
            result = static_cast<float>(sqlite3_column_double(s, 1));
    });
    return result;
}

void SqlitePreferenceStore::setString(std::string_view key, std::u16string_view value) {
    const std::string utf8 = engine::toUtf8(value);
    database->run(kUpsert, key, [&utf8](sqlite3_stmt* s) {
        sqlite3_bind_int(s, 2, static_cast<int>(Kind::Text));
        // An explicit length keeps U+0000 inside the text.
        sqlite3_bind_text(s, 3, utf8.data(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
    }, nullptr);
}

std::u16string SqlitePreferenceStore::getString(std::string_view key, std::u16string_view defaultValue) const {
    std::u16string result(defaultValue);
    database->run(kSelect, key, nullptr, [&result](sqlite3_stmt* s) {
        if (sqlite3_column_int(s, 0) != static_cast<int>(Kind::Text))
            return;
        // The text is fetched before its size, as in salvage, and the size keeps an embedded
        // U+0000 from cutting it short.
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
        const int size = sqlite3_column_bytes(s, 1);
        result = engine::fromUtf8(std::string_view(bytes != nullptr ? bytes : "", bytes != nullptr ? size : 0));
    });
    return result;
}

bool SqlitePreferenceStore::hasKey(std::string_view key) const {
    bool found = false;
    // Any row counts, whatever its kind, so this can be true while a getter of another type
    // returns its default.
    database->run("SELECT 1 FROM preferences WHERE key = ?1", key, nullptr, [&found](sqlite3_stmt*) { found = true; });
    return found;
}

void SqlitePreferenceStore::deleteKey(std::string_view key) {
    // Deleting a key that is not stored changes nothing and is not logged as an error.
    database->run("DELETE FROM preferences WHERE key = ?1", key, nullptr, nullptr);
}

void SqlitePreferenceStore::deleteAll() { database->run("DELETE FROM preferences", {}, nullptr, nullptr); }

std::vector<std::string> SqlitePreferenceStore::keys() const {
    std::vector<std::string> result;
    // Sorted by the bytes of the key, SQLite's default collation, so "B" comes before "a".
    database->run("SELECT key FROM preferences ORDER BY key", {}, nullptr, [&result](sqlite3_stmt* s) {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        result.emplace_back(bytes != nullptr ? bytes : "", static_cast<size_t>(sqlite3_column_bytes(s, 0)));
    });
    return result;
}

}  // namespace platform::storage
