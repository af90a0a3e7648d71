#include "Scripts/Game/GameComponents.h"

#include "Platform/Assets/ComponentRegistry.h"
#include "Scripts/Game/Battle/Collider2DAutoMatch.h"
#include "Scripts/Game/Battle/FruitItem.h"
#include "Scripts/Game/Battle/Guide.h"
#include "Scripts/Game/Battle/Wall.h"
#include "Scripts/Game/Effects/EffectComponents.h"
#include "Scripts/Game/Entry/Entry.h"
#include "Scripts/Game/UI/BattleClickPanel.h"
#include "Scripts/Game/UI/BattlePanel.h"
#include "Scripts/Game/UI/BoxFit.h"
#include "Scripts/Game/UI/FailLine.h"
#include "Scripts/Game/UI/FailPanel.h"
#include "Scripts/Game/UI/GiftItem.h"
#include "Scripts/Game/UI/GiftPanel.h"
#include "Scripts/Game/UI/AdMobLoadingPanel.h"
#include "Scripts/Game/UI/ConsentPanel.h"
#include "Scripts/Game/UI/LoadingPanel.h"
#include "Scripts/Game/UI/MainPanel.h"
#include "Scripts/Game/UI/PausePanel.h"
#include "Scripts/Game/UI/SettingPanel.h"
#include "Scripts/Game/UI/SkinItem.h"
#include "Scripts/Game/UI/SkinPanel.h"
#include "Scripts/Game/UI/WatermelonPanel.h"

namespace {

// A type whose template sets none of its fields.
template <class T>
void RegisterPlain() {
  static const Platform::RecordFields<T> table;
  Platform::ComponentRegistry::Register<T>(Platform::TypeName<T>(), table);
}

const Platform::FieldTable& FruitItemFields() {
  static const Platform::RecordFields<FruitItem> table = Platform::RecordFields<FruitItem>()
                                                             .Add("CurFruitId", &FruitItem::CurFruitId)
                                                             .Add("isLock", &FruitItem::isLock)
                                                             .Add("Order", &FruitItem::Order);
  return table;
}

}  // namespace

void RegisterGameComponents() {
  Platform::ComponentRegistry::Register<FruitItem>("FruitItem", FruitItemFields());
  RegisterPlain<Wall>();
  RegisterPlain<Collider2DAutoMatch>();
  RegisterPlain<Entry>();
  RegisterPlain<LoadingPanel>();
  RegisterPlain<AdMobLoadingPanel>();
  RegisterPlain<ConsentPanel>();
  RegisterPlain<MainPanel>();
  Platform::ComponentRegistry::Register<BattlePanel>("BattlePanel", BattlePanel::Fields());
  Platform::ComponentRegistry::Register<BoxFit>("BoxFit", BoxFit::Fields());
  RegisterPlain<BattleClickPanel>();
  RegisterPlain<FailLine>();
  RegisterPlain<FailPanel>();
  RegisterPlain<WatermelonPanel>();
  Platform::ComponentRegistry::Register<Guide>("Guide", Guide::Fields());
  RegisterPlain<PausePanel>();
  RegisterPlain<SettingPanel>();
  RegisterPlain<SkinPanel>();
  Platform::ComponentRegistry::Register<SkinItem>("SkinItem", SkinItem::Fields());
  RegisterPlain<GiftPanel>();
  Platform::ComponentRegistry::Register<GiftItem>("GiftItem", GiftItem::Fields());
  RegisterEffectComponents();
}
