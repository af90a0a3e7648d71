#pragma once
#include <string>

namespace Platform {

// What this program is: its version from the project and, when built from a git checkout, the
// commit it was built from ("" otherwise; "-modified" is appended for uncommitted changes).
class BuildInfo {
 public:
  static const char* Version();
  static const char* Commit();
  // "1.2.0" or "1.2.0 (commit 0123abcd4567)": the text of --version and of crash reports.
  static std::string Describe();
};

}  // namespace Platform
