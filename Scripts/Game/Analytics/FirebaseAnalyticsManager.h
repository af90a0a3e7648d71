#pragma once
#include <charconv>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "Platform/Analytics/AnalyticsTypes.h"
#include "Scripts/Framework/Singleton/SingletonAutoMono.h"

// Starts the analytics SDK and its crash reporter, grants the analytics consent once the ad
// consent step is over, and logs custom events.
class FirebaseAnalyticsManager : public SingletonAutoMono<FirebaseAnalyticsManager> {
 public:
  // Set by the first Init.
  bool isInit = false;

  // Starts the SDK once: the dependency check runs on a worker thread and its continuation
  // (which touches only the SDK and the log) switches on fatal reports of uncaught exceptions.
  void Init();
  // Grants analytics storage, ad storage, ad user data and ad personalisation, then switches
  // collection on. Called by the ad manager once its consent step is over.
  void SetUserConsent();
  // Logs `EventName` with one text parameter per entry of `dic`, in its order: any range of
  // (name, value) pairs whose values have a text form (text, numbers, bools, anything that
  // writes to a stream). A value whose text form throws propagates, and no event is logged.
  template <class Map>
  void UploadFirebase(const std::string& EventName, const Map& dic);
  // Logs "custom_progress_event" with "percent" = `jine`.
  void FirebaseZhifu(float jine);

  // A parameter value's text form: texts as they are, bools "True"/"False", numbers in their
  // shortest form ("5", "0.25"), a variant as the text form of what it holds.
  template <class Value>
  static std::string TextForm(const Value& value);

 private:
  template <class T>
  struct IsVariant : std::false_type {};
  template <class... T>
  struct IsVariant<std::variant<T...>> : std::true_type {};

  void LogEvent(const std::string& EventName, const std::vector<Platform::AnalyticsParameter>& parameters);
};

template <class Value>
std::string FirebaseAnalyticsManager::TextForm(const Value& value) {
  if constexpr (IsVariant<Value>::value) {
    return std::visit([](const auto& held) { return TextForm(held); }, value);
  } else if constexpr (std::is_convertible_v<const Value&, std::string_view>) {
    return std::string(std::string_view(value));
  } else if constexpr (std::is_same_v<Value, bool>) {
    return value ? "True" : "False";
  } else if constexpr (std::is_same_v<Value, char>) {
    return std::string(1, value);
  } else if constexpr (std::is_arithmetic_v<Value>) {
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
  } else {
    std::ostringstream text;
    text << value;
    return text.str();
  }
}

template <class Map>
void FirebaseAnalyticsManager::UploadFirebase(const std::string& EventName, const Map& dic) {
  std::vector<Platform::AnalyticsParameter> parameters;
  for (const auto& [key, value] : dic) parameters.push_back({std::string(key), TextForm(value)});
  LogEvent(EventName, parameters);
}
