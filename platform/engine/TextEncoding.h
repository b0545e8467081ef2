#pragma once

#include <string>
#include <string_view>

namespace platform::engine {

// The game keeps text as UTF-16; files and the network carry UTF-8.
// Malformed UTF-8 becomes U+FFFD and never reads past the end of the input.
std::u16string fromUtf8(std::string_view utf8);
std::string toUtf8(std::u16string_view utf16);
// True only for UTF-8 that fromUtf8 would take without a single replacement.
bool isValidUtf8(std::string_view utf8);

// Case mapping for the scripts the game shows: ASCII, Latin-1 and Cyrillic.
char16_t toLowerChar(char16_t c);
char16_t toUpperChar(char16_t c);
std::u16string toLower(std::u16string_view text);
std::u16string toUpper(std::u16string_view text);

}  // namespace platform::engine
