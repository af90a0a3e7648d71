/*
 * Hands the record to the field-table converter, which makes its JSON.
 */
#include "Scripts/Game/Data/RecordToJson.h"

#include "Platform/Core/FieldTableJson.h"

nlohmann::json RecordToJson(const PlayerGeneralData& record) { return Platform::FieldsToJson(record); }
