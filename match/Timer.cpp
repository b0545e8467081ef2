/*
 * Reads the clock here because the header only forward-declares its type.
 */
#include "match/Timer.h"

#include "platform/engine/Clock.h"

namespace tallowmir {

float Timer::LocalTime() { return source ? source->realtimeSinceStartup() : 0.0f; }

}  // namespace tallowmir
