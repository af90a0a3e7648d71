/*
 * Draws one card of the skin row and reports presses on it. SkinPanel calls Refresh to give the
 * card a picture and FreshItemStatus when only the lock or frame may have changed. A press raises
 * an event that the panel listens to; the panel then updates the shared preview index and
 * refreshes the cards.
 */
#include "Scripts/Game/UI/SkinItem.h"

#include <memory>
#include <string>

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Render/SpriteAtlas.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Scripts/Framework/EventCenter/EventCenter.h"
#include "Scripts/Framework/Music/MusicMgr.h"
#include "Scripts/Framework/Res/ABResMgr.h"
#include "Scripts/Game/Data/GameDataMgr.h"
#include "Scripts/Game/UI/SkinPanel.h"

// Binds field names to members, built once on the first call. A renamed member can keep its string
// here, which is the name the table knows it by.
const Platform::FieldTable& SkinItem::Fields() {
  static const Platform::RecordFields<SkinItem> table = Platform::RecordFields<SkinItem>()
                                                            .Add("selectBtn", &SkinItem::selectBtn)
                                                            .Add("selectImg", &SkinItem::selectImg)
                                                            .Add("skinImg", &SkinItem::skinImg)
                                                            .Add("lockImg", &SkinItem::lockImg)
                                                            .Add("itemIndex", &SkinItem::itemIndex)
                                                            .Add("itemType", &SkinItem::itemType);
  return table;
}

void SkinItem::Awake() {
  if (Platform::Button* button = selectBtn.Get())
    button->onClick.AddListener([self = Platform::WeakRef<SkinItem>(this)] {
      if (SkinItem* item = self.Get()) item->OnSelect();
    });
}

void SkinItem::OnDestroy() {
  if (Platform::Button* button = selectBtn.Get()) button->onClick.RemoveAllListeners();
}

void SkinItem::Refresh(int type, int index) {
  // Set first, since FreshItemStatus below reads it.
  itemIndex = index;
  const bool theme = type == SkinPanel::kThemeTab;
  // Names count from 1: theme index 3 gives "s4_1" and background index 0 gives "b1_1". The
  // panel's large preview uses the same name without "_1".
  const std::string sprite = (theme ? "s" : "b") + std::to_string(index + 1) + "_1";
  Platform::WeakRef<SkinItem> self = this;
  ABResMgr::Instance()->LoadResAsync<Platform::SpriteAtlas>(
      "spriteatlas", theme ? "SkinFruitAtlas" : "SkinBgAtlas",
      [self, sprite](std::shared_ptr<Platform::SpriteAtlas> atlas) {
        // The atlas may arrive after the card was destroyed or hidden, so both are checked before
        // it is touched.
        SkinItem* item = self.Get();
        if (!atlas || !item || !item->gameObject()->activeInHierarchy()) return;
        if (Platform::Image* image = item->skinImg.Get()) {
          image->SetSprite(atlas->GetSprite(sprite));
          image->SetNativeSize();
        }
      },
      true);
  FreshItemStatus(type);
}

void SkinItem::FreshItemStatus(int type) {
  itemType = type;
  const PlayerGeneralData& record = GameDataMgr::Instance()->generalData;
  Platform::Log::Info("FreshItemStatus==" + std::to_string(itemIndex) +
                      "   bgLockList:" + std::to_string(record.bgLockList.size()));
  if (Platform::Image* lock = lockImg.Get()) lock->gameObject()->SetActive(SkinPanel::IsLocked(type, itemIndex));
  // The frame follows the previewed index, not the theme or background in use.
  if (Platform::Image* frame = selectImg.Get())
    frame->gameObject()->SetActive(itemIndex == GameDataMgr::Instance()->curSkinIndex);
}

// The card does not move its own frame: the event reaches SkinPanel::FreshSkinImg, which stores
// the index and refreshes the cards. Pressing the card already previewed only plays the sound.
void SkinItem::OnSelect() {
  MusicMgr::Instance()->PlaySound("btnpress", false, true, true);
  // Only what is previewed changes; the selection stays until the use button.
  if (itemIndex != GameDataMgr::Instance()->curSkinIndex)
    EventCenter::Instance()->EventTrigger(E_EventType::E_FreshSkinPanel, itemIndex);
}
