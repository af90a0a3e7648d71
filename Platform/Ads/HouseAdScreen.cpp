/*
 * Builds one canvas with a banner and a full-screen ad on first use, then shows them by refilling
 * and activating the same objects. The objects are held through weak references, so the show calls
 * go through Build, which makes the tree again if its root is gone. Button listeners are attached
 * once and read the stored callbacks and promotions at the time of the tap, so each show call
 * changes what a tap does just by replacing those members.
 */
#include "Platform/Ads/HouseAdScreen.h"

#include <cmath>
#include <string>

#include "Platform/Ads/BannerView.h"
#include "Platform/Ads/MobileAds.h"
#include "Platform/Assets/AssetBundle.h"
#include "Platform/Core/Application.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/World.h"
#include "Platform/Render/SpriteAtlas.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasScaler.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"

namespace Platform::Ads {
namespace {

const Color kInk = Color::Hex(0x2e4759);

RectTransform* Rect(GameObject* object) { return RectTransformOf(object); }

RectTransform* Place(GameObject* object, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 position,
                     Vector2 size) {
  RectTransform* rect = Rect(object);
  rect->SetAnchors(anchorMin, anchorMax);
  rect->SetPivot(pivot);
  rect->SetAnchoredPosition(position);
  rect->SetSizeDelta(size);
  return rect;
}

Text* AddText(GameObject* object, int size, Color color) {
  Text* text = object->AddComponent<Text>();
  text->fontSize = size;
  text->alignment = TextAnchor::MiddleCenter;
  // Labels lie over the creative, so they must not catch the taps meant for it.
  text->raycastTarget = false;
  text->SetColor(color);
  return text;
}

// Rounds up, so 4.2 seconds reads "5" and 0.1 reads "1"; zero is not displayed while time remains.
std::string CountdownText(double secondsLeft) { return std::to_string(static_cast<int>(std::ceil(secondsLeft))); }

// What each creative advertises, by its number (banner_N, full_N), and the plain ads drawn
// when the creatives are missing.
constexpr const char* kBannerPromotions[HouseAdScreen::kBannerCreatives] = {"the classic box", "the challenge box",
                                                                            "the fruit themes"};
constexpr const char* kTallBannerPromotion = "the classic box";
constexpr const char* kFullScreenPromotions[HouseAdScreen::kFullScreenCreatives] = {
    "the classic box", "the challenge box", "the fruit themes", "the box backgrounds"};
constexpr const char* kPlainBannerPromotion = "the challenge box";
constexpr const char* kPlainFullScreenPromotion = "the fruit themes";

// A creative that takes taps: a click on the ad, with no press effect on the art.
void TakeTaps(Image& art, std::function<void()> tapped) {
  art.raycastTarget = true;
  Button* button = art.gameObject()->AddComponent<Button>();
  // A scale of 1 keeps the art at its full size while it is pressed.
  button->pressedScale = 1;
  button->onClick.AddListener(std::move(tapped));
}

}  // namespace

HouseAdScreen::HouseAdScreen(Tapped bannerTapped, Tapped adTapped)
    : bannerTapped_(std::move(bannerTapped)), adTapped_(std::move(adTapped)) {}

HouseAdScreen::~HouseAdScreen() {
  // The button listeners capture this object, so their tree is destroyed along with it, unless the
  // world has already gone.
  if (GameObject* root = root_.Get(); root && World::Exists()) Destroy(root);
}

std::shared_ptr<Sprite> HouseAdScreen::Creative(const std::string& name) const {
  // Null means the art is missing; the show methods take that as the sign to draw a plain panel
  // with text.
  return atlas_ ? atlas_->GetSprite(name) : nullptr;
}

bool HouseAdScreen::Build() {
  // True means the tree stands and its references can be used. Without a world nothing is created,
  // and a later call tries again.
  if (root_) return true;
  if (!World::Exists()) return false;
  if (!atlasTried_) {
    // Set before the attempt, so a missing bundle is looked for and logged only once, even when
    // the tree is built again.
    atlasTried_ = true;
    if (auto bundle = AssetBundle::LoadFromFile(Application::streamingAssetsPath() + "/adcreative"))
      atlas_ = bundle->LoadAsset<SpriteAtlas>("AdAtlas");
    if (!atlas_)
      Log::Error("House ads: the creatives (AdAtlas in the bundle \"adcreative\") are missing; drawing plain ads");
  }
  GameObject* root = CreateUIObject("HouseAds");
  DontDestroyOnLoad(root);
  Canvas* canvas = root->AddComponent<Canvas>();
  canvas->sortingOrder = kSortingOrder;
  root->AddComponent<CanvasScaler>();
  root_ = root;

  // The banner: a strip on the bottom edge, the width of the screen.
  GameObject* banner = CreateUIObject("Banner", root->transform());
  // The anchors span the screen's width, so a width of 0 means exactly that width; only the
  // height, 150 until ShowBanner sets it, is a real size.
  banner_ = Place(banner, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 150});
  Image* bannerArt = banner->AddComponent<Image>();
  bannerArt->SetColor(Color::Hex(0xfff3dc));
  TakeTaps(*bannerArt, [this] {
    if (bannerShown_ && bannerTapped_) bannerTapped_(bannerPromotion_);
  });
  bannerArt_ = bannerArt;
  GameObject* bannerLabel = CreateUIObject("Label", banner->transform());
  Rect(bannerLabel)->Stretch();
  bannerLabel_ = AddText(bannerLabel, 44, kInk);
  GameObject* bannerClose = CreateUIObject("bannerCloseBtn", banner->transform());
  // Anchor and pivot both sit in the top right corner, so the mark stays there when the banner's
  // height changes.
  Place(bannerClose, {1, 1}, {1, 1}, {1, 1}, {-16, -16}, {84, 84});
  Image* bannerCloseArt = bannerClose->AddComponent<Image>();
  bannerCloseArt->SetSprite(Creative("close"));
  Button* collapse = bannerClose->AddComponent<Button>();
  collapse->onClick.AddListener([this] {
    if (collapse_) collapse_();
  });
  bannerClose_ = collapse;
  banner->SetActive(false);

  // The full-screen ad: an opaque backdrop that takes the touches, the creative, the countdown
  // and the close button in the top right corner.
  GameObject* full = CreateUIObject("FullScreen", root->transform());
  Rect(full)->Stretch();
  Image* backdrop = full->AddComponent<Image>();
  backdrop->SetColor(Color::Hex(0x14161f));
  backdrop->raycastTarget = true;
  GameObject* art = CreateUIObject("Creative", full->transform());
  Place(art, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1080, 1920});
  Image* fullArt = art->AddComponent<Image>();
  fullArt->preserveAspect = true;
  TakeTaps(*fullArt, [this] {
    // closeFullScreen_ is set by ShowFullScreen and cleared by HideFullScreen, so it also tells
    // whether an ad is up.
    if (closeFullScreen_ && adTapped_) adTapped_(fullPromotion_);
  });
  fullArt_ = fullArt;
  GameObject* label = CreateUIObject("Label", full->transform());
  Place(label, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 300});
  fullLabel_ = AddText(label, 64, Color::White());
  GameObject* countdown = CreateUIObject("Countdown", full->transform());
  // The text ends 150 units from the right edge. The close button below covers 36 to 136 units
  // from it, which leaves a gap of 14.
  Place(countdown, {1, 1}, {1, 1}, {1, 1}, {-150, -50}, {640, 110});
  Text* countdownText = AddText(countdown, 52, Color::White());
  countdownText->alignment = TextAnchor::MiddleRight;
  countdownText->outlineColor = Color::Black().WithAlpha(0.5f);
  countdownText->outlineWidth = 3;
  countdown_ = countdownText;
  GameObject* closeObject = CreateUIObject("closeBtn", full->transform());
  Place(closeObject, {1, 1}, {1, 1}, {1, 1}, {-36, -50}, {100, 100});
  Image* closeArt = closeObject->AddComponent<Image>();
  closeArt->SetSprite(Creative("close"));
  Button* close = closeObject->AddComponent<Button>();
  close->onClick.AddListener([this] {
    if (closeFullScreen_) closeFullScreen_();
  });
  close_ = close;
  fullScreen_ = full;
  full->SetActive(false);
  return true;
}

void HouseAdScreen::ShowBanner(const BannerView* view, std::function<void()> collapse) {
  if (!view) {
    // Forgetting the view means that it gets the next creative when it is shown again after being
    // hidden.
    bannerShown_ = nullptr;
    if (RectTransform* banner = banner_.Get()) banner->gameObject()->SetActive(false);
    return;
  }
  if (!Build()) return;
  // A redraw of the same view, such as after a collapse, keeps its creative. Another view takes
  // the next one, in the order 0, 1, 2, 0.
  if (view != bannerShown_) {
    bannerShown_ = view;
    bannerCreative_ = bannersShown_++ % kBannerCreatives;
  }
  collapse_ = std::move(collapse);
  const Canvas* canvas = root_->GetComponent<Canvas>();
  const float scale = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1;
  // Converts dp to screen pixels, then to canvas units. On a screen 1520 pixels tall a dp is 2
  // pixels, so a 50 dp banner is 100 pixels, or 200 units at a canvas scale of 0.5.
  const float strip = static_cast<float>(view->size().height) * MobileAds::PixelsPerDp() / scale;
  const bool expanded = view->isExpanded();
  RectTransform* banner = banner_.Get();
  banner->SetSizeDelta({0, expanded ? kExpandedBannerHeight : strip});
  std::shared_ptr<Sprite> sprite = Creative(expanded ? "banner_tall" : "banner_" + std::to_string(bannerCreative_ + 1));
  Image* art = bannerArt_.Get();
  art->SetSprite(sprite);
  // White leaves the sprite's own colours unchanged; without a sprite the tint is the panel's
  // colour.
  art->SetColor(sprite ? Color::White() : Color::Hex(0xfff3dc));
  bannerLabel_->SetText(sprite ? "" : "Fruit Stack: try the challenge box!");
  // The promotion must match the art just chosen, because the tap listener reports this string.
  bannerPromotion_ = !sprite    ? kPlainBannerPromotion
                     : expanded ? kTallBannerPromotion
                                : kBannerPromotions[bannerCreative_];
  bannerClose_->gameObject()->SetActive(expanded);
  banner->gameObject()->SetActive(true);
}

void HouseAdScreen::ShowFullScreen(AdFormat format, int creative, std::function<void()> close) {
  if (!Build()) return;
  fullFormat_ = format;
  closeFullScreen_ = std::move(close);
  // The caller's number keeps growing, so it is wrapped here. Number 5 becomes index 1, which is
  // the sprite "full_2" and the promotion "the challenge box".
  const int number = creative % kFullScreenCreatives;
  std::shared_ptr<Sprite> sprite = Creative("full_" + std::to_string(number + 1));
  fullPromotion_ = sprite ? kFullScreenPromotions[number] : kPlainFullScreenPromotion;
  Image* art = fullArt_.Get();
  art->SetSprite(sprite);
  art->SetColor(sprite ? Color::White() : Color::Hex(0x3a7d44));
  fullLabel_->SetText(sprite ? "" : "Fruit Stack\nten fruit themes to unlock");
  fullScreen_->SetActive(true);
}

void HouseAdScreen::SetCountdown(double secondsLeft, bool closable) {
  // Nothing to update if the tree was never built or has been destroyed.
  if (!fullScreen_) return;
  if (fullFormat_ == AdFormat::Rewarded) {
    countdown_->SetText(secondsLeft > 0 ? "Reward in " + CountdownText(secondsLeft) + " s" : "Reward earned");
  } else {
    countdown_->SetText(secondsLeft > 0 ? CountdownText(secondsLeft) : "");
  }
  close_->gameObject()->SetActive(closable);
}

void HouseAdScreen::SetRewardEarned() {
  if (!fullScreen_) return;
  countdown_->SetText("Reward earned");
  close_->gameObject()->SetActive(true);
}

void HouseAdScreen::HideFullScreen() {
  // Dropping the callback also makes the listeners of the creative and the close button do
  // nothing.
  closeFullScreen_ = nullptr;
  if (GameObject* full = fullScreen_.Get()) full->SetActive(false);
}

Button* HouseAdScreen::CloseButton() const {
  Button* close = close_.Get();
  // Checking the whole hierarchy gives null both while the button itself is hidden and while the
  // ad around it is.
  return close && close->gameObject()->activeInHierarchy() ? close : nullptr;
}

float HouseAdScreen::BannerHeight() const {
  const RectTransform* banner = banner_.Get();
  // The banner's vertical anchors coincide, so its size delta is its actual height.
  return banner && banner->gameObject()->activeInHierarchy() ? banner->sizeDelta().y : 0;
}

}  // namespace Platform::Ads
