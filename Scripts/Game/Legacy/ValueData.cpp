/*
 * Unpacks the JSON text of one database row and gives its values a plain text form. Read parses
 * under a depth limit, then checks the outer shape and "v" before it moves "data" out of the
 * parsed tree; whether "data" has the right kind is left to the caller.
 */
#include "Scripts/Game/Legacy/ValueData.h"

#include <charconv>
#include <cstdint>
#include <limits>

namespace {

// Thrown out of the parser's callback to stop the parse at once. Its type is unrelated to the
// library's exceptions, so Read can tell it from malformed JSON.
struct TooDeep {};

}  // namespace

std::optional<ValueData> ValueData::Read(std::string_view text, std::string& error) {
  error.clear();
  nlohmann::json json;
  try {
    // The depth check keeps a hostile row from exhausting the stack when it is printed or freed.
    json = nlohmann::json::parse(text, [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
      if (depth > kMaxDepth) throw TooDeep{};
      return true;
    });
  } catch (const TooDeep&) {
    error = "JSON nested deeper than " + std::to_string(kMaxDepth) + " levels";
    return std::nullopt;
  } catch (const nlohmann::json::exception& failure) {
    error = std::string("not valid JSON (") + failure.what() + ")";
    return std::nullopt;
  }
  // Tested before the object check, so that null returns with error still empty while a number or
  // an array is reported.
  if (json.is_null()) return std::nullopt;
  if (!json.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  ValueData value;
  // An absent "v" is no error and leaves 0. A present one must be stored as an integer: 10010.0 is
  // refused.
  if (const auto v = json.find("v"); v != json.end()) {
    const bool fits = (v->is_number_integer() && v->get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                       v->get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max()) ||
                      (v->is_number_unsigned() && v->get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max());
    if (!fits) {
      error = "\"v\" is not a 32-bit integer";
      return std::nullopt;
    }
    value.v = static_cast<int>(v->get<std::int64_t>());
  }
  if (const auto data = json.find("data"); data != json.end()) value.data = std::move(*data);
  return value;
}

std::string ValueData::StringForm(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::null:
      return {};
    case nlohmann::json::value_t::boolean:
      return value.get<bool>() ? "True" : "False";
    case nlohmann::json::value_t::number_integer:
      return std::to_string(value.get<std::int64_t>());
    // The parser stores integers without a minus sign as unsigned; reading them as such keeps
    // values above the signed 64-bit range intact.
    case nlohmann::json::value_t::number_unsigned:
      return std::to_string(value.get<std::uint64_t>());
    case nlohmann::json::value_t::number_float: {
      // std::to_chars writes the shortest text that reads back as the same double, whatever the
      // locale. That always fits in 64 characters.
      char buffer[64];
      const auto result = std::to_chars(buffer, buffer + sizeof buffer, value.get<double>());
      return std::string(buffer, result.ptr);
    }
    case nlohmann::json::value_t::string:
      return value.get<std::string>();
    default:
      return value.dump();
  }
}
