// The gift wall catalogue reader: any text is read as the downloaded catalogue; what it keeps
// never holds the game itself, and a complete reading has no error.
#include <cstdlib>

#include "FuzzSupport.h"
#include "Scripts/Game/Giftwall/GiftwallCatalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Setup();
  constexpr std::string_view kOwnPackage = "org.fruitstack.game";
  const GiftwallCatalogue::Result read = GiftwallCatalogue::Read(fuzz::Text(data, size), kOwnPackage, "https://host/");
  if (read.complete != read.error.empty()) abort();
  for (const auto& [id, config] : read.configs)
    if (config.GameId != id || config.PackageName == kOwnPackage) abort();
  return 0;
}
