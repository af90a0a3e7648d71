#pragma once
// The effects with the game's real content: the built bundles (the "xigua" and "WatermelonPanel"
// templates, the juice textures, the atlases, "gotmelon"), the component types and the pool's
// template source as the game registers them, and a look at what is drawn.
#include <cstdlib>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Render/SoftwareRenderer.h"
#include "Platform/UI/CanvasDrawer.h"
#include "Scripts/Framework/Music/SoundObj.h"
#include "Scripts/Game/Entry/GameScenes.h"

namespace effecttest {

// The clips of the effect players playing now.
inline std::vector<std::string> SoundsPlaying(Platform::World& world) {
  std::vector<std::string> names;
  std::vector<Platform::GameObject*> roots = world.RootObjects(Platform::kPersistentScene);
  for (Platform::GameObject* root : world.RootObjects(world.activeSceneHandle())) roots.push_back(root);
  for (Platform::GameObject* root : roots) {
    std::vector<SoundObj*> sounds;
    root->GetComponentsInChildren(sounds);
    for (SoundObj* sound : sounds)
      if (Platform::AudioSource* player = sound->audioSource.Get(); player && player->isPlaying() && player->clip())
        names.push_back(player->clip()->name());
  }
  return names;
}

// The canvas drawn by the software renderer at `width` x `height`; kept as FILE under `folder`,
// or without one under the folder FRUITSTACK_SHOTS names, when it is set, to look at.
struct Picture {
  std::vector<uint8_t> rgba;
  int width = 0;
  int height = 0;
  const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};
inline Picture Draw(int width, int height, const std::string& file,
                    Platform::Color background = Platform::Color::Hex(0x2a2438), const std::string& folder = "") {
  Platform::SoftwareRenderer renderer(width, height);
  renderer.Clear(background);
  Platform::CanvasDrawer::DrawAll(renderer);
  renderer.Present();
  Picture picture;
  renderer.ReadPixels(picture.rgba, picture.width, picture.height);
  if (!folder.empty()) {
    renderer.SavePng(folder + "/" + file);
  } else if (const char* dir = std::getenv("FRUITSTACK_SHOTS")) {
    renderer.SavePng(std::string(dir) + "/" + file);
  }
  return picture;
}

class EffectTest : public GameTest {
 protected:
  // Everything the game sets up before its first scene, without loading one.
  EffectTest() { GameScenes::Register(engine.world()); }

  std::vector<std::string> SoundsPlaying() { return effecttest::SoundsPlaying(engine.world()); }

  using Picture = effecttest::Picture;
  Picture Draw(int width, int height, const std::string& file,
               Platform::Color background = Platform::Color::Hex(0x2a2438)) {
    return effecttest::Draw(width, height, file, background);
  }
};

}  // namespace effecttest
