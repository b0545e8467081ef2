#include "services/backend/Database.h"

#include <sqlite3.h>

#include <chrono>
#include <condition_variable>
#include <exception>
#include <stdexcept>
#include <thread>

#include "services/http/ServiceLog.h"

namespace services::backend {

using services::http::ServiceLog;

// Copies the write-ahead log into the database on its own connection and thread, so the fsync of a
// checkpoint never stalls a request that holds the database.
class Database::Checkpointer {
public:
    explicit Checkpointer(const std::filesystem::path& file) {
        if (sqlite3_open(file.string().c_str(), &connection) != SQLITE_OK) return;
        sqlite3_busy_timeout(connection, 100);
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
        while (!wake.wait_for(lock, std::chrono::milliseconds(500), [this] { return stopping; }))
            sqlite3_wal_checkpoint_v2(connection, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    }

    sqlite3* connection = nullptr;
    std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
    std::thread worker;
};

Database::Database() = default;
Database::~Database() { close(); }

bool Database::open(const std::filesystem::path& file) {
    std::lock_guard lock(mutex);
    close();
    if (sqlite3_open(file.string().c_str(), &connection) != SQLITE_OK) {
        ServiceLog::error("backend: cannot open the database " + file.string());
        close();
        return false;
    }
    sqlite3_busy_timeout(connection, 2000);
    try {
        execute("PRAGMA journal_mode=WAL");
        execute("PRAGMA synchronous=NORMAL");
        execute("PRAGMA foreign_keys=ON");
        execute("PRAGMA wal_autocheckpoint=0");
    } catch (const std::exception& failure) {
        ServiceLog::error(std::string("backend: database set-up failed: ") + failure.what());
        close();
        return false;
    }
    checkpointer = std::make_unique<Checkpointer>(file);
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
