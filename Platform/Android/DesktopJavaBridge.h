/*
 * Implements the bridge for a machine with no Java side: object calls answer with a default
 * JavaObject, whose id 0 tests false, and void calls do nothing. Arguments are ignored, so a null
 * handle from one call can be passed on to the next.
 */
#pragma once
#include "Platform/Android/JavaBridge.h"

namespace Platform {

// The bridge off the phone: not a phone, and nothing on the other side.
class DesktopJavaBridge : public JavaBridge {
 public:
  bool IsPhonePlatform() const override { return false; }
  std::string OperatingSystemDescription() const override;
  JavaObject FindClass(const std::string&) override { return {}; }
  JavaObject NewObject(const JavaObject&, const JavaArgs&) override { return {}; }
  JavaObject GetStaticObjectField(const JavaObject&, const std::string&) override { return {}; }
  JavaObject CallObjectMethod(const JavaObject&, const std::string&, const JavaArgs&) override { return {}; }
  JavaObject CallStaticObjectMethod(const JavaObject&, const std::string&, const JavaArgs&) override { return {}; }
  void CallVoidMethod(const JavaObject&, const std::string&, const JavaArgs&) override {}
};

}  // namespace Platform
