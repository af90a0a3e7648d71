#pragma once
// What the fuzz targets share: a quiet log, a data folder of their own and the input's lines.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Core/Application.h"
#include "Platform/Core/Log.h"
#include "TempDataFolder.h"

namespace fuzz {

// The input as text.
inline std::string_view Text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

// The input's lines, without their '\n'.
inline std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// Once per process: no log on the console (every damaged input logs), and a fresh data folder
// for the process (under $TMPDIR; a memory-backed one keeps the store's syncs cheap), removed
// at exit.
inline const std::string& Setup() {
  static const ScratchFolder folder("fruitstack-fuzz");
  static const bool ready = [] {
    Platform::Log::SetConsole(false);
    if (folder.path().empty()) abort();
    Platform::Application::SetPersistentDataPath(folder.path());
    return true;
  }();
  (void)ready;
  return folder.path();
}

}  // namespace fuzz
