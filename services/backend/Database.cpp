#include "services/backend/Database.h"

#include <sqlite3.h>

#include <exception>
#include <stdexcept>

#include "services/http/ServiceLog.h"

namespace services::backend {

using services::http::ServiceLog;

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
    } catch (const std::exception& failure) {
        ServiceLog::error(std::string("backend: database set-up failed: ") + failure.what());
        close();
        return false;
    }
    return true;
}

void Database::close() {
    std::lock_guard lock(mutex);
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

Statement Database::prepare(std::string_view sql) { return Statement(connection, sql); }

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
