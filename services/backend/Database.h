#pragma once

#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

#include "services/backend/Statement.h"

struct sqlite3;

namespace services::backend {

// The back end's SQLite file. One connection, used by one request at a time: every request is one
// transaction, which also keeps the requests of one session in the order they arrive.
class Database {
public:
    Database() = default;
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    bool open(const std::filesystem::path& file);
    void close();

    // Runs work inside BEGIN IMMEDIATE ... COMMIT; work returning false, or throwing, rolls back.
    bool transaction(const std::function<bool()>& work);

    // Only inside transaction().
    Statement prepare(std::string_view sql);
    void execute(std::string_view sql);
    std::int64_t changes() const;

private:
    sqlite3* connection = nullptr;
    std::recursive_mutex mutex;
};

}  // namespace services::backend
