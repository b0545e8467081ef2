#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "services/backend/Statement.h"

struct sqlite3;
struct sqlite3_stmt;

namespace services::backend {

// The back end's SQLite file. One connection, used by one request at a time: every request is one
// transaction, which also keeps the requests of one session in the order they arrive.
class Database {
public:
    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // A file that is no database (damaged) is moved aside and an empty one started; one that cannot be
    // opened (permissions) is an error. The write-ahead log is cut back once it passes walLimitBytes.
    bool open(const std::filesystem::path& file, std::int64_t walLimitBytes = kDefaultWalLimit);
    static constexpr std::int64_t kDefaultWalLimit = 32 * 1024 * 1024;
    void close();

    // Runs work inside BEGIN IMMEDIATE ... COMMIT; work returning false, or throwing, rolls back.
    bool transaction(const std::function<bool()>& work);

    // Only inside transaction().
    Statement prepare(std::string_view sql);
    void execute(std::string_view sql);
    std::int64_t changes() const;

private:
    struct Cached {
        sqlite3_stmt* statement = nullptr;
        bool inUse = false;
    };
    class Checkpointer;
    bool openOnce(const std::filesystem::path& file, std::int64_t walLimitBytes, int& code);

    sqlite3* connection = nullptr;
    std::recursive_mutex mutex;
    // Prepared once per SQL text: parsing dominated the cost of small requests.
    std::map<std::string, Cached, std::less<>> cache;
    std::unique_ptr<Checkpointer> checkpointer;
};

}  // namespace services::backend
