#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

// The JSON object stored in a row of the older version's database: {"v": 10010, "data": ...}.
struct ValueData {
  // The format version of the row.
  int v = 0;
  // A boolean, a number or a string; null when the member is absent.
  nlohmann::json data;

  // Reads a row's text: the value; or nothing, with `error` empty for JSON null and saying why
  // otherwise. Members are matched by name; others are ignored. Malformed JSON, nesting deeper
  // than kMaxDepth, something other than an object, or a "v" that is no 32-bit integer is an
  // error.
  static std::optional<ValueData> Read(std::string_view text, std::string& error);
  static constexpr int kMaxDepth = 32;

  // The text of a value as the import logs and parses it: "" for null, "True"/"False",
  // decimal numbers (5.0 gives "5"), strings unquoted, anything else as JSON.
  static std::string StringForm(const nlohmann::json& value);
};
