/*
 * Joins the version and commit macros of the build header into one text, dropping the commit part
 * when it is empty.
 */
#include "Platform/Core/BuildInfo.h"

#include "FruitStackBuildVersion.h"

namespace Platform {

const char* BuildInfo::Version() { return FRUITSTACK_VERSION; }
const char* BuildInfo::Commit() { return FRUITSTACK_COMMIT; }

std::string BuildInfo::Describe() {
  std::string text = Version();
  if (*Commit() != '\0') text += std::string(" (commit ") + Commit() + ")";
  return text;
}

}  // namespace Platform
