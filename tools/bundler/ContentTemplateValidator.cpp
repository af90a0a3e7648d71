/*
 * Picks out the JSON files that are templates and has the platform's checker test them against the
 * content being packed. Validate hands the checker a callback, which asks a ContentAssets whether
 * a referenced asset exists; that object searches the same content and keeps parsed atlas frames
 * for the length of one Validate call. Throughout, an empty string means no complaint.
 */
#include "tools/bundler/ContentTemplateValidator.h"

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>

#include "Platform/Assets/TemplateChecker.h"

namespace Tools {
namespace {

std::string Text(const std::vector<unsigned char>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Cuts at the last dot of the last path part: "icons/apple.png" gives "icons/apple", while
// "v1.2/apple" stays whole because its dot comes before the slash.
std::string WithoutExtension(const std::string& name) {
  const auto slash = name.rfind('/');
  const auto dot = name.rfind('.');
  return dot == std::string::npos || (slash != std::string::npos && dot < slash) ? name : name.substr(0, dot);
}

// Looks the assets a template names up in the content; atlas layouts are read once per check.
class ContentAssets {
 public:
  explicit ContentAssets(const RawContent& content) : content_(content) {}

  std::string Find(const Platform::TemplateAssetRef& ref, const Platform::AssetReferenceType& type) {
    if (ref.isResource()) return {};
    auto bundle = content_.find(ref.bundle);
    if (bundle == content_.end())
      return "the " + ref.Describe() + " is missing: there is no bundle '" + ref.bundle + "'";
    if (!ref.isAtlasSprite()) {
      // The keys carry extensions and the reference does not, so the entries are scanned and a
      // match with whatever extension counts.
      for (const auto& [name, bytes] : bundle->second)
        if (WithoutExtension(name) == ref.asset) return {};
      return "the " + ref.Describe() + " is missing: the bundle has no such entry";
    }
    if (type.name() != "Sprite") return "an atlas gives sprites, and the field takes a " + type.name();
    const nlohmann::json* frames = Frames(bundle->second, ref.asset);
    if (!frames)
      return "the " + ref.Describe() + " is missing: there is no atlas '" + ref.bundle + "/" + ref.asset +
             ".json' with \"frames\"";
    if (!frames->contains(ref.sprite)) return "the " + ref.Describe() + " is missing: the atlas has no such frame";
    return {};
  }

 private:
  const nlohmann::json* Frames(const std::map<std::string, std::vector<unsigned char>>& files,
                               const std::string& atlas) {
    // A new entry starts as null and stays null when the layout is missing or malformed, so a
    // failed search is remembered too.
    auto [it, made] = atlases_.try_emplace(atlas);
    if (made) {
      auto file = files.find(atlas + ".json");
      if (file != files.end()) {
        nlohmann::json layout = nlohmann::json::parse(Text(file->second), nullptr, false);
        if (layout.is_object() && layout.contains("frames") && layout["frames"].is_object())
          it->second = std::move(layout["frames"]);
      }
    }
    return it->second.is_object() ? &it->second : nullptr;
  }

  const RawContent& content_;
  // Frames of each atlas looked at; null when it has none.
  std::map<std::string, nlohmann::json> atlases_;
};

// Text that does not parse gives a discarded value instead of an exception; that is not an object,
// so the answer is false.
bool LooksLikeTemplate(const std::string& text) {
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  return json.is_object() && (json.contains("components") || json.contains("children"));
}

}  // namespace

ContentTemplateValidator::ContentTemplateValidator(std::string templatesRoot)
    : templatesRoot_(std::move(templatesRoot)) {}

std::string ContentTemplateValidator::Validate(const RawContent& content, const std::string& bundle,
                                               const std::string& file) const {
  const std::string text = Text(content.at(bundle).at(file));
  std::error_code ignored;
  // A file found under the templates folder is checked whatever it holds, even if it does not
  // parse. An error during this lookup counts as not found.
  const bool fromTemplates =
      !templatesRoot_.empty() &&
      std::filesystem::is_regular_file(std::filesystem::path(templatesRoot_) / bundle / file, ignored);
  if (!fromTemplates && !LooksLikeTemplate(text)) return {};
  ContentAssets assets(content);
  const auto problems = Platform::TemplateChecker::Check(
      text, [&](const Platform::TemplateAssetRef& ref, const Platform::AssetReferenceType& type) {
        return assets.Find(ref, type);
      });
  std::string joined;
  for (const std::string& problem : problems) joined += (joined.empty() ? "" : "; ") + problem;
  return joined;
}

}  // namespace Tools
