/*
 * Runs the skin panel: a large preview, a row of cards and two tabs, themes and backgrounds. The
 * previewed index lives in GameDataMgr as curSkinIndex; FreshSkinImg writes it, and the buttons
 * and card frames are drawn from it. The current tab, listtype, picks the atlas, the lock list and
 * the id in use. Each show loads the card template and builds the cards one per frame, and tab
 * switches are refused until that is done; HideMe destroys the cards and drops the event listener.
 */
#include "Scripts/Game/UI/SkinPanel.h"

#include <algorithm>
#include <cstddef>

#include "Platform/Assets/GameObjectTemplate.h"
#include "Platform/Assets/Instantiate.h"
#include "Platform/Core/Application.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/World.h"
#include "Platform/Render/SpriteAtlas.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/ScrollRect.h"
#include "Scripts/Framework/EventCenter/EventCenter.h"
#include "Scripts/Framework/Music/MusicMgr.h"
#include "Scripts/Framework/Res/ABResMgr.h"
#include "Scripts/Framework/UI/UIMgr.h"
#include "Scripts/Game/Ads/GoogleAdMobManager.h"
#include "Scripts/Game/Data/ConstValue.h"
#include "Scripts/Game/Data/GameDataMgr.h"
#include "Scripts/Game/UI/ScreenShape.h"
#include "Scripts/Game/UI/SkinItem.h"

namespace {

// Cards built per opening. Both tabs share them, and listCount says how many each tab shows.
constexpr int kItemCount = 11;
// Themes looked at for the automatic opening: the first positions of the display order.
constexpr int kHomeInThemes = 5;

// One row of the layout per screen shape, narrow phones first: the preview's scale and the
// vertical moves of the preview, the row, the buttons and the tab bar.
struct ScreenFit {
  float previewScale;
  float previewY;
  float listY;
  float buttonsY;
  float tabsY;
};
// Positive moves go up. A ratio of 0.5625 is row 3: preview at 0.7 and 50 down, card row 250 down,
// buttons 100 up, tab bar 200 up.
constexpr ScreenFit kScreenFits[ScreenShape::kRows] = {
    {1.0f, 0, 0, 0, 0},          {0.9f, -30, -80, 0, 80},   {0.9f, -50, -100, 0, 100},
    {0.7f, -50, -250, 100, 200}, {0.7f, -50, -280, 100, 0},
};

// Gives null for a missing control, which ScreenShape::MoveUp ignores.
template <class T>
Platform::Transform* TransformOf(const Platform::WeakRef<T>& control) {
  T* component = control.Get();
  return component ? component->transform() : nullptr;
}

template <class T>
void SetShown(const Platform::WeakRef<T>& control, bool shown) {
  if (T* component = control.Get()) component->gameObject()->SetActive(shown);
}

}  // namespace

void SkinPanel::Awake() {
  BasePanel::Awake();
  themeBtn = GetControl<Platform::Button>("themeBtn");
  backgroundBtn = GetControl<Platform::Button>("bggroundBtn");
  closeBtn = GetControl<Platform::Button>("closeBtn");
  adBtn = GetControl<Platform::Button>("adBtn");
  useBtn = GetControl<Platform::Button>("useBtn");
  skinListSR = GetControl<Platform::ScrollRect>("skinitemlist");
  skinImg = GetControl<Platform::Image>("skinImg");
  inuseImg = GetControl<Platform::Image>("inuseImg");
  // Measured before FitContentToCards overwrites the content's width; it later caps that width and
  // sets how far the row may scroll.
  if (Platform::ScrollRect* list = skinListSR.Get())
    if (Platform::RectTransform* content = list->content()) rowWidth = content->sizeDelta().x;
  FitToScreen();
}

// The moves add to the current positions, so this must run only once per panel object, hence from
// Awake.
void SkinPanel::FitToScreen() {
  const ScreenFit& fit = kScreenFits[ScreenShape::Row(ScreenShape::LoggedRatio())];
  if (Platform::Transform* preview = TransformOf(skinImg)) {
    preview->SetLocalScale({fit.previewScale, fit.previewScale, fit.previewScale});
    ScreenShape::MoveUp(preview, fit.previewY);
  }
  ScreenShape::MoveUp(TransformOf(skinListSR), fit.listY);
  ScreenShape::MoveUp(TransformOf(adBtn), fit.buttonsY);
  ScreenShape::MoveUp(TransformOf(useBtn), fit.buttonsY);
  ScreenShape::MoveUp(TransformOf(inuseImg), fit.buttonsY);
  ScreenShape::MoveUp(TransformOf(closeBtn), fit.buttonsY);
  // The parent is moved, not the button, so everything in the tab bar goes along.
  if (Platform::Transform* tab = TransformOf(themeBtn)) ScreenShape::MoveUp(tab->parent(), fit.tabsY);
}

// Opens on the theme tab with the theme in use previewed. The tab and index are set before the
// refreshes, which read them.
void SkinPanel::ShowMe() {
  GameDataMgr& data = *GameDataMgr::Instance();
  listtype = kThemeTab;
  data.curSkinIndex = data.generalData.themeid;
  if (data.ishomeIn) {
    // Used up here so that a later opening does not pick a theme by itself again.
    data.ishomeIn = false;
    // Opened by itself from the lobby: show off the first theme still to win.
    for (int p = 0; p < kHomeInThemes && p < static_cast<int>(ConstValue::ThemeIndexList.size()); ++p) {
      const int theme = ConstValue::ThemeIndexList[p];
      // The first locked theme in display order wins. If none of those looked at is locked, the
      // theme in use stays previewed.
      if (IsLocked(kThemeTab, theme)) {
        data.curSkinIndex = theme;
        break;
      }
    }
  }
  FreshTabs();
  FreshSkinImg(data.curSkinIndex);
  // Holds ShowTab back until CreateItems has finished the row.
  isloadover = false;
  Platform::WeakRef<SkinPanel> self = this;
  ABResMgr::Instance()->LoadResAsync<Platform::GameObjectTemplate>(
      "uicontrol", "SkinItem",
      [self](std::shared_ptr<Platform::GameObjectTemplate> itemTemplate) {
        // The template may arrive after the panel was closed or destroyed; no cards are built
        // then.
        SkinPanel* panel = self.Get();
        if (!itemTemplate || !panel || !panel->gameObject()->activeInHierarchy()) return;
        panel->StartCoroutine(panel->CreateItems(itemTemplate));
      },
      true);
  EventCenter::Instance()->AddEventListener(E_EventType::E_FreshSkinPanel,
                                            Callback<int>(this, &SkinPanel::FreshSkinImg));
}

void SkinPanel::HideMe() {
  // The references are weak, so a card that is already gone is skipped.
  for (const auto& item : skinItemList)
    if (SkinItem* live = item.Get()) Platform::Destroy(live->gameObject());
  skinItemList.clear();
  EventCenter::Instance()->RemoveEventListener(E_EventType::E_FreshSkinPanel,
                                               Callback<int>(this, &SkinPanel::FreshSkinImg));
}

// The template is taken by value so that the coroutine keeps its own share of it across the frames
// it waits; a reference could dangle once the load callback returns.
Platform::Routine SkinPanel::CreateItems(std::shared_ptr<Platform::GameObjectTemplate> itemTemplate) {
  const std::vector<int>& order = ConstValue::ThemeIndexList;
  for (int i = 0; i < kItemCount; ++i) {
    Platform::ScrollRect* list = skinListSR.Get();
    Platform::RectTransform* content = list ? list->content() : nullptr;
    Platform::GameObject* object = Platform::Instantiate(*itemTemplate, content);
    SkinItem* item = object ? object->GetComponent<SkinItem>() : nullptr;
    if (item) {
      object->SetName(std::to_string(i));
      // The row has no layout of its own: items sit one pitch apart from the content's left edge.
      if (Platform::RectTransform* rect = Platform::RectTransformOf(object)) {
        Platform::Vector2 at = rect->anchoredPosition();
        at.x += (itemwidth + itemdexx) * static_cast<float>(i);
        rect->SetAnchoredPosition(at);
      }
      skinItemList.emplace_back(item);
      // Cards beyond the theme list are still made but start hidden, so that the background tab
      // can use them. The tab is the theme tab throughout the build, as ShowTab refuses until
      // isloadover is set, so the theme order applies to each card.
      const bool shown = i < static_cast<int>(order.size());
      object->SetActive(shown);
      if (shown) item->Refresh(listtype, order[i]);
    }
    co_await Platform::NextFrame();
  }
  co_await Platform::NextFrame();
  FitContentToCards();
  // Set only after the last card: a switch during the build would give the remaining cards theme
  // indices on the background tab.
  isloadover = true;
  SetScrollPos(ThemePosition(GameDataMgr::Instance()->curSkinIndex));
}

void SkinPanel::FreshTabs() {
  auto show = [](const Platform::WeakRef<Platform::Button>& tab, bool selected) {
    Platform::Button* button = tab.Get();
    if (!button) return;
    // "img1" is the unselected look and "img2" the selected one, so exactly one of them is active
    // where both exist.
    if (Platform::Transform* off = button->transform()->Find("img1")) off->gameObject()->SetActive(!selected);
    if (Platform::Transform* on = button->transform()->Find("img2")) on->gameObject()->SetActive(selected);
  };
  show(themeBtn, listtype == kThemeTab);
  show(backgroundBtn, listtype == kBackgroundTab);
}

// Called directly and through the E_FreshSkinPanel event when a card is pressed. The index is
// stored first because the refreshes below read it. They run without waiting for the picture,
// which is set when the atlas arrives.
void SkinPanel::FreshSkinImg(int index) {
  GameDataMgr::Instance()->curSkinIndex = index;
  const bool theme = listtype == kThemeTab;
  // Index 0 gives "s1" for a theme and "b1" for a background.
  const std::string sprite = (theme ? "s" : "b") + std::to_string(index + 1);
  Platform::WeakRef<SkinPanel> self = this;
  ABResMgr::Instance()->LoadResAsync<Platform::SpriteAtlas>(
      "spriteatlas", theme ? "SkinFruitAtlas" : "SkinBgAtlas",
      [self, sprite](std::shared_ptr<Platform::SpriteAtlas> atlas) {
        SkinPanel* panel = self.Get();
        if (!atlas || !panel || !panel->gameObject()->activeInHierarchy()) return;
        if (Platform::Image* image = panel->skinImg.Get()) {
          image->SetSprite(atlas->GetSprite(sprite));
          image->SetNativeSize();
        }
      },
      true);
  FreshButtons();
  FreshAllItemsStatus();
}

// A set flag means locked, and an index outside the list counts as locked too: with 11 flags, -1
// and 11 both give true. The range tests come first so that the flag is never read out of bounds.
// A type other than kBackgroundTab is looked up among the themes.
bool SkinPanel::IsLocked(int type, int index) {
  const PlayerGeneralData& record = GameDataMgr::Instance()->generalData;
  const std::vector<bool>& flags = type == kBackgroundTab ? record.bgLockList : record.themeLockList;
  return index < 0 || static_cast<size_t>(index) >= flags.size() || flags[static_cast<size_t>(index)];
}

int SkinPanel::InUseIndex() const {
  const PlayerGeneralData& record = GameDataMgr::Instance()->generalData;
  return listtype == kBackgroundTab ? record.backgroundid : record.themeid;
}

// Shows one of three controls: the ad button for a locked item, the in-use mark for the item in
// use, the use button otherwise. OnUseClicked relies on this, as it does not check the lock
// itself.
void SkinPanel::FreshButtons() {
  const int cur = GameDataMgr::Instance()->curSkinIndex;
  if (IsLocked(listtype, cur)) {
    SetShown(adBtn, true);
    SetShown(useBtn, false);
    SetShown(inuseImg, false);
    return;
  }
  const bool inUse = InUseIndex() == cur;
  SetShown(adBtn, false);
  SetShown(useBtn, !inUse);
  SetShown(inuseImg, inUse);
}

// The full refresh gives each card a new index and picture, as a tab switch needs; the status
// refresh below touches only locks and frames.
void SkinPanel::FreshAllItems() { FreshItems(false); }

void SkinPanel::FreshAllItemsStatus() { FreshItems(true); }

void SkinPanel::FitContentToCards() {
  Platform::ScrollRect* list = skinListSR.Get();
  Platform::RectTransform* content = list ? list->content() : nullptr;
  if (!content) return;
  const int count = std::min(listCount[static_cast<size_t>(listtype)], kItemCount);
  Platform::Vector2 size = content->sizeDelta();
  // Room for the cards plus one extra gap, but no wider than the width measured in Awake. With a
  // card of 200, a gap of 20 and 5 cards it would be 220 * 5 + 20 = 1120.
  size.x = std::min(rowWidth, (itemwidth + itemdexx) * static_cast<float>(count) + itemdexx);
  content->SetSizeDelta(size);
}

// For themes, listCount must not exceed the size of ThemeIndexList, because the card's position
// indexes that list unchecked. Backgrounds have no display order, so position and index are the
// same.
void SkinPanel::FreshItems(bool statusOnly) {
  const int count = listCount[static_cast<size_t>(listtype)];
  if (!statusOnly) FitContentToCards();
  for (size_t i = 0; i < skinItemList.size(); ++i) {
    SkinItem* item = skinItemList[i].Get();
    if (!item) continue;
    const bool shown = static_cast<int>(i) < count;
    item->gameObject()->SetActive(shown);
    if (!shown) continue;
    if (statusOnly) {
      item->FreshItemStatus(listtype);
    } else {
      item->Refresh(listtype, listtype == kThemeTab ? ConstValue::ThemeIndexList[i] : static_cast<int>(i));
    }
  }
}

void SkinPanel::ClickBtn(const std::string& btnName) {
  BasePanel::ClickBtn(btnName);
  if (btnName == "themeBtn") {
    ShowTab(kThemeTab);
  } else if (btnName == "bggroundBtn") {
    ShowTab(kBackgroundTab);
  } else if (btnName == "closeBtn") {
    UIMgr::Instance()->HidePanel<SkinPanel>(true);
  } else if (btnName == "adBtn") {
    OnAdClicked();
  } else if (btnName == "useBtn") {
    OnUseClicked();
  }
}

// Does nothing for the current tab or while cards are still being built. A switch drops the
// preview and goes back to the item in use on the new tab.
void SkinPanel::ShowTab(int type) {
  if (listtype == type || !isloadover) return;
  listtype = type;
  const PlayerGeneralData& record = GameDataMgr::Instance()->generalData;
  const int selected = type == kThemeTab ? record.themeid : record.backgroundid;
  // Stored before the cards are refreshed, since each compares its index with it to show its
  // frame.
  GameDataMgr::Instance()->curSkinIndex = selected;
  FreshTabs();
  FreshAllItems();
  FreshSkinImg(selected);
  SetScrollPos(type == kThemeTab ? ThemePosition(selected) : selected);
}

// Further presses are ignored while locked is set. The reward callback holds the panel weakly, so
// a reward that arrives after it was closed or hidden changes nothing.
void SkinPanel::OnAdClicked() {
  if (locked) return;
  locked = true;
  StartCoroutine(ReleaseAdLock());
  Platform::WeakRef<SkinPanel> self = this;
  GoogleAdMobManager::Instance()->ShowRewardVideoView([self] {
    SkinPanel* panel = self.Get();
    if (!panel || !panel->gameObject()->activeInHierarchy()) return;
    panel->OnRewarded();
  });
}

// The half second runs from the press, whether or not the ad has ended.
Platform::Routine SkinPanel::ReleaseAdLock() {
  co_await Platform::WaitForSeconds(0.5f);
  locked = false;
}

// The rewarded item is put in use at once as well as having its lock entry updated. The record
// changes come before the refreshes, which read the ids and locks from it.
void SkinPanel::OnRewarded() {
  MusicMgr::Instance()->PlaySound("getskin", false, true, true);
  PlayerGeneralData& record = GameDataMgr::Instance()->generalData;
  const int cur = GameDataMgr::Instance()->curSkinIndex;
  int position = cur;
  if (listtype == kBackgroundTab) {
    record.backgroundid = cur;
    record.SetBgLockList(cur);
  } else {
    record.themeid = cur;
    record.SetThemeLockList(cur);
    // Themes are scrolled to by their place in the display order; a background's index already is
    // its place.
    position = ThemePosition(cur);
  }
  FreshButtons();
  FreshAllItemsStatus();
  SetScrollPos(position);
}

// The preview index stays as it is, so after this it equals the id in use and FreshButtons swaps
// the use button for the in-use mark.
void SkinPanel::OnUseClicked() {
  PlayerGeneralData& record = GameDataMgr::Instance()->generalData;
  const int cur = GameDataMgr::Instance()->curSkinIndex;
  // Kept in memory; the record goes to the store with its next save.
  if (listtype == kBackgroundTab) {
    record.backgroundid = cur;
  } else {
    record.themeid = cur;
  }
  FreshButtons();
  FreshAllItemsStatus();
}

// Turns a theme index into its slot: with an order of 2, 0, 1, theme 0 is at position 1. A theme
// that is not in the list gives 0, the first slot.
int SkinPanel::ThemePosition(int themeIndex) {
  const std::vector<int>& order = ConstValue::ThemeIndexList;
  for (size_t p = 0; p < order.size(); ++p)
    if (order[p] == themeIndex) return static_cast<int>(p);
  return 0;
}

void SkinPanel::SetScrollPos(int position) {
  Platform::ScrollRect* list = skinListSR.Get();
  Platform::RectTransform* content = list ? list->content() : nullptr;
  if (!content) return;
  const float pitch = itemwidth + itemdexx;
  // The first two positions stay at the row's start. With a pitch of 220, position 4 gives 220 * 2
  // + 400 = 840.
  float x = position < 2 ? 0 : pitch * static_cast<float>(position - 2) + 400;
  const float contentWidth = rowWidth;
  const int screenWidth = Platform::Application::screenWidth();
  Platform::Log::Info("SetlocalPos:" + Platform::Log::Number(x) + "   sizeDelta:" +
                      Platform::Log::Number(contentWidth) + "   Screen.width:" + std::to_string(screenWidth));
  // The furthest scroll, taken from the width measured in Awake and not the fitted one. A row of
  // 2400 on a screen 1080 wide gives 1320, and with a pitch of 220 the theme tab stops at 1100.
  float limit = contentWidth - static_cast<float>(screenWidth);
  // The theme tab leaves the last slot empty.
  if (listtype == kThemeTab) limit -= pitch;
  if (x > limit) x = limit;
  Platform::Vector2 at = content->anchoredPosition();
  // Negative because the content moves left to bring later cards into view.
  at.x = -x;
  content->SetAnchoredPosition(at);
}
