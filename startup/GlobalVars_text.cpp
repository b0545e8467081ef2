/*
 * Converts whole numbers, floats and dates to and from UTF-16 text in one fixed format, whatever
 * the process locale. The parsing rules sit in local helpers that write their output only on
 * success, and the GlobalVars functions wrap them in two styles. The parseTo functions and
 * stringToDateTimeParse log a failure and return nullopt; the try functions stay silent, return
 * false and leave a zero or default value. Text from DateTimeParseToString has the layout the date
 * parser requires, which the saved launch times depend on.
 */
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/engine/Log.h"
#include "platform/engine/TextEncoding.h"
#include "startup/GlobalVars.h"

namespace tallowmir {

using platform::engine::DateTime;
using platform::engine::Log;

namespace {
// The white space a number may carry around it in the invariant culture.
bool isNumberWhiteSpace(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

std::u16string_view trimNumberWhiteSpace(std::u16string_view text) {
    while (!text.empty() && isNumberWhiteSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isNumberWhiteSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Widens each byte to one character, which is right for ASCII only; the callers pass formatted
// numbers and dates.
std::u16string asciiToUtf16(std::string_view text) { return std::u16string(text.begin(), text.end()); }

// Accepts an optional sign and digits with white space around them, and leaves value untouched on
// failure.
bool parseInt(std::u16string_view text, int& value) {
    text = trimNumberWhiteSpace(text);
    bool negative = false;
    if (!text.empty() && (text.front() == u'+' || text.front() == u'-')) {
        negative = text.front() == u'-';
        text.remove_prefix(1);
    }
    if (text.empty()) return false;
    int64_t magnitude = 0;
    for (const char16_t c : text) {
        if (!isDigit(c)) return false;
        magnitude = magnitude * 10 + (c - u'0');
        // The limit is one above the largest int, so "-2147483648" passes while "2147483648" is
        // refused after the loop. Testing at each digit also keeps the 64-bit sum from overflowing
        // on long input.
        if (magnitude > 2147483648LL) return false;
    }
    if (!negative && magnitude > 2147483647LL) return false;
    value = static_cast<int>(negative ? -magnitude : magnitude);
    return true;
}

// [sign] digits [. digits] [e [sign] digits], with commas among the whole digits when allowed. The number is
// rewritten plainly and read with from_chars, which ignores the process locale.
bool parseFloat(std::u16string_view text, bool allowThousands, float& value) {
    text = trimNumberWhiteSpace(text);
    std::string plain;
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';

    std::string wholeDigits;
    for (; i < text.size(); ++i) {
        // Commas are dropped wherever they follow a first digit, without checking groups of three:
        // "1,234" and "12,34" both give 1234. A leading comma ends the loop and so fails the
        // parse.
        if (isDigit(text[i]))
            wholeDigits += static_cast<char>(text[i]);
        else if (allowThousands && text[i] == u',' && !wholeDigits.empty())
            continue;
        else
            break;
    }
    std::string fractionDigits;
    if (i < text.size() && text[i] == u'.') {
        for (++i; i < text.size() && isDigit(text[i]); ++i) fractionDigits += static_cast<char>(text[i]);
    }
    // One side of the point may be missing, as in ".5" or "12.", but not both.
    if (wholeDigits.empty() && fractionDigits.empty()) return false;

    std::string exponent;
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) exponent += static_cast<char>(text[i++]);
        const std::size_t digitsStart = i;
        for (; i < text.size() && isDigit(text[i]); ++i) exponent += static_cast<char>(text[i]);
        // An "e" must be followed by at least one digit, so "2e" and "2e+" fail.
        if (i == digitsStart) return false;
    }
    // Anything left over, such as a unit or a second point, makes the whole text invalid.
    if (i != text.size()) return false;

    // The missing side is filled with "0": "-.5e3" becomes "0.5e3", is read as 500 and gets its
    // sign back below.
    plain = (wholeDigits.empty() ? "0" : wholeDigits) + "." + (fractionDigits.empty() ? "0" : fractionDigits);
    if (!exponent.empty()) plain += "e" + exponent;
    float magnitude = 0;
    const auto result = std::from_chars(plain.data(), plain.data() + plain.size(), magnitude);
    // A number too large for a float, such as "1e60", fails here rather than becoming infinity.
    if (result.ec != std::errc() || result.ptr != plain.data() + plain.size()) return false;
    value = negative ? -magnitude : magnitude;
    return true;
}

// Shortest digits that read back as the same float, written plainly for moderate exponents and as
// "1.5E+20" otherwise.
std::string shortestFloatText(float value) {
    // These values are answered first, because the digit handling below needs a finite number
    // other than zero.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    if (value == 0) return std::signbit(value) ? "-0" : "0";

    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string scientific(buffer, result.ptr);  // e.g. "-1.2345e+05"
    const std::size_t e = scientific.find('e');
    std::string mantissa = scientific.substr(0, e);
    // Skips the "e" and reads the signed exponent, so "+05" gives 5.
    const int exponent = std::atoi(scientific.c_str() + e + 1);
    const bool negative = mantissa.front() == '-';
    if (negative) mantissa.erase(0, 1);
    std::string digits;
    for (const char c : mantissa)
        if (c != '.') digits += c;

    std::string out = negative ? "-" : "";
    // Places the point by the exponent. 1.2e-04 gives "0." with three zeros and "12", so 0.00012;
    // 1.2345e+05 has five digits for six places and is padded to 123450; 1.25e+01 is split after
    // two digits into 12.5.
    if (exponent >= -5 && exponent < 15) {
        if (exponent < 0) {
            out += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
        } else if (static_cast<int>(digits.size()) <= exponent + 1) {
            out += digits + std::string(static_cast<std::size_t>(exponent + 1) - digits.size(), '0');
        } else {
            out += digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
                   digits.substr(static_cast<std::size_t>(exponent + 1));
        }
        return out;
    }
    // Outside that range one digit stays before the point, and the point is left out when no digit
    // follows: "1E+20".
    out += digits.substr(0, 1);
    if (digits.size() > 1) out += "." + digits.substr(1);
    char exponentText[16];
    std::snprintf(exponentText, sizeof exponentText, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return out + exponentText;
}

// Does no bounds check; parseDateTime makes sure of the length before calling it.
bool readDigits(std::u16string_view text, std::size_t from, std::size_t count, int& value) {
    value = 0;
    for (std::size_t i = from; i < from + count; ++i) {
        if (!isDigit(text[i])) return false;
        value = value * 10 + (text[i] - u'0');
    }
    return true;
}

bool parseDateTime(std::u16string_view text, DateTime& time) {
    // dd/MM/yyyy hh:mm:ss tt
    constexpr std::u16string_view kShape = u"00/00/0000 00:00:00 ";
    // The length must be exactly 22: the 20 characters of the shape and the two of AM or PM.
    if (text.size() != kShape.size() + 2) return false;
    // Only the separators are compared here; a 0 in the shape marks a digit, which readDigits
    // checks next.
    for (std::size_t i = 0; i < kShape.size(); ++i)
        if (kShape[i] != u'0' && text[i] != kShape[i]) return false;
    int day = 0, month = 0, year = 0, hour = 0, minute = 0, second = 0;
    if (!readDigits(text, 0, 2, day) || !readDigits(text, 3, 2, month) || !readDigits(text, 6, 4, year) ||
        !readDigits(text, 11, 2, hour) || !readDigits(text, 14, 2, minute) || !readDigits(text, 17, 2, second))
        return false;
    const std::u16string_view mark = text.substr(20);
    if (mark != u"AM" && mark != u"PM") return false;
    if (hour > 12) return false;
    // Turns the 12-hour clock into 24 hours: 12 AM becomes 0, 01 PM becomes 13 and 12 PM stays 12.
    if (mark == u"AM" && hour == 12) hour = 0;
    if (mark == u"PM" && hour < 12) hour += 12;
    if (!DateTime::isValid(year, month, day, hour, minute, second)) return false;
    time = DateTime{year, month, day, hour, minute, second, 0};
    return true;
}

void logParseFailure(const char* what, std::u16string_view text) {
    Log::warning(std::string("could not read ") + what + " from \"" + platform::engine::toUtf8(text) + "\"");
}
}  // namespace

std::u16string GlobalVars::intToString(int value) { return asciiToUtf16(std::to_string(value)); }

std::optional<int> GlobalVars::parseToInt(std::u16string_view text) {
    int value = 0;
    if (parseInt(text, value)) return value;
    logParseFailure("a whole number", text);
    return std::nullopt;
}

bool GlobalVars::tryParseToInt(std::u16string_view text, int& value) {
    // Like the framework's TryParse, a failure leaves 0 behind.
    int parsed = 0;
    const bool ok = parseInt(text, parsed);
    value = ok ? parsed : 0;
    return ok;
}

// An empty format, "R" or "G" gives the shortest text that reads back as the same float. "F" with
// up to two digits fixes the decimals, two by default: 3.14159 with "F3" gives "3.142".
std::u16string GlobalVars::floatToString(float value, std::u16string_view format) {
    if (format.empty() || format == u"R" || format == u"r" || format == u"G" || format == u"g")
        return asciiToUtf16(shortestFloatText(value));
    if ((format[0] == u'F' || format[0] == u'f') && format.size() <= 3) {
        int decimals = 2;
        // A failed parse leaves 0, which would pass for "F0", so -1 marks the format as unknown.
        if (format.size() > 1 && !tryParseToInt(format.substr(1), decimals)) decimals = -1;
        if (decimals >= 0 && std::isfinite(value)) {
            char buffer[128];
            const auto result =
                std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
            if (result.ec == std::errc()) return asciiToUtf16(std::string_view(buffer, result.ptr - buffer));
        }
        // Reached for NaN and the infinities, and when the fixed text does not fit the buffer, as
        // for the largest floats with "F99".
        if (decimals >= 0) return asciiToUtf16(shortestFloatText(value));
    }
    Log::warning("unknown number format \"" + platform::engine::toUtf8(format) + "\", using the default");
    return asciiToUtf16(shortestFloatText(value));
}

// Allows commas among the whole digits, unlike tryParseToFloat: "1,234" is 1234 here and a failure
// there.
std::optional<float> GlobalVars::parseToFloat(std::u16string_view text) {
    float value = 0;
    if (parseFloat(text, true, value)) return value;
    logParseFailure("a number", text);
    return std::nullopt;
}

bool GlobalVars::tryParseToFloat(std::u16string_view text, float& value) {
    float parsed = 0;
    const bool ok = parseFloat(text, false, parsed);
    value = ok ? parsed : 0;
    return ok;
}

std::u16string GlobalVars::DateTimeParseToString(const DateTime& time) {
    // Hours 0 and 12 both show as 12, and 13 shows as 01; the AM or PM mark tells them apart.
    const int hour12 = time.hour % 12 == 0 ? 12 : time.hour % 12;
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d %02d:%02d:%02d %s", time.day, time.month, time.year, hour12,
                  time.minute, time.second, time.hour < 12 ? "AM" : "PM");
    return asciiToUtf16(buffer);
}

std::optional<DateTime> GlobalVars::stringToDateTimeParse(std::u16string_view text) {
    DateTime time;
    if (parseDateTime(text, time)) return time;
    logParseFailure("a date", text);
    return std::nullopt;
}

// On failure time is reset to a default DateTime, so an earlier value in it does not survive.
bool GlobalVars::tryStringToDateTimeParse(std::u16string_view text, DateTime& time) {
    DateTime parsed;
    const bool ok = parseDateTime(text, parsed);
    time = ok ? parsed : DateTime{};
    return ok;
}

}  // namespace tallowmir
