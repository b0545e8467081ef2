#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace tallowmir {

// Reads the fields of a flat JSON record into a record's members. A missing key leaves the member as it
// is; a key holding the wrong kind of value (or a text that is not a JSON object) makes the whole record
// unusable, so a damaged record is never half imported. Keys the record does not know are ignored.
class JsonRecordReader {
public:
    explicit JsonRecordReader(std::string_view text);

    void read(const char* key, bool& field);
    void read(const char* key, int& field);
    // A null text reads as "".
    void read(const char* key, std::u16string& field);

    bool ok() const { return problem.empty(); }
    // What made the record unusable, for the log.
    const std::string& whatIsWrong() const { return problem; }

private:
    const nlohmann::json* find(const char* key);
    void fail(const std::string& what);

    nlohmann::json json;
    std::string problem;
};

// Writes UTF-16 texts as JSON strings; characters that cannot be encoded become U+FFFD.
std::string dumpJsonRecord(const nlohmann::ordered_json& record);

}  // namespace tallowmir
