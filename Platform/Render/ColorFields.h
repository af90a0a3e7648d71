#pragma once
// A colour as a field of a template or a record: r, g, b, a from 0 to 1, written [1, 0.8, 0.2] or [1, 0.8, 0.2, 1]
// or {"a": 0.5}. Include it wherever a field table with a Color field is built.
#include "Platform/Core/FieldTable.h"
#include "Platform/Render/Color.h"

template <>
struct Platform::FieldTypeOf<Platform::Color> {
  static const FieldType& Type() {
    static const RecordFields<Color> table =
        RecordFields<Color>().Add("r", &Color::r).Add("g", &Color::g).Add("b", &Color::b).Add("a", &Color::a);
    return table;
  }
};
