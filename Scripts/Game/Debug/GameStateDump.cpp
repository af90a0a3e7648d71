/*
 * Takes a snapshot of the running game as one JSON object. Capture reads the battle state, the
 * player's record, the shown play field, the ads, analytics and the gift catalogue from their
 * managers, and the helpers add the seesaw and ad parts to the same object. Most play field keys
 * get defaults first and the panel callback then overwrites them, so they exist even when no play
 * field is shown.
 */
#include "Scripts/Game/Debug/GameStateDump.h"

#include <cmath>

#include "Platform/Ads/AdNetwork.h"
#include "Platform/Analytics/Analytics.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/SceneManager.h"
#include "Platform/Core/Time.h"
#include "Platform/Physics/BoxCollider2D.h"
#include "Platform/Physics/Rigidbody2D.h"
#include "Scripts/Framework/UI/UIMgr.h"
#include "Scripts/Game/Ads/GoogleAdMobManager.h"
#include "Scripts/Game/Analytics/FirebaseAnalyticsManager.h"
#include "Scripts/Game/Battle/BattleMgr.h"
#include "Scripts/Game/Battle/FruitItem.h"
#include "Scripts/Game/Data/GameDataMgr.h"
#include "Scripts/Game/Data/RecordToJson.h"
#include "Scripts/Game/Giftwall/GiftwallMgr.h"
#include "Scripts/Game/UI/BattlePanel.h"

namespace {

// The challenge plank: its tilt in degrees, its middle and its half thickness in world units.
void AddSeesaw(const BattlePanel& panel, nlohmann::json& dump) {
  const Platform::GameObject* plank = panel.SeesawPlank();
  const auto* body = plank ? plank->GetComponent<Platform::Rigidbody2D>() : nullptr;
  const auto* box = plank ? plank->GetComponent<Platform::BoxCollider2D>() : nullptr;
  // Without both components the "seesaw" key stays out altogether, so a reader must allow for its
  // absence.
  if (!body || !box) return;
  const Platform::Vector2 at = body->position();
  // "half" is half the box height times the plank's vertical scale: height 0.5 at scale 0.4 gives
  // 0.1. abs keeps it positive when the plank is mirrored.
  dump["seesaw"] = {{"angle", body->rotation()},
                    {"x", at.x},
                    {"y", at.y},
                    {"half", box->size().y / 2 * std::abs(plank->transform()->lossyScale().y)}};
}

// `banner`, `ads` and `consent`: what the ad manager and the network have on screen and ready.
void AdsInto(nlohmann::json& dump, const GoogleAdMobManager& ads) {
  const auto& view = ads.curBannerView;
  // A loaded but hidden banner does not count as shown, while collapsible is reported for a hidden
  // one too.
  const bool shown = view && view->isVisible() && view->isLoaded();
  const bool collapsible = view && view->IsCollapsible();
  dump["banner"] = {{"shown", shown}, {"collapsible", collapsible}};
  // "loaded" wins if both flags are set; "absent" means that neither is.
  const char* state = ads.isLoadCompleteBannerView ? "loaded" : ads.isReloadBannerView ? "loading" : "absent";
  // Names appear in the fixed order inter, reward, open, each only while its view is held; with
  // none held the array is empty.
  nlohmann::json ready = nlohmann::json::array();
  if (ads.nextIntersFeatureView) ready.push_back("inter");
  if (ads.nextRewardVideoView) ready.push_back("reward");
  if (ads.nextOpeningView) ready.push_back("open");
  const Platform::Ads::AdNetwork* network = Platform::Ads::AdNetwork::Current();
  const Platform::Ads::FullScreenAd* up = network ? network->ShownAd() : nullptr;
  // The banner's shown and collapsible flags repeat the top-level "banner" key. fullScreen is null
  // when there is no network or it has no ad up.
  dump["ads"] = {{"banner", {{"state", state}, {"shown", shown}, {"collapsible", collapsible}}},
                 {"fullScreen", up ? nlohmann::json(Platform::Ads::FormatName(up->format())) : nlohmann::json(nullptr)},
                 {"ready", ready}};
  dump["consent"] = network ? network->ConsentStatus() : "unknown";
}

}  // namespace

nlohmann::json GameStateDump::Capture() {
  BattleMgr& battle = *BattleMgr::Instance();
  GoogleAdMobManager* ads = GoogleAdMobManager::Instance();
  nlohmann::json dump;
  dump["scene"] = Platform::SceneManager::activeSceneName();
  dump["state"] = GameStateName(battle.CurState());
  dump["runState"] = GameRunningStateName(battle.CurRunState());
  dump["timeScale"] = Platform::Time::timeScale();
  dump["score"] = battle.CurScore;
  dump["record"] = RecordToJson(GameDataMgr::Instance()->generalData);
  dump["board"] = nlohmann::json::array();
  // Stays null when no play field is shown or the field has no current fruit.
  dump["waiting"] = nullptr;
  dump["guide"] = false;
  dump["shaking"] = false;
  // Only a shown play field has a board; a hidden one has been cleared.
  UIMgr::Instance()->GetPanel<BattlePanel>([&dump](BattlePanel* panel) {
    // Entries keep the panel's list order, and "scale" is the local x scale alone.
    for (FruitItem* fruit : panel->FruitList()) {
      const Platform::Vector2 at = fruit->position();
      const Platform::Vector2 v = fruit->velocity();
      dump["board"].push_back({{"id", FruitIdName(fruit->CurFruitId)},
                               {"order", fruit->Order},
                               {"x", at.x},
                               {"y", at.y},
                               {"rot", fruit->rotation()},
                               {"vx", v.x},
                               {"vy", v.y},
                               {"av", fruit->angularVelocity()},
                               {"scale", fruit->transform()->localScale().x},
                               {"locked", fruit->isLock}});
    }
    if (FruitItem* waiting = panel->CurFruit()) dump["waiting"] = FruitIdName(waiting->CurFruitId);
    dump["guide"] = panel->IsGuide();
    dump["shaking"] = panel->IsUsingProp();
    // In a classic game the "seesaw" key is not written, not even as null.
    if (GameDataMgr::Instance()->gamemode == GameDataMgr::kChallenge) AddSeesaw(*panel, dump);
  });
  dump["panels"] = UIMgr::Instance()->ShownPanelNames();
  AdsInto(dump, *ads);
  dump["analytics"] = {{"initialised", FirebaseAnalyticsManager::Instance()->isInit},
                       {"collection", Platform::Analytics::collectionEnabled()},
                       {"events", Platform::Analytics::eventsWritten()}};
  // The catalogue as the gift panel would list it.
  const GiftwallMgr& giftwall = *GiftwallMgr::Instance();
  nlohmann::json giftIds = nlohmann::json::array();
  // Only the keys of the config map are listed. "loaded" tells an empty catalogue from one that
  // has not finished loading.
  for (const auto& entry : giftwall.GiftwallConfigs()) giftIds.push_back(entry.first);
  dump["giftwall"] = {{"loaded", giftwall.IsLoadComplete()}, {"ids", giftIds}};
  return dump;
}
