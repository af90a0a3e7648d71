/*
 * Downloads an XML catalogue of apps, keeps its entries in a map and answers lookups by id, and
 * also makes one sprite from the first entry's icon. Downloads go through DownloadConfig, which
 * hands the text to LoadConfig and then runs the follow-up. isLoadComplete steers the flow: while
 * it is false, GetGameConfig and LoadMainGiftwall fetch the catalogue again, and once it is true
 * they use the map and LoadConfig ignores further documents.
 */
#include "Scripts/Game/Giftwall/GiftwallMgr.h"

#include "Platform/Core/Application.h"
#include "Platform/Core/BuildSettings.h"
#include "Platform/Core/Log.h"
#include "Platform/Render/Sprite.h"
#include "Platform/Render/Texture.h"
#include "Scripts/Framework/Res/UWQResMgr.h"
#include "Scripts/Game/Giftwall/GiftwallCatalogue.h"

namespace {
constexpr const char* kConfigFile = "giftListGame.xml";
}  // namespace

GiftwallMgr::GiftwallMgr() {
  imageBaseUrl = "https://" + Platform::BuildSettings::Get("giftwallHost") + "/";
  giftwallConfigUrl = imageBaseUrl + kConfigFile;
}

void GiftwallMgr::Init() {
  isLoadComplete = false;
  DownloadConfig(nullptr);
}

void GiftwallMgr::DownloadConfig(std::function<void()> then) {
  UWQResMgr::Instance()->LoadRes<std::string>(
      giftwallConfigUrl,
      [this, then = std::move(then)](std::string xml) {
        LoadConfig(xml);
        if (then) then();
      },
      [this] { DownloadFail(); });
}

void GiftwallMgr::LoadConfig(const std::string& xml) {
  // Several downloads may be under way at once; the first one read to the end wins.
  if (isLoadComplete) return;
  GiftwallCatalogue::Result read = GiftwallCatalogue::Read(xml, Platform::Application::identifier(), imageBaseUrl);
  // Stored before the check, so a partial result stays: with ids 5 and 2 followed by a bad entry,
  // the map holds 2 and 5 and isLoadComplete remains false.
  giftwallConfigs = std::move(read.configs);
  if (!read.complete) {
    Platform::Log::Error("Giftwall config parse error: " + read.error);
    return;
  }
  isLoadComplete = true;
}

void GiftwallMgr::DownloadFail() { Platform::Log::Error(kDownloadFail); }

std::optional<GiftwallConfig> GiftwallMgr::Find(int gameId) const {
  const auto found = giftwallConfigs.find(gameId);
  if (found == giftwallConfigs.end()) return std::nullopt;
  return found->second;
}

void GiftwallMgr::GetGameConfig(int gameId, ConfigAction action) {
  if (isLoadComplete) {
    if (action) action(Find(gameId));
    return;
  }
  // A catalogue read only in part, or not at all: read it again; only a reading that got to
  // the end answers.
  DownloadConfig([this, gameId, action = std::move(action)] {
    // When the new reading is incomplete, `action` does not run, even if the kept entries include
    // gameId.
    if (isLoadComplete && action) action(Find(gameId));
  });
}

std::optional<GiftwallConfig> GiftwallMgr::GetMainGameConfig() const {
  if (giftwallConfigs.empty()) return std::nullopt;
  // The map is ordered by key, so ids 7 and 3 give entry 3 whatever their order in the document.
  return giftwallConfigs.begin()->second;
}

void GiftwallMgr::LoadMainGiftwall(SpriteAction action) {
  if (isLoadComplete) {
    GoOnLoadingMainGiftwall(std::move(action));
    return;
  }
  DownloadConfig([this, action = std::move(action)]() mutable {
    if (isLoadComplete) GoOnLoadingMainGiftwall(std::move(action));
  });
}

void GiftwallMgr::GoOnLoadingMainGiftwall(SpriteAction action) {
  if (mainGiftwall) {
    if (action) action(mainGiftwall);
    return;
  }
  const std::optional<GiftwallConfig> main = GetMainGameConfig();
  if (!main) return;
  // Copies `action`, because the same handler serves the first attempt and the retry.
  auto made = [this, action](std::shared_ptr<Platform::Texture> texture) {
    if (!texture) return;
    mainGiftwall = Platform::Sprite::FromTexture(std::move(texture), {0.5f, 0.5f});
    if (action) action(mainGiftwall);
  };
  const std::string icon = main->IconImagePath;
  UWQResMgr::Instance()->LoadRes<Platform::Texture>(icon, made, [icon, made] {
    // One more try, silently: a second failure ends here.
    UWQResMgr::Instance()->LoadRes<Platform::Texture>(icon, made);
  });
}
