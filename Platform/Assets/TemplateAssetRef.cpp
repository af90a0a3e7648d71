/*
 * Turns the JSON form of an asset reference into one flat struct and back into text for messages
 * and keys. Parse first rejects unknown keys, then reads the known ones, and only then decides
 * which of the three forms it has, by which strings are filled. Empty therefore means "not given"
 * throughout.
 */
#include "Platform/Assets/TemplateAssetRef.h"

#include "Platform/Core/FieldTableJson.h"

namespace Platform {
namespace {

// The string under `key`; false with `error` when it is there but not a non-empty string.
bool Text(const nlohmann::json& json, const char* key, std::string& out, std::string& error) {
  auto it = json.find(key);
  // A missing key is no error and leaves `out` empty; an empty string in the JSON is refused, so
  // the two can't be confused.
  if (it == json.end()) return true;
  if (!it->is_string() || it->get<std::string>().empty()) {
    error = std::string("\"") + key + "\" must be a non-empty string, not " + JsonQuote(*it);
    return false;
  }
  out = it->get<std::string>();
  return true;
}

}  // namespace

std::optional<TemplateAssetRef> TemplateAssetRef::Parse(const nlohmann::json& json, std::string& error) {
  constexpr const char* kForms = "an asset is {\"atlas\", \"sprite\"}, {\"bundle\", \"asset\"} or {\"resource\"}, not ";
  if (!json.is_object()) {
    error = kForms + JsonQuote(json);
    return std::nullopt;
  }
  for (const auto& [key, value] : json.items())
    if (key != "atlas" && key != "sprite" && key != "bundle" && key != "asset" && key != "resource") {
      error = "an asset reference has no key \"" + key + "\"";
      return std::nullopt;
    }
  TemplateAssetRef ref;
  std::string atlas;
  if (!Text(json, "atlas", atlas, error) || !Text(json, "sprite", ref.sprite, error) ||
      !Text(json, "bundle", ref.bundle, error) || !Text(json, "asset", ref.asset, error) ||
      !Text(json, "resource", ref.resource, error))
    return std::nullopt;
  // Either key alone selects this form, so {"sprite": "btn_green"} gets the message about atlas
  // sprites and not the general one.
  const bool atlasForm = !atlas.empty() || !ref.sprite.empty();
  if (atlasForm) {
    if (atlas.empty() || ref.sprite.empty() || !ref.asset.empty() || !ref.resource.empty()) {
      error = "an atlas sprite is {\"atlas\", \"sprite\"} (and maybe \"bundle\"), not " + JsonQuote(json);
      return std::nullopt;
    }
    ref.asset = atlas;
    // With the default filled in, a reference that leaves out the bundle and one that spells out
    // "spriteatlas" have the same Key.
    if (ref.bundle.empty()) ref.bundle = kAtlasBundle;
    return ref;
  }
  if (!ref.resource.empty()) {
    if (!ref.bundle.empty() || !ref.asset.empty()) {
      error = "a built-in resource is {\"resource\"} alone, not " + JsonQuote(json);
      return std::nullopt;
    }
    return ref;
  }
  // Also catches {} and a bundle or asset without its partner.
  if (ref.bundle.empty() || ref.asset.empty()) {
    error = kForms + JsonQuote(json);
    return std::nullopt;
  }
  return ref;
}

std::string TemplateAssetRef::Describe() const {
  if (isResource()) return "built-in resource '" + resource + "'";
  if (isAtlasSprite())
    return "sprite '" + sprite + "' of atlas '" + asset + "'" +
           (bundle == kAtlasBundle ? std::string() : " in bundle '" + bundle + "'");
  return "asset '" + asset + "' of bundle '" + bundle + "'";
}

// The separators keep neighbouring parts apart: bundle "ab" with asset "c" differs from "a" with
// "bc".
std::string TemplateAssetRef::Key() const { return bundle + '\n' + asset + '\n' + sprite + '\n' + resource; }

}  // namespace Platform
