#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "Scripts/Framework/Singleton/SingletonAutoMono.h"

// The one-time import of the older version's saved progress into the player's record.
class SQLiteDataFetcher : public SingletonAutoMono<SQLiteDataFetcher> {
 public:
  // Reads every row of the old database, applies the known keys of version 10010 to the record
  // and then saves it once, so the store gets the whole import or none of it. Without a
  // readable database nothing changes and nothing is saved. A damaged row is logged and
  // skipped; the rows around it still count.
  void Init();

  // Applies one row to the record in memory; the save is the caller's. False, with nothing
  // changed, when the data does not have the key's kind (a boolean, or text of a 32-bit
  // integer). A count below 0 is taken as 0, with a log line.
  bool DeserializeData(const std::string& key, const nlohmann::json& value);

  bool WantsFrameCalls() const override { return false; }
};
