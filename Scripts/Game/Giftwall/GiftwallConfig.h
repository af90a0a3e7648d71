#pragma once
#include <string>

// One app of the gift wall catalogue, as the catalogue's "gift" element describes it.
struct GiftwallConfig {
  // Attribute "id": orders the entries and names them to the gift panel.
  int GameId = 0;
  // "title": the name the panel shows.
  std::string GameName;
  // "detailed": a description no screen shows.
  std::string Detailed;
  // The image base followed directly by "icon_imagePath".
  std::string IconImagePath;
  // The image base followed directly by "posterPath" when that names a .gif, else empty: the
  // animated poster the item plays in place of its icon.
  std::string gameGifRes;
  // "marketUrl": the store page the item opens.
  std::string MarketUrl;
  // "posterPath" as written, or empty when the element is absent.
  std::string PosterPath;
  // "packageName": the promoted app's package identifier.
  std::string PackageName;
};
