#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Platform/Core/Routine.h"
#include "Platform/Core/WeakRef.h"
#include "Platform/UI/PointerHandlers.h"
#include "Scripts/Framework/UI/BasePanel.h"

namespace Platform {
class Button;
class GameObjectTemplate;
class Image;
class ScrollRect;
}  // namespace Platform

class SkinItem;

// Fruit themes and backgrounds: look through them, unlock by a rewarded video, pick one.
// Themes are listed in ConstValue::ThemeIndexList order, backgrounds in index order; the
// previewed index is GameDataMgr::curSkinIndex.
class SkinPanel : public BasePanel, public Platform::IBackKeyHandler {
 public:
  // The back key closes the panel.
  void OnBackKey() override { ClickBtn("closeBtn"); }
  void Awake() override;
  void ShowMe() override;
  void HideMe() override;
  void ClickBtn(const std::string& btnName) override;

  // Position of a theme in the display order; 0 when it is not listed.
  static int ThemePosition(int themeIndex);
  // The record's lock flag of theme (kThemeTab) or background (kBackgroundTab) `index`; an index
  // outside the list counts as locked.
  static bool IsLocked(int type, int index);
  // Scrolls the row so that the item at `position` comes into view.
  void SetScrollPos(int position);

  // The tabs, as listtype (and an item's itemType, IsLocked's type) holds them.
  static constexpr int kThemeTab = 0;
  static constexpr int kBackgroundTab = 1;

  // The tab shown: kThemeTab or kBackgroundTab.
  int listtype = kThemeTab;
  std::vector<Platform::WeakRef<SkinItem>> skinItemList;
  // All items of the row have been made.
  bool isloadover = false;
  // Items shown per tab (themes, backgrounds).
  std::vector<int> listCount = {10, 11};
  // The ad button waits a moment after a press.
  bool locked = false;
  // Item width and the gap between items, in the content's units.
  float itemwidth = 341;
  float itemdexx = 30;

  Platform::WeakRef<Platform::Button> themeBtn;
  Platform::WeakRef<Platform::Button> backgroundBtn;
  Platform::WeakRef<Platform::Button> closeBtn;
  Platform::WeakRef<Platform::Button> adBtn;
  Platform::WeakRef<Platform::Button> useBtn;
  Platform::WeakRef<Platform::ScrollRect> skinListSR;
  Platform::WeakRef<Platform::Image> skinImg;
  Platform::WeakRef<Platform::Image> inuseImg;

 private:
  // The content's width as the template sets it: scroll-to positions are measured against it,
  // while the content itself is cut to the cards of the tab shown.
  float rowWidth = 0;

  // Fits the layout to the screen's shape.
  void FitToScreen();
  void FreshTabs();
  // Previews index `index` of the current tab (also the E_FreshSkinPanel handler).
  void FreshSkinImg(int index);
  void FreshButtons();
  // Shows and refreshes the items of the current tab.
  void FreshAllItems();
  void FreshAllItemsStatus();
  // Shows the items of the tab and refreshes them, or only their status.
  void FreshItems(bool statusOnly);
  void ShowTab(int type);
  // Sizes the content to the cards shown, so a dragged row ends at its last card.
  void FitContentToCards();
  void OnAdClicked();
  void OnRewarded();
  void OnUseClicked();
  int InUseIndex() const;

  Platform::Routine CreateItems(std::shared_ptr<Platform::GameObjectTemplate> itemTemplate);
  Platform::Routine ReleaseAdLock();
};
