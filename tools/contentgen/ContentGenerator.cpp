/*
 * Fills the content folders with atlases, particle sprites, audio clips, skeleton data and a copy
 * of the UI font, plus contact sheets when a contact folder is set. Run prepares the folders,
 * copies the font and loads it in sequence, then hands the remaining work to TaskRunner as a list
 * of tasks. A step reports failure by returning false with the reason in its error string. The
 * tasks share the loaded font and the atlas builders, which are locals of Run.
 */
#include "tools/contentgen/ContentGenerator.h"

#include <filesystem>
#include <memory>
#include <vector>

#include "Scripts/Game/Common/SpriteNames.h"
#include "tools/contentgen/AtlasCatalog.h"
#include "tools/contentgen/AudioCatalog.h"
#include "tools/contentgen/ConfettiPainter.h"
#include "tools/contentgen/ContactSheet.h"
#include "tools/contentgen/FontFace.h"
#include "tools/contentgen/FruitPainter.h"
#include "tools/contentgen/JuicePainter.h"
#include "tools/contentgen/PngWriter.h"
#include "tools/contentgen/SkeletonPainter.h"
#include "tools/contentgen/TaskRunner.h"
#include "tools/contentgen/ThemeCatalog.h"
#include "tools/contentgen/WavWriter.h"

namespace ContentGen {

namespace fs = std::filesystem;

namespace {
// The folders this tool owns under the content root; each becomes a bundle of that name.
const char* const kFolders[] = {"spriteatlas", "particlesprite", "audiomusic", "font", "adcreative", "spine"};
}  // namespace

ContentGenerator::ContentGenerator(std::string outputFolder, std::string contactFolder, std::string fontPath,
                                   int threads)
    : out_(std::move(outputFolder)),
      contact_(std::move(contactFolder)),
      fontPath_(std::move(fontPath)),
      threads_(threads) {}

bool ContentGenerator::Run(std::string& error) const {
  // The order matters: PrepareFolders wipes and recreates the font folder that CopyFont then
  // writes into.
  if (!PrepareFolders(error) || !CopyFont(error)) return false;
  const FontFace font(fontPath_);
  if (!font.Ok()) {
    error = "cannot read the UI font " + fontPath_;
    return false;
  }
  std::vector<AtlasBuilder> atlases = AtlasCatalog::All(font);
  AtlasBuilder adAtlas = AtlasCatalog::AdAtlas(font);
  // Longest jobs first, so the threads finish together.
  std::vector<TaskRunner::Task> tasks;
  for (const AudioCatalog::Clip& clip : AudioCatalog::Clips()) {
    if (clip.music) tasks.push_back([this, &clip](std::string& e) { return WriteClip(clip, e); });
  }
  // Each task keeps a reference to its element, so the vector must not grow or be reordered from
  // here until the tasks are done.
  for (AtlasBuilder& atlas : atlases) {
    tasks.push_back([this, &atlas, &font](std::string& e) { return WriteAtlas(atlas, font, e); });
  }
  tasks.push_back([this, &adAtlas, &font](std::string& e) { return WriteAtlas(adAtlas, font, e, "adcreative"); });
  // Without a contact folder there is nowhere to put the fruit sheets, so the task is not queued
  // at all.
  if (!contact_.empty()) tasks.push_back([this, &font](std::string& e) { return WriteFruitSheets(font, e); });
  tasks.push_back([this, &font](std::string& e) { return WriteJuice(font, e); });
  tasks.push_back([this](std::string& e) {
    return PngWriter::Write(
        ConfettiPainter::Paint(),
        (fs::path(out_) / "particlesprite" / (std::string(ConfettiPainter::kName) + ".png")).string(), e);
  });
  tasks.push_back([this](std::string& e) { return SkeletonPainter::Write((fs::path(out_) / "spine").string(), e); });
  for (const AudioCatalog::Clip& clip : AudioCatalog::Clips()) {
    if (!clip.music) tasks.push_back([this, &clip](std::string& e) { return WriteClip(clip, e); });
  }
  return TaskRunner::RunAll(tasks, threads_, error);
}

bool ContentGenerator::PrepareFolders(std::string& error) const {
  std::vector<fs::path> folders;
  for (const char* folder : kFolders) folders.push_back(fs::path(out_) / folder);
  // The contact folder is wiped along with the others, so it must not hold anything worth keeping.
  if (!contact_.empty()) folders.push_back(contact_);
  for (const fs::path& folder : folders) {
    // Start clean so a renamed or dropped asset never lingers in a bundle.
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder, ec);
    if (ec) {
      error = "cannot create " + folder.string() + ": " + ec.message();
      return false;
    }
  }
  return true;
}

bool ContentGenerator::CopyFont(std::string& error) const {
  std::error_code ec;
  // With an error code passed in, a missing path yields false instead of an exception, and a
  // directory is turned down as well.
  if (!fs::is_regular_file(fontPath_, ec)) {
    error = "the UI font " + fontPath_ + " is missing; install the Debian package fonts-dejavu-core";
    return false;
  }
  fs::copy_file(fontPath_, fs::path(out_) / "font" / "ui.ttf", fs::copy_options::overwrite_existing, ec);
  if (ec) {
    error = "cannot copy the UI font: " + ec.message();
    return false;
  }
  return true;
}

bool ContentGenerator::WriteAtlas(AtlasBuilder& atlas, const FontFace& font, std::string& error,
                                  const char* folder) const {
  // Build comes before Write and before the contact sheet reads the frames and the page. The short
  // circuit leaves the error of whichever step failed first.
  if (!atlas.Build(error) || !atlas.Write((fs::path(out_) / folder).string(), error)) return false;
  if (contact_.empty()) return true;
  // The smaller cell fits up to 15 fruit sprites in a row on the sheet, the larger one up to 8
  // sprites. Only the UI atlas is shown on dark ground.
  const int cell = atlas.Name() == "FruitAtlas" ? 140 : 260;
  return PngWriter::Write(ContactSheet(font).AtlasSprites(atlas, cell, atlas.Name() == "UIAtlas"),
                          (fs::path(contact_) / ("atlas_" + atlas.Name() + ".png")).string(), error);
}

bool ContentGenerator::WriteFruitSheets(const FontFace& font, std::string& error) const {
  const auto [light, dark] = ContactSheet(font).Fruits();
  const fs::path folder = contact_;
  // If the light sheet cannot be written, the dark one is not tried and the first error stands.
  return PngWriter::Write(light, (folder / "fruits_light.png").string(), error) &&
         PngWriter::Write(dark, (folder / "fruits_dark.png").string(), error);
}

bool ContentGenerator::WriteJuice(const FontFace& font, std::string& error) const {
  const std::string folder = (fs::path(out_) / "particlesprite").string();
  std::vector<std::vector<Canvas>> sheetRows;
  for (int t = 1; t <= ThemeCatalog::kThemeCount; ++t) {
    const ThemeStyle& style = ThemeCatalog::Theme(t);
    std::vector<Canvas> row;
    for (int f = 1; f <= FruitPainter::kFruitCount; ++f) {
      for (int k = 1; k <= 3; ++k) {
        // Themes count from 1 in ThemeCatalog, but the sprite name takes a theme index from 0.
        const std::string name = SpriteNames::Juice(t - 1, k, f);
        // The last argument differs for each sprite and is the same on every run: theme 2, fruit
        // 3, kind 1 gives 2031. The kind stays below 10, so it cannot run into the fruit's digits.
        Canvas sprite = JuicePainter::Paint(k, style.Juice(f), static_cast<uint64_t>(t * 1000 + f * 10 + k));
        if (!PngWriter::Write(sprite, folder + "/" + name + ".png", error)) return false;
        // The sprite is moved only after its file is written, and is then kept for the contact
        // sheet.
        row.push_back(std::move(sprite));
      }
    }
    sheetRows.push_back(std::move(row));
  }
  if (contact_.empty()) return true;
  // Pointers are taken only now that sheetRows is complete, since growing the vectors earlier
  // could have moved the canvases. They stay valid because sheetRows lives until the sheet is
  // drawn.
  std::vector<std::vector<const Canvas*>> rows;
  for (const auto& r : sheetRows) {
    rows.emplace_back();
    for (const Canvas& c : r) rows.back().push_back(&c);
  }
  return PngWriter::Write(ContactSheet(font).Juice(rows), (fs::path(contact_) / "juice.png").string(), error);
}

bool ContentGenerator::WriteClip(const AudioCatalog::Clip& clip, std::string& error) const {
  // The clip is made here, inside the task, so the cost of producing the sound falls on the task
  // and not on the loop that queues it.
  return WavWriter::Write(clip.make(), (fs::path(out_) / "audiomusic" / (clip.name + ".wav")).string(), error);
}

}  // namespace ContentGen
