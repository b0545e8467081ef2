#pragma once

#include <string>

namespace tallowmir {

// One entry of an account's user data on the back end, as far as the saved state reads it.
struct UserDataRecord {
    std::u16string Value;
};

}  // namespace tallowmir
