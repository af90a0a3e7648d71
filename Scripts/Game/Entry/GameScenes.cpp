#include "Scripts/Game/Entry/GameScenes.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Core/World.h"
#include "Scripts/Framework/FrameworkComponents.h"
#include "Scripts/Framework/Music/MusicMgr.h"
#include "Scripts/Framework/Pool/BundleTemplateSource.h"
#include "Scripts/Framework/Pool/PoolMgr.h"
#include "Scripts/Framework/Res/TemplateAssetLoader.h"
#include "Scripts/Game/Data/GameDataMgr.h"
#include "Scripts/Game/Entry/Entry.h"
#include "Scripts/Game/GameComponents.h"

void GameScenes::Register(Platform::World& world) {
  // Templates may name the framework's and the game's component types; their sprites and clips
  // come through the bundle loader, and pooled objects are made from templates.
  RegisterFrameworkComponents();
  RegisterGameComponents();
  TemplateAssetLoader::Install();
  PoolMgr::Instance()->SetTemplateSource(BundleTemplateSource());
  // Music and sound follow the player's saved switches.
  MusicMgr::Instance()->SetSwitches([] { return GameDataMgr::Instance()->generalData.isMusic; },
                                    [] { return GameDataMgr::Instance()->generalData.isSound; });
  world.RegisterScene("Entry", [] { Platform::GameObject::Create("Entry")->AddComponent<Entry>(); });
  // The lobby and the game are drawn by their panels, which live on the canvas across scenes.
  world.RegisterScene("Lobby", [] { Platform::GameObject::Create("LobbyRoot"); });
  world.RegisterScene("Game", [] { Platform::GameObject::Create("GameRoot"); });
}

void GameScenes::Boot(Platform::World& world) {
  Register(world);
  world.LoadScene("Entry");
}
