#pragma once

namespace tallowmir {

// What a stored server time is for; only the game's last launch keeps it.
enum class PlayfabTimeSetFor { rentAweapon = 0, winSticker = 1, gameStartedLastTime = 2 };

}  // namespace tallowmir
