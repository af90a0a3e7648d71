/*
 * Shows one catalogue entry and plays its animated poster. Init asks for the entry, fills in the
 * name and starts the downloads of icon and GIF, which may finish in either order. LoadGif decodes
 * the bytes, PlayGif stores the frames with a sprite for each, and the PlayFrames coroutine steps
 * through both lists with one index until StopGif ends it. The callbacks hold weak references,
 * since the item can be destroyed before an answer comes.
 */
#include "Scripts/Game/UI/GiftItem.h"

#include <optional>

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Render/Sprite.h"
#include "Platform/Render/Texture.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "Scripts/Framework/Music/MusicMgr.h"
#include "Scripts/Framework/Res/UWQResMgr.h"
#include "Scripts/Game/Common/Tool.h"
#include "Scripts/Game/Giftwall/GiftwallMgr.h"

namespace {
void Show(const Platform::WeakRef<Platform::Image>& image, bool shown) {
  if (Platform::Image* live = image.Get()) live->gameObject()->SetActive(shown);
}
}  // namespace

const Platform::FieldTable& GiftItem::Fields() {
  static const Platform::RecordFields<GiftItem> table = Platform::RecordFields<GiftItem>()
                                                            .Add("targetImage", &GiftItem::targetImage)
                                                            .Add("newImg", &GiftItem::newImg)
                                                            .Add("hotImg", &GiftItem::hotImg)
                                                            .Add("nameText", &GiftItem::nameText)
                                                            .Add("gameBtn", &GiftItem::gameBtn);
  return table;
}

void GiftItem::Awake() {
  if (Platform::Button* button = gameBtn.Get())
    button->onClick.AddListener([self = Platform::WeakRef<GiftItem>(this)] {
      if (GiftItem* item = self.Get()) item->OnGameBtn();
    });
}

void GiftItem::OnDestroy() {
  if (Platform::Button* button = gameBtn.Get()) button->onClick.RemoveAllListeners();
}

// Active in the whole hierarchy, not merely existing: an item hidden during a download ignores
// what arrives.
bool GiftItem::IsLive() const { return gameObject()->activeInHierarchy(); }

void GiftItem::Init(int gameId) {
  itemGameId = gameId;
  Platform::WeakRef<GiftItem> self = this;
  GiftwallMgr::Instance()->GetGameConfig(gameId, [self](std::optional<GiftwallConfig> config) {
    GiftItem* item = self.Get();
    if (!config || !item || !item->IsLive()) return;
    item->googleUrl = config->MarketUrl;
    if (Platform::Text* name = item->nameText.Get()) name->SetText(config->GameName);
    // Clears both badges, whatever the template shows; nothing else in this method turns one on.
    item->SetStateImage(0);
    if (!config->IconImagePath.empty()) {
      UWQResMgr::Instance()->LoadRes<Platform::Texture>(config->IconImagePath,
                                                        [self](std::shared_ptr<Platform::Texture> texture) {
                                                          if (GiftItem* live = self.Get()) live->LoadImage(texture);
                                                        });
    }
    if (!config->gameGifRes.empty()) {
      // The callback keeps its own number: if a second download starts before the first ends, the
      // first returns with 1, finds `posterRequest` at 2 and is ignored.
      const int request = ++item->posterRequest;
      UWQResMgr::Instance()->LoadRes<std::vector<unsigned char>>(
          config->gameGifRes, [self, request](std::vector<unsigned char> bytes) {
            GiftItem* live = self.Get();
            if (live && live->IsLive() && request == live->posterRequest) live->LoadGif(bytes);
          });
    }
  });
}

void GiftItem::SetStateImage(int state) {
  if (state == 0) {
    Show(newImg, false);
    Show(hotImg, false);
  } else if (state == 1) {
    Show(newImg, true);
    Show(hotImg, false);
  } else if (state == 2) {
    Show(newImg, false);
    Show(hotImg, true);
  }
}

void GiftItem::LoadImage(std::shared_ptr<Platform::Texture> texture) {
  if (!texture || !IsLive()) return;
  // A playing poster keeps the icon's place.
  if (!posterFrames.empty()) return;
  if (Platform::Image* image = targetImage.Get())
    image->SetSprite(Platform::Sprite::FromTexture(std::move(texture), {0.5f, 0.5f}));
}

void GiftItem::LoadGif(const std::vector<unsigned char>& bytes) {
  // Stopped before decoding, so a broken GIF leaves `posterFrames` empty and an icon that arrives
  // later can still be shown.
  StopGif();
  std::string why;
  std::vector<Platform::GifFrame> frames =
      Platform::GifDecoder::Decode("poster" + std::to_string(itemGameId), bytes.data(), bytes.size(), &why);
  if (frames.empty()) {
    Platform::Log::Error(kFailedGif);
    return;
  }
  PlayGif(std::move(frames));
}

void GiftItem::PlayGif(std::vector<Platform::GifFrame> frames) {
  StopGif();
  // An empty list must not reach PlayFrames, which reads entry 0 unchecked and takes the index
  // modulo the list's size.
  if (frames.empty()) return;
  posterFrames = std::move(frames);
  for (const Platform::GifFrame& frame : posterFrames)
    posterSprites.push_back(Platform::Sprite::FromTexture(frame.texture, {0.5f, 0.5f}));
  // Started last, when both lists are filled and of equal length, as the coroutine uses one index
  // for the two.
  posterRoutine = StartCoroutine(PlayFrames());
}

void GiftItem::StopGif() {
  // The coroutine has to stop before the lists are cleared, or its next step would index into
  // empty ones.
  if (posterRoutine) StopCoroutine(posterRoutine);
  posterRoutine = {};
  posterFrames.clear();
  posterSprites.clear();
}

Platform::Routine GiftItem::PlayFrames() {
  // With three frames the index runs 0, 1, 2, 0 and so on. The loop has no exit of its own, and
  // the image is looked up at every step because it may go away during a wait.
  for (size_t i = 0;; i = (i + 1) % posterFrames.size()) {
    if (Platform::Image* image = targetImage.Get()) image->SetSprite(posterSprites[i]);
    co_await Platform::WaitForSeconds(posterFrames[i].delaySeconds);
  }
}

void GiftItem::OnGameBtn() {
  MusicMgr::Instance()->PlaySound("btnpress", false, true, true);
  if (!googleUrl.empty()) Platform::Log::Info("====" + googleUrl);
  Tool::JumpMarketShop(googleUrl, Tool::kMarketPackage);
}
