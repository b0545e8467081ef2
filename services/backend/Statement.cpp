/*
 * Wraps one SQLite statement: bind its values, step through the rows or run to the end, and read
 * columns of the current row. A statement is either prepared here and finalized in the destructor,
 * or lent by a cache and handed back reset; a non-null lentFlag marks the lent kind. Failures in
 * prepare and step are thrown as runtime_error.
 */
#include "services/backend/Statement.h"

#include <sqlite3.h>

#include <stdexcept>

namespace services::backend {

Statement::Statement(sqlite3* connection, std::string_view sql) : connection(connection) {
    if (sqlite3_prepare_v2(connection, sql.data(), static_cast<int>(sql.size()), &statement, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("sql prepare failed: ") + sqlite3_errmsg(connection));
}

Statement::Statement(sqlite3* connection, sqlite3_stmt* cached, bool* inUse)
    : connection(connection), statement(cached), lentFlag(inUse) {
    *lentFlag = true;
}

Statement::Statement(Statement&& other) noexcept
    : connection(other.connection), statement(other.statement), lentFlag(other.lentFlag) {
    // Emptied so that the moved-from object neither finalizes the statement nor clears the
    // lender's flag.
    other.statement = nullptr;
    other.lentFlag = nullptr;
}

Statement::~Statement() {
    if (!statement) return;
    if (lentFlag) {
        // The next borrower needs a statement that can run from the start with no old values
        // bound, so this happens before the flag is cleared.
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        *lentFlag = false;
    } else {
        sqlite3_finalize(statement);
    }
}

// Parameters are numbered from 1, while the columns read below are numbered from 0.
Statement& Statement::bind(int index, std::int64_t value) {
    sqlite3_bind_int64(statement, index, value);
    return *this;
}

Statement& Statement::bind(int index, std::string_view value) {
    // SQLITE_TRANSIENT makes SQLite take its own copy, so the caller's text may go away before
    // step.
    sqlite3_bind_text(statement, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    return *this;
}

Statement& Statement::bindNull(int index) {
    sqlite3_bind_null(statement, index);
    return *this;
}

Statement& Statement::bind(int index, const std::optional<std::string>& value) {
    return value ? bind(index, std::string_view(*value)) : bindNull(index);
}

bool Statement::step() {
    const int result = sqlite3_step(statement);
    if (result == SQLITE_ROW) return true;
    if (result == SQLITE_DONE) return false;
    throw std::runtime_error(std::string("sql step failed: ") + sqlite3_errmsg(connection));
}

void Statement::run() {
    // Any rows are stepped over and dropped; the loop ends when the statement is done or step
    // throws.
    while (step()) {
    }
}

std::int64_t Statement::integer(int column) const { return sqlite3_column_int64(statement, column); }

std::string Statement::text(int column) const {
    // The text is fetched before its byte count because fetching may convert the value and change
    // its size. NULL gives an empty text, and isNull tells the two apart.
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return data ? std::string(data, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))) : std::string();
}

bool Statement::isNull(int column) const { return sqlite3_column_type(statement, column) == SQLITE_NULL; }

}  // namespace services::backend
