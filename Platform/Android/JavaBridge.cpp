/*
 * Keeps the process-wide bridge in a function-local static, made on first use; SetCurrent releases
 * the old one, so don't keep references from Current() across it.
 */
#include "Platform/Android/JavaBridge.h"

#include "Platform/Android/DesktopJavaBridge.h"

namespace Platform {
namespace {
std::shared_ptr<JavaBridge>& Installed() {
  static std::shared_ptr<JavaBridge> bridge = std::make_shared<DesktopJavaBridge>();
  return bridge;
}
}  // namespace

JavaBridge& JavaBridge::Current() { return *Installed(); }

void JavaBridge::SetCurrent(std::shared_ptr<JavaBridge> bridge) {
  Installed() = bridge ? std::move(bridge) : std::make_shared<DesktopJavaBridge>();
}

}  // namespace Platform
