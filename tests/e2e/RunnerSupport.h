#pragma once
// Runs the real program as the runner's users do and reads back what it prints and draws.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Render/Texture.h"
#include "TempDataFolder.h"

namespace runner {

struct RunResult {
  int exitCode = -1;
  std::string out;
  std::vector<nlohmann::json> dumps;
};

// Folders made by the tests of this process, removed when the process ends.
class TempFolders : public ::testing::Environment {
 public:
  static std::string Make() {
    made().push_back(std::make_unique<ScratchFolder>("fruitstack-e2e"));
    return made().back()->path();
  }
  void TearDown() override { made().clear(); }

 private:
  static std::vector<std::unique_ptr<ScratchFolder>>& made() {
    static std::vector<std::unique_ptr<ScratchFolder>> folders;
    return folders;
  }
};

inline std::string TempFolder() {
  static const auto* const environment = ::testing::AddGlobalTestEnvironment(new TempFolders);
  (void)environment;
  return TempFolders::Make();
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Runs fruitstack headless on the script at `scriptPath` with extra arguments; stderr goes to
// `<dir>/stderr`. Unless `extra` chooses an ad network, the run has no ads
// (`--set adNetwork=none`): only the tests about ads meet the consent form and full-screen ads.
inline RunResult RunScriptFile(const std::string& dir, const std::string& scriptPath, std::string extra = "") {
  if (extra.find("adNetwork=") == std::string::npos) extra = "--set adNetwork=none " + extra;
  const std::string command = std::string(FRUITSTACK_BINARY) + " --headless --script " + scriptPath + " --data-dir " +
                              dir + "/data --log " + dir + "/log.txt " + extra + " 2>" + dir + "/stderr";
  RunResult run;
  FILE* pipe = popen(command.c_str(), "r");
  std::array<char, 4096> buffer{};
  while (fgets(buffer.data(), buffer.size(), pipe)) run.out += buffer.data();
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  size_t start = 0;
  while (start < run.out.size()) {
    const size_t end = run.out.find('\n', start);
    const std::string line = run.out.substr(start, end - start);
    if (!line.empty() && line.front() == '{') run.dumps.push_back(nlohmann::json::parse(line));
    start = end == std::string::npos ? run.out.size() : end + 1;
  }
  return run;
}

// The same with the script's text, written to `<dir>/script.txt`.
inline RunResult RunScript(const std::string& dir, const std::string& script, const std::string& extra = "") {
  const std::string scriptPath = dir + "/script.txt";
  std::ofstream(scriptPath) << script;
  return RunScriptFile(dir, scriptPath, extra);
}

// A PNG the program wrote, or null.
inline std::shared_ptr<Platform::Texture> ReadPng(const std::string& path) {
  const std::string bytes = ReadFile(path);
  return Platform::Texture::Decode(path, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

// Whether the pixel is within `tolerance` of 0xRRGGBB in each channel.
inline bool PixelIs(const Platform::Texture& image, int x, int y, uint32_t rgb, int tolerance = 6) {
  const Platform::Color c = image.GetPixel(x, y);
  const Platform::Color want = Platform::Color::Hex(rgb);
  auto near = [&](float a, float b) {
    return std::abs(Platform::Color::Byte(a) - Platform::Color::Byte(b)) <= tolerance;
  };
  return near(c.r, want.r) && near(c.g, want.g) && near(c.b, want.b);
}

}  // namespace runner
