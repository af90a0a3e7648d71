#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Platform/Core/Component.h"
#include "Platform/Core/FieldTable.h"
#include "Platform/Core/Routine.h"
#include "Platform/Core/WeakRef.h"
#include "Platform/Render/GifDecoder.h"

namespace Platform {
class Button;
class Image;
class Sprite;
class Text;
class Texture;
}  // namespace Platform

// One app in the gift panel's list: its icon (or its animated poster), its name, two badges,
// and the button that opens its store page.
class GiftItem : public Platform::Component {
 public:
  static const Platform::FieldTable& Fields();
  static constexpr const char* kFailedGif = "Failed to parse GIF.";

  void Awake() override;
  void OnDestroy() override;

  // Asks the catalogue for entry `gameId` and shows it when it comes.
  void Init(int gameId);
  // 0 no badge, 1 "new", 2 "hot"; other values change nothing.
  void SetStateImage(int state);
  // Shows the texture as the icon, unless a poster plays there.
  void LoadImage(std::shared_ptr<Platform::Texture> texture);
  // Decodes a downloaded GIF and plays it in the icon; a broken one logs kFailedGif.
  void LoadGif(const std::vector<unsigned char>& bytes);
  // Plays the pictures one after another in the icon, each for its delay in game time, round
  // and round; a new playback stops the one before.
  void PlayGif(std::vector<Platform::GifFrame> frames);
  void OnGameBtn();

  // The pictures of the poster playing now; empty when none plays.
  const std::vector<Platform::GifFrame>& PosterFrames() const { return posterFrames; }
  int gameId() const { return itemGameId; }

  // From the template.
  Platform::WeakRef<Platform::Image> targetImage;
  Platform::WeakRef<Platform::Image> newImg;
  Platform::WeakRef<Platform::Image> hotImg;
  Platform::WeakRef<Platform::Text> nameText;
  Platform::WeakRef<Platform::Button> gameBtn;

  // The store page of the entry; empty until it is found.
  std::string googleUrl;

 private:
  Platform::Routine PlayFrames();
  void StopGif();
  bool IsLive() const;

  int itemGameId = 0;
  std::vector<Platform::GifFrame> posterFrames;
  // One whole-picture sprite per frame, made once for the playback.
  std::vector<std::shared_ptr<Platform::Sprite>> posterSprites;
  Platform::RoutineHandle posterRoutine;
  // Grows with every poster download, so a late answer of an earlier one is dropped.
  int posterRequest = 0;
};
