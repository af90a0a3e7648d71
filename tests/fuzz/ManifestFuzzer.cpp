// The bundle manifest: any text is read as the main bundle's dependency manifest; one that reads
// answers every question about its bundles and writes itself out as it was read.
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "Platform/Assets/AssetBundleManifest.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Setup();
  const auto manifest = Platform::AssetBundleManifest::Parse("AssetBundleManifest", fuzz::Text(data, size));
  if (!manifest) return 0;
  for (const std::string& bundle : manifest->GetAllAssetBundles()) {
    if (!manifest->Contains(bundle)) abort();
    (void)manifest->GetDirectDependencies(bundle);
    (void)manifest->GetAllDependencies(bundle);
    (void)manifest->GetChecksum(bundle);
  }
  const std::string written = manifest->ToJson();
  const auto again = Platform::AssetBundleManifest::Parse("AssetBundleManifest", written);
  if (!again || again->ToJson() != written) abort();
  return 0;
}
