/*
 * Turns the analytics enumerations into fixed names and finds where UTF-8 text can be cut.
 */
#include "Platform/Analytics/AnalyticsTypes.h"

namespace Platform {

std::string_view DependencyStatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available:
      return "Available";
    case DependencyStatus::UnavailableDisabled:
      return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
      return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing:
      return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission:
      return "UnavailablePermission";
    case DependencyStatus::UnavailableOther:
      return "UnavailableOther";
  }
  // Reached only by a value outside the enumeration. With no default case above, compilers can
  // warn when a new enumerator has no name.
  return "UnavailableOther";
}

std::string_view ConsentTypeName(ConsentType type) {
  switch (type) {
    case ConsentType::AnalyticsStorage:
      return "AnalyticsStorage";
    case ConsentType::AdStorage:
      return "AdStorage";
    case ConsentType::AdUserData:
      return "AdUserData";
    case ConsentType::AdPersonalization:
      return "AdPersonalization";
  }
  return "AnalyticsStorage";
}

std::string_view ConsentStatusName(ConsentStatus status) {
  return status == ConsentStatus::Granted ? "Granted" : "Denied";
}

// text[length] is the first byte left out, so the cut moves back while that byte continues a
// character. For the bytes 61 C3 A9 and a limit of 2, A9 is a continuation byte and C3 is not, so
// the result is 1.
size_t Utf8PrefixLength(std::string_view text, size_t maxBytes) {
  if (text.size() <= maxBytes) return text.size();
  size_t length = maxBytes;
  // Continuation bytes are 10xxxxxx.
  while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
  return length;
}

}  // namespace Platform
