/*
 * Lists the game's audio clips, each as a name, a loop flag and the function that makes its sound.
 */
#include "tools/contentgen/AudioCatalog.h"

#include "tools/contentgen/MusicComposer.h"
#include "tools/contentgen/SoundEffects.h"

namespace ContentGen {

const std::vector<AudioCatalog::Clip>& AudioCatalog::Clips() {
  // Built on the first call and shared afterwards. Entries hold functions, so reading the list
  // generates no audio.
  static const std::vector<Clip> clips = {
      {"jiubgying", true, MusicComposer::GameMusic},  {"bgm1", true, MusicComposer::LobbyMusic},
      {"btnpress", false, SoundEffects::ButtonPress}, {"pop", false, SoundEffects::Pop},
      {"xiu", false, SoundEffects::Whoosh},           {"hecheng1", false, SoundEffects::Merge1},
      {"hecheng2", false, SoundEffects::Merge2},      {"knock", false, SoundEffects::Knock},
      {"gotmelon", false, SoundEffects::GotMelon},    {"getskin", false, SoundEffects::GetSkin},
  };
  return clips;
}

}  // namespace ContentGen
