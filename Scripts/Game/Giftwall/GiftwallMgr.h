#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "Scripts/Framework/Singleton/BaseManager.h"
#include "Scripts/Game/Giftwall/GiftwallConfig.h"

namespace Platform {
class Sprite;
}

// The gift wall catalogue: downloaded at start-up from https://<giftwallHost>/giftListGame.xml
// (the build setting), read by GiftwallCatalogue, kept in memory by ascending id without the
// running app's own entry. Once a catalogue has been read to the end it is fixed for the run.
// Nothing of it is saved on the device.
class GiftwallMgr : public BaseManager<GiftwallMgr> {
 public:
  using ConfigAction = std::function<void(std::optional<GiftwallConfig>)>;
  using SpriteAction = std::function<void(std::shared_ptr<Platform::Sprite>)>;

  static constexpr const char* kDownloadFail = "Giftwall config download fail.";

  // Clears isLoadComplete and starts downloading the catalogue.
  void Init();
  // Reads a downloaded catalogue, unless one has already been read to the end. A document that
  // cannot be read, or a bad entry, is logged as an error; the entries before a bad one stay.
  void LoadConfig(const std::string& xml);
  void DownloadFail();

  // The catalogue in its current state, by ascending id.
  const std::map<int, GiftwallConfig>& GiftwallConfigs() const { return giftwallConfigs; }
  // Hands `action` the entry for gameId, or none when there is none. Before a catalogue has
  // been read to the end it downloads and reads it again first; if that download fails,
  // `action` never runs.
  void GetGameConfig(int gameId, ConfigAction action);
  // The entry with the smallest id, or none when the catalogue is empty.
  std::optional<GiftwallConfig> GetMainGameConfig() const;
  // Hands `action` a sprite of the first entry's icon (kept for later calls); nothing when the
  // catalogue is empty. A failed icon download is tried once more, silently.
  void LoadMainGiftwall(SpriteAction action);

  bool IsLoadComplete() const { return isLoadComplete; }
  const std::string& ConfigUrl() const { return giftwallConfigUrl; }
  // The root of the gift wall server, ending in "/"; icon paths follow it directly.
  const std::string& ImageBaseUrl() const { return imageBaseUrl; }

 private:
  friend class BaseManager<GiftwallMgr>;
  GiftwallMgr();

  // Downloads the catalogue; on success reads it and runs `then`, on failure only DownloadFail.
  void DownloadConfig(std::function<void()> then);
  std::optional<GiftwallConfig> Find(int gameId) const;
  void GoOnLoadingMainGiftwall(SpriteAction action);

  // The catalogue, by ascending game id.
  std::map<int, GiftwallConfig> giftwallConfigs;
  // Where the catalogue is fetched.
  std::string giftwallConfigUrl;
  std::string imageBaseUrl;
  // The first entry's icon, once LoadMainGiftwall has made it.
  std::shared_ptr<Platform::Sprite> mainGiftwall;
  // A catalogue has been read to the end since the last Init.
  bool isLoadComplete = false;
};
