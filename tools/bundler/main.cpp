// bundler: packs the content folders into bundle files and writes the dependency manifest.
//   bundler --raw DIR --out DIR [--deps FILE] [--store]
#include <iostream>
#include <string>
#include <vector>

#include "tools/bundler/BundlePacker.h"

namespace {

constexpr const char* kUsage =
    "usage: bundler --raw DIR --out DIR [--deps FILE] [--store]\n"
    "  --raw DIR    content root: each folder is one bundle\n"
    "  --out DIR    where the bundle files and the main bundle \"Android\" go\n"
    "  --deps FILE  JSON object: bundle name -> names of the bundles it depends on\n"
    "  --store      store files uncompressed\n";

}  // namespace

int main(int argc, char** argv) {
  Tools::BundlePacker::Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    bool good = true;
    if (arg == "--raw")
      good = value(options.rawRoot);
    else if (arg == "--out")
      good = value(options.outDir);
    else if (arg == "--deps")
      good = value(options.dependenciesFile);
    else if (arg == "--store")
      options.compress = false;
    else if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    } else
      good = false;
    if (!good) {
      std::cerr << "bundler: bad argument '" << arg << "'\n" << kUsage;
      return 2;
    }
  }
  if (options.rawRoot.empty() || options.outDir.empty()) {
    std::cerr << kUsage;
    return 2;
  }
  std::vector<std::string> errors;
  if (!Tools::BundlePacker::Pack(options, errors)) {
    for (const std::string& error : errors) std::cerr << "bundler: " << error << "\n";
    return 1;
  }
  return 0;
}
