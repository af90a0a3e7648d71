#pragma once
#include "Platform/Core/Component.h"
#include "Platform/Core/FieldTable.h"
#include "Platform/Core/WeakRef.h"

namespace Platform {
class Button;
class Image;
}  // namespace Platform

// One theme or background in the skin panel's row: its picture, lock and selection frame.
// Pressing it previews it in the panel.
class SkinItem : public Platform::Component {
 public:
  static const Platform::FieldTable& Fields();

  void Awake() override;
  void OnDestroy() override;

  // Shows theme or background `index` (type: SkinPanel::kThemeTab or kBackgroundTab).
  void Refresh(int type, int index);
  // The lock icon and the selection frame for the current record and preview.
  void FreshItemStatus(int type);
  void OnSelect();

  // From the template.
  Platform::WeakRef<Platform::Button> selectBtn;
  Platform::WeakRef<Platform::Image> selectImg;
  Platform::WeakRef<Platform::Image> skinImg;
  Platform::WeakRef<Platform::Image> lockImg;

  int itemIndex = 0;
  // The tab it is shown on: SkinPanel::kThemeTab or kBackgroundTab.
  int itemType = 0;
};
