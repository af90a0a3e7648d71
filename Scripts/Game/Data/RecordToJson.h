#pragma once
#include <nlohmann/json.hpp>

#include "Scripts/Game/Data/PlayerGeneralData.h"

// The player's record as JSON for the runner's dump: every stored field under its own name,
// lists as arrays, fruit ids as names, boards as arrays of objects.
nlohmann::json RecordToJson(const PlayerGeneralData& record);
