/*
 * Fills the component registry with the game's own types, so that objects built from templates can
 * get them by name. GameScenes::Register runs it right after the framework's registration and
 * before it sets the pool's template source. The effect types are listed in
 * RegisterEffectComponents, which is called last.
 */
#include "Scripts/Game/GameComponents.h"

#include "Platform/Core/ComponentRegistry.h"
#include "Scripts/Game/Battle/Collider2DAutoMatch.h"
#include "Scripts/Game/Battle/FruitItem.h"
#include "Scripts/Game/Battle/Guide.h"
#include "Scripts/Game/Battle/Wall.h"
#include "Scripts/Game/Effects/EffectComponents.h"
#include "Scripts/Game/Entry/Entry.h"
#include "Scripts/Game/UI/AdMobLoadingPanel.h"
#include "Scripts/Game/UI/BattleClickPanel.h"
#include "Scripts/Game/UI/BattlePanel.h"
#include "Scripts/Game/UI/BoxFit.h"
#include "Scripts/Game/UI/ConsentPanel.h"
#include "Scripts/Game/UI/FailLine.h"
#include "Scripts/Game/UI/FailPanel.h"
#include "Scripts/Game/UI/GiftItem.h"
#include "Scripts/Game/UI/GiftPanel.h"
#include "Scripts/Game/UI/LoadingPanel.h"
#include "Scripts/Game/UI/MainPanel.h"
#include "Scripts/Game/UI/PausePanel.h"
#include "Scripts/Game/UI/SettingPanel.h"
#include "Scripts/Game/UI/SkinItem.h"
#include "Scripts/Game/UI/SkinPanel.h"
#include "Scripts/Game/UI/WatermelonPanel.h"

void RegisterGameComponents() {
  // A new component type that a template names needs its header included above and a line here;
  // without them the name has no registered type behind it.
  Platform::ComponentRegistry::Register<FruitItem>();
  Platform::ComponentRegistry::Register<Wall>();
  Platform::ComponentRegistry::Register<Collider2DAutoMatch>();
  // The "Entry" scene adds this type directly from code, so that scene does not go through the
  // registered name.
  Platform::ComponentRegistry::Register<Entry>();
  Platform::ComponentRegistry::Register<LoadingPanel>();
  Platform::ComponentRegistry::Register<AdMobLoadingPanel>();
  Platform::ComponentRegistry::Register<ConsentPanel>();
  Platform::ComponentRegistry::Register<MainPanel>();
  Platform::ComponentRegistry::Register<BattlePanel>();
  Platform::ComponentRegistry::Register<BoxFit>();
  Platform::ComponentRegistry::Register<BattleClickPanel>();
  Platform::ComponentRegistry::Register<FailLine>();
  Platform::ComponentRegistry::Register<FailPanel>();
  Platform::ComponentRegistry::Register<WatermelonPanel>();
  Platform::ComponentRegistry::Register<Guide>();
  Platform::ComponentRegistry::Register<PausePanel>();
  Platform::ComponentRegistry::Register<SettingPanel>();
  Platform::ComponentRegistry::Register<SkinPanel>();
  Platform::ComponentRegistry::Register<SkinItem>();
  Platform::ComponentRegistry::Register<GiftPanel>();
  Platform::ComponentRegistry::Register<GiftItem>();
  RegisterEffectComponents();
}
