#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform {

// The outcome of the analytics SDK's dependency check; only Available means it can run.
enum class DependencyStatus {
  Available,
  // The service is switched off on this device.
  UnavailableDisabled,
  // Something it needs is there but damaged.
  UnavailableInvalid,
  // Something it needs is not there (no data folder).
  UnavailableMissing,
  // It may not write where it keeps its data.
  UnavailablePermission,
  UnavailableOther,
};

// The enumeration name ("Available", "UnavailablePermission").
std::string_view DependencyStatusName(DependencyStatus status);

// What a consent setting is about.
enum class ConsentType { AnalyticsStorage, AdStorage, AdUserData, AdPersonalization };
enum class ConsentStatus { Granted, Denied };
std::string_view ConsentTypeName(ConsentType type);
std::string_view ConsentStatusName(ConsentStatus status);

// Consent settings in the order they were given; a later entry for the same type wins.
using ConsentSettings = std::vector<std::pair<ConsentType, ConsentStatus>>;

// One named parameter of an event, its value as text.
struct AnalyticsParameter {
  std::string name;
  std::string value;
  bool operator==(const AnalyticsParameter&) const = default;
};

// The SDK's app object: there is one, the default instance.
struct AnalyticsApp {
  std::string name;
  // The app identifier it reports under.
  std::string appId;
};

// The longest prefix of `text` of at most `maxBytes` bytes that ends at a UTF-8 character
// boundary (so a cut never leaves half a character).
size_t Utf8PrefixLength(std::string_view text, size_t maxBytes);

}  // namespace Platform
