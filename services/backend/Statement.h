#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace services::backend {

// One prepared SQL statement. Values only ever reach SQL through bind(), never through the text.
class Statement {
public:
    Statement(sqlite3* connection, std::string_view sql);
    // A cached statement lent out by the database: reset and handed back (inUse cleared) when done.
    Statement(sqlite3* connection, sqlite3_stmt* cached, bool* inUse);
    Statement(Statement&& other) noexcept;
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(int index, std::int64_t value);
    Statement& bind(int index, std::string_view value);
    Statement& bind(int index, const std::string& value) { return bind(index, std::string_view(value)); }
    Statement& bind(int index, const char* value) { return bind(index, std::string_view(value)); }
    Statement& bind(int index, int value) { return bind(index, static_cast<std::int64_t>(value)); }
    Statement& bindNull(int index);
    Statement& bind(int index, const std::optional<std::string>& value);

    // True while a row is available; false when done. A failure throws, so the transaction rolls back.
    bool step();
    void run();  // for statements without rows

    std::int64_t integer(int column) const;
    std::string text(int column) const;
    bool isNull(int column) const;

private:
    sqlite3* connection;
    sqlite3_stmt* statement = nullptr;
    bool* lentFlag = nullptr;
};

}  // namespace services::backend
