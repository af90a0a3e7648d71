#pragma once
#include <cstddef>
#include <map>
#include <string>
#include <string_view>

#include "Scripts/Game/Giftwall/GiftwallConfig.h"

// Reads the gift wall catalogue, an XML document received as text. A pure function of its
// input (no log, no managers), so that it can be run on any bytes:
//
//   const auto read = GiftwallCatalogue::Read(xml, "org.fruitstack.game", "https://host/");
//   if (!read.complete) Log(read.error);
//
// Every element named "gift", at any depth and in document order, is one entry; nothing else is
// read. Its attribute "id" (a decimal int, unique) and its children "packageName", "title",
// "detailed", "icon_imagePath" and "marketUrl" are required, "posterPath" optional. The entry
// whose package is `ownPackage` (exact comparison) is left out. The first bad entry stops the
// reading: what came before it is kept, and the result is not complete.
class GiftwallCatalogue {
 public:
  // A real catalogue is a few kilobytes; a larger document is refused unread, which bounds the
  // memory the reader may take (the parsed tree is a small multiple of the text).
  static constexpr size_t kMaxDocumentBytes = 1024 * 1024;

  struct Result {
    // The entries read, by ascending id.
    std::map<int, GiftwallConfig> configs;
    // The whole document was read without a bad entry.
    bool complete = false;
    // Why the reading stopped; empty when complete.
    std::string error;
  };

  static Result Read(std::string_view xml, std::string_view ownPackage, std::string_view imageBase);
};
