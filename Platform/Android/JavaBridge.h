#pragma once
#include <memory>
#include <string>

#include "Platform/Android/JavaObject.h"

namespace Platform {

// The bridge to the phone's Java classes, statics and methods. On desktop the bridge reports
// that it is not on a phone and every call returns a null handle; tests install a recording
// double with SetCurrent.
class JavaBridge {
 public:
  virtual ~JavaBridge() = default;

  // True on a phone whose Java side can be reached.
  virtual bool IsPhonePlatform() const = 0;
  // The operating system's description ("Android OS 13 / API-33 (...)" on a phone).
  virtual std::string OperatingSystemDescription() const = 0;

  virtual JavaObject FindClass(const std::string& name) = 0;
  // A new object of the class, made by the constructor that takes these arguments.
  virtual JavaObject NewObject(const JavaObject& javaClass, const JavaArgs& args) = 0;
  virtual JavaObject GetStaticObjectField(const JavaObject& javaClass, const std::string& field) = 0;
  virtual JavaObject CallObjectMethod(const JavaObject& object, const std::string& method, const JavaArgs& args) = 0;
  virtual JavaObject CallStaticObjectMethod(const JavaObject& javaClass, const std::string& method,
                                            const JavaArgs& args) = 0;
  virtual void CallVoidMethod(const JavaObject& object, const std::string& method, const JavaArgs& args) = 0;

  // The bridge in use (the desktop one unless one was installed).
  static JavaBridge& Current();
  // Installs a bridge; null goes back to the desktop one.
  static void SetCurrent(std::shared_ptr<JavaBridge> bridge);
};

}  // namespace Platform
