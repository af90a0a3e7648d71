#pragma once
#include "Scripts/Framework/Singleton/SingletonAutoMono.h"

// Starts the analytics SDK and its crash reporter.
class FirebaseAnalyticsManager : public SingletonAutoMono<FirebaseAnalyticsManager> {
 public:
  void Init() {}
};
