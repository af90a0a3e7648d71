#pragma once
#include <string>
#include <vector>

// Where the program's content is: the folder that holds "StreamingAssets" (the bundles) and
// "BuildSettings.json". Looked for beside the program (a build folder), then in
// <prefix>/share/fruitstack relative to the program (an installed tree wherever its prefix is),
// then in the data folder the build was configured to install to.
class ContentFolder {
 public:
  // The folders looked in, in order, for a program in `executableFolder`.
  static std::vector<std::string> Candidates(const std::string& executableFolder);
  // The first candidate that holds the bundles' folder, or "" when none does.
  static std::string Find(const std::string& executableFolder);
};
