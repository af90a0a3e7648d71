#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace Platform::Ads {

// The ad formats the network serves.
enum class AdFormat { Banner, Interstitial, Rewarded, AppOpen };

// Why a load, a show or a consent step failed; the text is what the game logs.
struct AdError {
  std::string message;
  const std::string& ToString() const { return message; }
};
using OptionalError = std::optional<AdError>;

// What an impression earned: an integer value in micro-units of the currency.
struct AdValue {
  int64_t value = 0;
  std::string currencyCode;
};

// What a rewarded ad pays when it has been watched to the end.
struct Reward {
  std::string type;
  double amount = 0;
};

// A banner's size in density-independent pixels (MobileAds::PixelsPerDp).
struct AdSize {
  int width = 0;
  int height = 0;
};

enum class AdPosition { Bottom };

// One ad request; extras are the network's string options ("collapsible" = "bottom").
struct AdRequest {
  std::map<std::string, std::string> extras;
};

struct ConsentRequestParameters {
  bool tagForUnderAgeOfConsent = false;
};

// The player's answer on the consent form.
enum class ConsentAnswer { Personalised, NonPersonalised, Unanswered, Error };

// The six events of a full-screen ad, and the five shared by banners. Each runs on the main
// thread, on a frame after the call that caused it.
struct AdEvents {
  std::function<void(AdValue)> OnAdPaid;
  std::function<void()> OnAdImpressionRecorded;
  std::function<void()> OnAdClicked;
  std::function<void()> OnAdFullScreenContentOpened;
  std::function<void()> OnAdFullScreenContentClosed;
};

const char* FormatName(AdFormat format);

}  // namespace Platform::Ads
