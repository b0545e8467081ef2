#include "services/backend/Database.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <exception>
#include <stdexcept>
#include <thread>

#include "platform/storage/DamagedFile.h"
#include "services/http/ServiceLog.h"

namespace services::backend {

using services::http::ServiceLog;

// Copies the write-ahead log into the database on its own connection and thread, so the fsync of a
// checkpoint rarely stalls a request that holds the database. A log past its limit is copied whole and
// cut back, waiting for the writers: under steady writes a passive copy never catches up with them.
class Database::Checkpointer {
public:
    Checkpointer(const std::filesystem::path& file, std::int64_t walLimit) : wal(file.string() + "-wal"), walLimit(walLimit) {
        if (sqlite3_open(file.string().c_str(), &connection) != SQLITE_OK) return;
        sqlite3_busy_timeout(connection, 2000);
        // A connection that has not read the file yet does not know it is in WAL mode, and its checkpoints
        // silently do nothing.
        sqlite3_exec(connection, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        worker = std::thread([this] { run(); });
    }
    ~Checkpointer() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        if (worker.joinable()) worker.join();
        sqlite3_wal_checkpoint_v2(connection, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        sqlite3_close_v2(connection);
    }

private:
    void run() {
        std::unique_lock lock(mutex);
        while (true) {
            wake.wait_for(lock, std::chrono::milliseconds(500), [this] { return stopping || nudged; });
            if (stopping) return;
            nudged = false;
            lock.unlock();  // a commit may nudge meanwhile
            struct stat status {};
            const bool over = ::stat(wal.c_str(), &status) == 0 && status.st_size > walLimit;
            sqlite3_wal_checkpoint_v2(connection, nullptr, over ? SQLITE_CHECKPOINT_TRUNCATE : SQLITE_CHECKPOINT_PASSIVE,
                                      nullptr, nullptr);
            lock.lock();
        }
    }

public:
    // After a commit: wakes the worker at once when the log has passed its limit.
    void afterCommit() {
        struct stat status {};
        if (::stat(wal.c_str(), &status) != 0 || status.st_size <= walLimit) return;
        {
            std::lock_guard lock(mutex);
            nudged = true;
        }
        wake.notify_all();
    }

private:
    std::string wal;
    std::int64_t walLimit;
    bool nudged = false;
    sqlite3* connection = nullptr;
    std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
    std::thread worker;
};

Database::Database() = default;
Database::~Database() { close(); }

bool Database::open(const std::filesystem::path& file, std::int64_t walLimitBytes) {
    std::lock_guard lock(mutex);
    int code = SQLITE_OK;
    if (openOnce(file, walLimitBytes, code)) return true;
    if (code != SQLITE_NOTADB && code != SQLITE_CORRUPT) return false;
    // A damaged file is kept for a look later; the service starts again with an empty store.
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::filesystem::path journal = file.string() + suffix;
        if (::access(journal.c_str(), F_OK) == 0) platform::storage::DamagedFile::moveAside(journal, "its database is damaged");
    }
    if (platform::storage::DamagedFile::moveAside(file, "not a readable database").empty()) return false;
    return openOnce(file, walLimitBytes, code);
}

bool Database::openOnce(const std::filesystem::path& file, std::int64_t walLimitBytes, int& code) {
    close();
    // The store is its owner's alone; SQLite gives its journal files the same permissions.
    if (const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600); fd >= 0) ::close(fd);
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const std::string path = file.string() + suffix;
        if (::access(path.c_str(), F_OK) == 0) ::chmod(path.c_str(), 0600);
    }
    code = sqlite3_open(file.string().c_str(), &connection);
    if (code != SQLITE_OK) {
        ServiceLog::error("backend: cannot open the database " + file.string() + ": " + sqlite3_errstr(code));
        close();
        return false;
    }
    sqlite3_busy_timeout(connection, 2000);
    try {
        execute("PRAGMA journal_mode=WAL");
        execute("PRAGMA synchronous=NORMAL");
        execute("PRAGMA foreign_keys=ON");
        execute("PRAGMA wal_autocheckpoint=0");
        execute("PRAGMA journal_size_limit=" + std::to_string(walLimitBytes));
        execute("SELECT COUNT(*) FROM sqlite_master");  // reads the file: a damaged one fails here
    } catch (const std::exception& failure) {
        code = sqlite3_extended_errcode(connection) & 0xff;
        ServiceLog::error("backend: database set-up of " + file.string() + " failed: " + failure.what());
        close();
        return false;
    }
    checkpointer = std::make_unique<Checkpointer>(file, walLimitBytes);
    return true;
}

void Database::close() {
    std::lock_guard lock(mutex);
    checkpointer.reset();
    for (auto& [sql, cached] : cache) sqlite3_finalize(cached.statement);
    cache.clear();
    if (connection) sqlite3_close_v2(connection);
    connection = nullptr;
}

bool Database::transaction(const std::function<bool()>& work) {
    std::lock_guard lock(mutex);
    if (!connection) return false;
    try {
        execute("BEGIN IMMEDIATE");
    } catch (const std::exception& failure) {
        ServiceLog::error(std::string("backend: cannot begin a transaction: ") + failure.what());
        return false;
    }
    bool committed = false;
    try {
        if (work()) {
            execute("COMMIT");
            committed = true;
            if (checkpointer) checkpointer->afterCommit();
        }
    } catch (const std::exception& failure) {
        ServiceLog::error(std::string("backend: transaction failed: ") + failure.what());
    }
    if (!committed) sqlite3_exec(connection, "ROLLBACK", nullptr, nullptr, nullptr);
    return committed;
}

Statement Database::prepare(std::string_view sql) {
    auto found = cache.find(sql);
    if (found == cache.end()) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v3(connection, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &statement,
                               nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("sql prepare failed: ") + sqlite3_errmsg(connection));
        found = cache.emplace(std::string(sql), Cached{statement, false}).first;
    }
    // The same text already in use further up the stack gets a statement of its own.
    if (found->second.inUse) return Statement(connection, sql);
    return Statement(connection, found->second.statement, &found->second.inUse);
}

void Database::execute(std::string_view sql) {
    char* message = nullptr;
    const std::string text(sql);
    if (sqlite3_exec(connection, text.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string reason = message ? message : "unknown";
        sqlite3_free(message);
        throw std::runtime_error("sql failed: " + reason);
    }
}

std::int64_t Database::changes() const { return sqlite3_changes(connection); }

}  // namespace services::backend
