#pragma once
#include "Platform/Core/FieldTable.h"

namespace Platform {

// Registers the UI component types with the ComponentRegistry under their class names:
// RectTransform, Canvas, CanvasScaler, Camera, CanvasGroup, RectMask2D, Image, Text, Button,
// Toggle, Slider, ScrollRect, InputField, Dropdown, EventTrigger. RegisterPlatformComponents
// calls it.
void RegisterUIComponents();

// The fields of every RectTransform (the Transform's, then "anchorMin", "anchorMax", "pivot",
// "anchoredPosition", "sizeDelta"), for tables of types derived from it.
const FieldTable& RectTransformFields();

}  // namespace Platform
