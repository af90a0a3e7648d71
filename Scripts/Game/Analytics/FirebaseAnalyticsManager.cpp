/*
 * Wraps the analytics SDK: a one-time asynchronous start, a consent grant that also switches
 * collection on, and event logging passed straight to the SDK. The steps do not check each other:
 * neither SetUserConsent nor the logging methods look at isInit, so their order is up to the
 * callers.
 */
#include "Scripts/Game/Analytics/FirebaseAnalyticsManager.h"

#include "Platform/Analytics/Analytics.h"
#include "Platform/Analytics/CrashReporter.h"
#include "Platform/Core/Log.h"

void FirebaseAnalyticsManager::Init() {
  if (isInit) return;
  // Set before the check has answered, so it means the start was requested, not that it succeeded.
  // After a failed check a second Init does nothing.
  isInit = true;
  Platform::Log::Info("开始初始化Firebase------------------------------------------");
  // The continuation may run on the SDK's worker thread: it touches the SDK and the log only.
  Platform::Analytics::CheckAndFixDependenciesAsync([](Platform::DependencyStatus status) {
    Platform::Log::Info("开始进入Firebase------------------------------------------");
    // The SDK instance and crash reporting are touched only once the dependencies are available;
    // otherwise the failure is just logged.
    if (status == Platform::DependencyStatus::Available) {
      Platform::Analytics::DefaultInstance();
      Platform::CrashReporter::SetReportUncaughtExceptionsAsFatal(true);
      Platform::Log::Info("初始化Firebase完成------------------------------------------");
    } else {
      Platform::Log::Error("Could not resolve all Firebase dependencies: " +
                           std::string(Platform::DependencyStatusName(status)));
      Platform::Log::Info("初始化Firebase失败------------------------------------------");
    }
  });
}

void FirebaseAnalyticsManager::SetUserConsent() {
  using Platform::ConsentStatus;
  using Platform::ConsentType;
  Platform::Analytics::SetConsent({{ConsentType::AnalyticsStorage, ConsentStatus::Granted},
                                   {ConsentType::AdStorage, ConsentStatus::Granted},
                                   {ConsentType::AdUserData, ConsentStatus::Granted},
                                   {ConsentType::AdPersonalization, ConsentStatus::Granted}});
  Platform::Analytics::SetAnalyticsCollectionEnabled(true);
}

void FirebaseAnalyticsManager::FirebaseZhifu(float jine) {
  Platform::Analytics::LogEvent("custom_progress_event", "percent", static_cast<double>(jine));
}

void FirebaseAnalyticsManager::LogEvent(const std::string& EventName,
                                        const std::vector<Platform::AnalyticsParameter>& parameters) {
  // UploadFirebase has already turned the values into text, so they are forwarded unchanged.
  Platform::Analytics::LogEvent(EventName, parameters);
}
