#pragma once

#include "startup/WordTable.h"

namespace tallowmir {

// The three word tables of one language, as the scoring and the bot read them.
struct WordTables {
    const WordTable& words3;
    const WordTable& words4;
    const WordTable& words5;
};

}  // namespace tallowmir
