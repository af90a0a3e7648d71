#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Platform/Core/WeakRef.h"
#include "Platform/UI/PointerHandlers.h"
#include "Scripts/Framework/UI/BasePanel.h"

namespace Platform {
class GameObjectTemplate;
class RectTransform;
class Text;
class Transform;
}  // namespace Platform

class GiftItem;

// The gift wall: the catalogue's apps in a scrolling list, by ascending id, each with its icon
// and name; a tap on one opens its store page. Opened from the settings panel; closing it
// destroys it, and every opening builds the list anew from the catalogue as it stands.
class GiftPanel : public BasePanel, public Platform::IBackKeyHandler {
 public:
  // Screens at least this wide for their height (9:16 and wider) lift the list by kWideLift.
  static constexpr double kWideRatio = 0.56;
  static constexpr float kWideLift = 210;
  // Canvas units from one item's top to the next one's.
  static constexpr float kItemPitch = 230;
  // Room above the first item and below the last.
  static constexpr float kListPadding = 20;
  static constexpr const char* kNotLoaded = "The game list could not be loaded. Try again later.";
  static constexpr const char* kNoGames = "No other games to show yet.";

  void Awake() override;
  void ShowMe() override;
  void HideMe() override;
  // "closeBtn" hides and destroys the panel, without the click sound.
  void ClickBtn(const std::string& btnName) override;
  void OnBackKey() override { ClickBtn("closeBtn"); }

  // Loads the item template and makes one item per catalogue entry.
  void Init();

  // The items under "giftlist"'s content, in list order.
  std::vector<Platform::WeakRef<GiftItem>> gameList;
  Platform::WeakRef<Platform::RectTransform> content;
  Platform::WeakRef<Platform::Transform> listbg;

 private:
  void CreateItems(const Platform::GameObjectTemplate& itemTemplate);
  // The line shown instead of an empty list, or nothing.
  void ShowEmptyLine(const char* line);
};
