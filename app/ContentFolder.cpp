/*
 * Builds the list of places the content may be in and picks the first with a StreamingAssets
 * folder.
 */
#include "ContentFolder.h"

#include <filesystem>

#ifndef FRUITSTACK_INSTALL_DATADIR
#define FRUITSTACK_INSTALL_DATADIR "/usr/local/share/fruitstack"
#endif

std::vector<std::string> ContentFolder::Candidates(const std::string& executableFolder) {
  const std::filesystem::path folder(executableFolder);
  // For "/opt/game/bin" the second entry is "/opt/game/share/fruitstack".
  return {folder.string(), (folder.parent_path() / "share" / "fruitstack").string(), FRUITSTACK_INSTALL_DATADIR};
}

std::string ContentFolder::Find(const std::string& executableFolder) {
  for (const std::string& candidate : Candidates(executableFolder)) {
    std::error_code error;
    // With the error code, a folder that can't be examined counts as a miss instead of throwing.
    if (std::filesystem::is_directory(std::filesystem::path(candidate) / "StreamingAssets", error)) return candidate;
  }
  return {};
}
