#pragma once
#include "Platform/Core/Component.h"

// One theme or background in the skin panel's row: its picture, lock and selection frame.
class SkinItem : public Platform::Component {
 public:
  int itemIndex = 0;
  int itemType = 0;
};
