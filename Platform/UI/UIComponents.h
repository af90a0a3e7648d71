#pragma once

namespace Platform {

// Registers the UI component types with the ComponentRegistry under their class names:
// RectTransform, Canvas, CanvasScaler, Camera, CanvasGroup, ReferenceFitter, RectMask2D, Image,
// Text, Button, Toggle, Slider, ScrollRect, InputField, Dropdown, EventTrigger.
// RegisterPlatformComponents calls it.
void RegisterUIComponents();

}  // namespace Platform
