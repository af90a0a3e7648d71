/*
 * Converts fruit ids to and from text; for the defined ids the two functions undo each other.
 */
#include "Scripts/Game/Data/E_FruitId.h"

#include <charconv>

std::string FruitIdName(E_FruitId id) {
  const int value = static_cast<int>(id);
  if (value == 0) return "None";
  if (value >= 1 && value <= 11) return "Fruit_" + std::to_string(value);
  return std::to_string(value);
}

std::optional<E_FruitId> ParseFruitId(std::string_view text) {
  if (text == "None") return E_FruitId::None;
  std::string_view digits = text;
  if (text.starts_with("Fruit_")) digits = text.substr(6);
  int value = 0;
  // from_chars stops at the first character that is no digit, so end must reach the end of the
  // text: "3x" fails.
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size() || digits.empty()) return std::nullopt;
  // Only the prefixed form is strict: "Fruit_03" and "Fruit_0" fail, while "03" gives Fruit_3 and
  // "0" gives None.
  if (text.starts_with("Fruit_") && (value < 1 || digits.front() == '0' || digits.front() == '+')) return std::nullopt;
  if (value < 0 || value > 11) return std::nullopt;
  return static_cast<E_FruitId>(value);
}
