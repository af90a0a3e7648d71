#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Core/FieldTable.h"

// The fruit sizes; the next size after id i is i + 1. Fruit_11 is the watermelon.
enum class E_FruitId : int {
  None = 0,
  Fruit_1 = 1,
  Fruit_2 = 2,
  Fruit_3 = 3,
  Fruit_4 = 4,
  Fruit_5 = 5,
  Fruit_6 = 6,
  Fruit_7 = 7,
  Fruit_8 = 8,
  Fruit_9 = 9,
  Fruit_10 = 10,
  Fruit_11 = 11,
};

// "None", "Fruit_1" ... "Fruit_11"; a value outside the enumeration gives its number.
std::string FruitIdName(E_FruitId id);
// Parses a name ("Fruit_3") or a decimal number ("3") of a defined value.
std::optional<E_FruitId> ParseFruitId(std::string_view text);

// Stored by name in the record store ("Fruit_3"), read back by name or number.
template <>
struct Platform::EnumField<E_FruitId> {
  static constexpr const char* typeName = "E_FruitId";
  static std::string Name(E_FruitId id) { return FruitIdName(id); }
  static std::optional<E_FruitId> Parse(std::string_view text) { return ParseFruitId(text); }
};
