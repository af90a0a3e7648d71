/*
 * Describes the desktop system by uname's name and release, or "Unknown" if uname fails.
 */
#include "Platform/Android/DesktopJavaBridge.h"

#include <sys/utsname.h>

namespace Platform {

std::string DesktopJavaBridge::OperatingSystemDescription() const {
  utsname name{};
  if (uname(&name) != 0) return "Unknown";
  return std::string(name.sysname) + " " + name.release;
}

}  // namespace Platform
