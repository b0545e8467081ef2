/*
 * The constructor parses the text, then each read looks up one key and converts its value. The
 * first failure is recorded and makes find return null from then on, so later reads change
 * nothing. Members filled before that stay changed, so the caller has to check ok() after the last
 * read.
 */
#include "startup/JsonRecordReader.h"

#include <cstdint>
#include <limits>

#include "platform/engine/TextEncoding.h"

namespace tallowmir {

// Passing false turns parse exceptions off; bad text gives a discarded value instead.
JsonRecordReader::JsonRecordReader(std::string_view text)
    : json(nlohmann::json::parse(text.begin(), text.end(), nullptr, false)) {
    if (json.is_discarded())
        fail("not JSON");
    else if (!json.is_object())
        fail("not a JSON object");
}

void JsonRecordReader::fail(const std::string& what) {
    if (problem.empty())
        problem = what;
}

const nlohmann::json* JsonRecordReader::find(const char* key) {
    if (!ok())
        return nullptr;
    const auto found = json.find(key);
    return found != json.end() ? &*found : nullptr;
}

void JsonRecordReader::read(const char* key, bool& field) {
    const nlohmann::json* value = find(key);
    if (value == nullptr)
        return;
    if (!value->is_boolean())
        return fail(std::string("\"") + key + "\" is not true or false");
    field = value->get<bool>();
}

void JsonRecordReader::read(const char* key, int& field) {
    const nlohmann::json* value = find(key);
    if (value == nullptr)
        return;
    // Unsigned values are tested first because is_number_integer also accepts them:
    // 18446744073709551615 read as int64_t would become -1 and pass the range check below.
    if (value->is_number_unsigned()) {
        const auto number = value->get<uint64_t>();
        if (number > static_cast<uint64_t>(std::numeric_limits<int>::max()))
            return fail(std::string("\"") + key + "\" is out of range");
        field = static_cast<int>(number);
        return;
    }
    // A number written as 2.0 is parsed as floating point, so it is refused too.
    if (!value->is_number_integer())
        return fail(std::string("\"") + key + "\" is not a whole number");
    const auto number = value->get<int64_t>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        return fail(std::string("\"") + key + "\" is out of range");
    field = static_cast<int>(number);
}

void JsonRecordReader::read(const char* key, std::u16string& field) {
    const nlohmann::json* value = find(key);
    if (value == nullptr)
        return;
    if (value->is_null()) {
        field.clear();
        return;
    }
    if (!value->is_string())
        return fail(std::string("\"") + key + "\" is not a text");
    field = platform::engine::fromUtf8(value->get_ref<const std::string&>());
}

// The replace handler matters because the default one throws on invalid UTF-8; -1 keeps the output
// on one line.
std::string dumpJsonRecord(const nlohmann::ordered_json& record) {
    return record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace tallowmir
