// bundler: packs the content folders into bundle files and writes the dependency manifest,
// after checking every template against the registered component types.
//   bundler --raw DIR --out DIR [--deps FILE] [--templates DIR] [--store]
#include <iostream>
#include <string>
#include <vector>

#include "Platform/Host/PlatformComponents.h"
#include "Scripts/Framework/FrameworkComponents.h"
#include "Scripts/Game/GameComponents.h"
#include "tools/bundler/BundlePacker.h"
#include "tools/bundler/ContentTemplateValidator.h"

namespace {

constexpr const char* kUsage =
    "usage: bundler --raw DIR --out DIR [--deps FILE] [--templates DIR] [--store]\n"
    "  --raw DIR    content root: each folder is one bundle\n"
    "  --out DIR    where the bundle files and the main bundle \"Android\" go\n"
    "  --deps FILE  JSON object: bundle name -> names of the bundles it depends on\n"
    "  --templates DIR  template sources: DIR/<bundle>/*.json join that bundle\n"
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
    else if (arg == "--templates")
      good = value(options.templatesRoot);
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
  // Every layer's component types, so that templates are checked against all of them.
  Platform::RegisterPlatformComponents();
  RegisterFrameworkComponents();
  RegisterGameComponents();
  const Tools::ContentTemplateValidator validator(options.templatesRoot);
  options.validator = &validator;
  std::vector<std::string> errors;
  if (!Tools::BundlePacker::Pack(options, errors)) {
    for (const std::string& error : errors) std::cerr << "bundler: " << error << "\n";
    return 1;
  }
  return 0;
}
