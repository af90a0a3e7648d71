#pragma once
#include <string>

#include "tools/contentgen/AtlasBuilder.h"
#include "tools/contentgen/AudioCatalog.h"
#include "tools/contentgen/FontFace.h"

namespace ContentGen {

// Makes all generated content under one folder, one sub-folder per bundle:
//   spriteatlas/<Atlas>.png + .json, particlesprite/juiceT_K_F.png, audiomusic/<clip>.wav,
//   font/ui.ttf; and, unless the contact folder is empty, the contact sheets (for looking at the
//   art, never shipped) in a folder of their own, outside the bundled content.
class ContentGenerator {
 public:
  ContentGenerator(std::string outputFolder, std::string contactFolder, std::string fontPath, int threads);
  bool Run(std::string& error) const;

 private:
  bool PrepareFolders(std::string& error) const;
  bool CopyFont(std::string& error) const;
  // Into the folder of the bundle `folder`.
  bool WriteAtlas(AtlasBuilder& atlas, const FontFace& font, std::string& error,
                  const char* folder = "spriteatlas") const;
  bool WriteFruitSheets(const FontFace& font, std::string& error) const;
  bool WriteJuice(const FontFace& font, std::string& error) const;
  bool WriteClip(const AudioCatalog::Clip& clip, std::string& error) const;

  std::string out_;
  std::string contact_;
  std::string fontPath_;
  int threads_;
};

}  // namespace ContentGen
