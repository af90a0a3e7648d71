#pragma once
#include <string>
#include <vector>

#include "Platform/Android/JavaBridge.h"

namespace Platform {

// A stand-in phone for tests: every call is recorded, every object call returns a new handle.
class RecordingJavaBridge : public JavaBridge {
 public:
  struct Call {
    // "FindClass", "NewObject", "GetStaticObjectField", "CallObjectMethod", "CallStaticObjectMethod", "CallVoidMethod"
    std::string kind;
    // The class or object the call went to (empty for FindClass).
    JavaObject target;
    // Class name, field or method name.
    std::string name;
    JavaArgs args;
    // What the call returned (null for void calls).
    JavaObject result;
  };

  explicit RecordingJavaBridge(std::string osDescription = "Android OS 13 / API-33 (TQ3A)")
      : osDescription_(std::move(osDescription)) {}

  bool IsPhonePlatform() const override { return true; }
  std::string OperatingSystemDescription() const override { return osDescription_; }
  JavaObject FindClass(const std::string& name) override;
  JavaObject NewObject(const JavaObject& javaClass, const JavaArgs& args) override;
  JavaObject GetStaticObjectField(const JavaObject& javaClass, const std::string& field) override;
  JavaObject CallObjectMethod(const JavaObject& object, const std::string& method, const JavaArgs& args) override;
  JavaObject CallStaticObjectMethod(const JavaObject& javaClass, const std::string& method,
                                    const JavaArgs& args) override;
  void CallVoidMethod(const JavaObject& object, const std::string& method, const JavaArgs& args) override;

  const std::vector<Call>& calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }

 private:
  JavaObject Record(std::string kind, JavaObject target, std::string name, JavaArgs args, std::string resultClass);

  std::string osDescription_;
  std::vector<Call> calls_;
  uint64_t nextId_ = 1;
};

}  // namespace Platform
