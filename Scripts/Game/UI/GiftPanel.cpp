/*
 * Builds a vertical list with a row per catalogue entry from a template that is loaded
 * asynchronously. ShowMe starts the load; when it ends, CreateItems places the rows, sizes the
 * scroll content to fit them and shows a line of text if there are none. HideMe destroys the rows
 * and empties `gameList`.
 */
#include "Scripts/Game/UI/GiftPanel.h"

#include "Platform/Assets/GameObjectTemplate.h"
#include "Platform/Assets/Instantiate.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/World.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/ScrollRect.h"
#include "Platform/UI/Text.h"
#include "Scripts/Framework/Res/ABResMgr.h"
#include "Scripts/Framework/UI/UIMgr.h"
#include "Scripts/Game/Giftwall/GiftwallMgr.h"
#include "Scripts/Game/UI/GiftItem.h"
#include "Scripts/Game/UI/ScreenShape.h"

void GiftPanel::Awake() {
  BasePanel::Awake();
  if (Platform::ScrollRect* list = GetControl<Platform::ScrollRect>("giftlist")) content = list->content();
  listbg = transform()->Find("listBg");
  const float ratio = ScreenShape::LoggedRatio();
  // A 9:16 screen has a ratio of 0.5625 and is lifted; a 9:19.5 one has about 0.46 and is not.
  if (static_cast<double>(ratio) >= kWideRatio) ScreenShape::MoveUp(listbg.Get(), kWideLift);
}

void GiftPanel::ShowMe() { Init(); }

void GiftPanel::Init() {
  // Hides the line while the template loads, as it isn't known yet whether the list will be empty.
  ShowEmptyLine(nullptr);
  Platform::WeakRef<GiftPanel> self = this;
  ABResMgr::Instance()->LoadResAsync<Platform::GameObjectTemplate>(
      "uicontrol", "GiftItem", [self](std::shared_ptr<Platform::GameObjectTemplate> itemTemplate) {
        GiftPanel* panel = self.Get();
        // The panel may have been closed during the load; rows made after HideMe has run would
        // miss its clean-up.
        if (!itemTemplate || !panel || !panel->gameObject()->activeInHierarchy()) return;
        panel->CreateItems(*itemTemplate);
      });
}

void GiftPanel::CreateItems(const Platform::GameObjectTemplate& itemTemplate) {
  const GiftwallMgr& catalogue = *GiftwallMgr::Instance();
  int position = 0;
  for (const auto& [gameId, config] : catalogue.GiftwallConfigs()) {
    Platform::RectTransform* parent = content.Get();
    Platform::GameObject* object = Platform::Instantiate(itemTemplate, parent);
    GiftItem* item = object ? object->GetComponent<GiftItem>() : nullptr;
    if (!item) continue;
    object->SetName("gift" + std::to_string(gameId));
    // The list has no layout of its own: items hang one pitch apart from the content's top.
    if (Platform::RectTransform* rect = Platform::RectTransformOf(object))
      rect->SetAnchoredPosition(
          {rect->anchoredPosition().x, -(kListPadding + kItemPitch * static_cast<float>(position))});
    gameList.emplace_back(item);
    item->Init(gameId);
    // Counts only rows that were made, so a skipped entry leaves no gap. The third row, at
    // position 2, hangs at -(20 + 230 * 2) = -480.
    ++position;
  }
  // Three rows give a height of 2 * 20 + 230 * 3 = 730, which is the extent the list can scroll
  // over.
  if (Platform::RectTransform* list = content.Get())
    list->SetSizeDelta({list->sizeDelta().x, 2 * kListPadding + kItemPitch * static_cast<float>(position)});
  // An addition to the plain list: an empty frame says why it is empty.
  if (gameList.empty()) ShowEmptyLine(catalogue.IsLoadComplete() ? kNoGames : kNotLoaded);
}

void GiftPanel::ShowEmptyLine(const char* line) {
  Platform::Text* text = GetControl<Platform::Text>("emptyText");
  if (!text) return;
  text->gameObject()->SetActive(line != nullptr);
  if (line) text->SetText(line);
}

void GiftPanel::HideMe() {
  for (const auto& item : gameList)
    if (GiftItem* live = item.Get()) Platform::Destroy(live->gameObject());
  gameList.clear();
}

void GiftPanel::ClickBtn(const std::string& btnName) {
  // This panel's buttons make no click sound of their own.
  if (btnName == "closeBtn") UIMgr::Instance()->HidePanel<GiftPanel>(true);
}
