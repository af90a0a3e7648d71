#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace Platform {

// How a template names an asset for an asset field (a sprite, a clip):
//   {"atlas": "UIAtlas", "sprite": "btn_green"}        a sprite of atlas "UIAtlas" in bundle
//                                                      "spriteatlas" ("bundle" may name another)
//   {"bundle": "particlesprite", "asset": "juice1_1_1"} an asset of a bundle, read as the field's type
//   {"resource": "UI/Knob"}                             a resource built into the program
//   null                                                no asset
struct TemplateAssetRef {
  static constexpr const char* kAtlasBundle = "spriteatlas";

  // The bundle of the atlas or the asset; empty for a built-in resource.
  std::string bundle;
  // The atlas's or the asset's name.
  std::string asset;
  // The sprite inside the atlas; empty when the asset itself is meant.
  std::string sprite;
  // The built-in resource's path; empty for bundle assets.
  std::string resource;

  // Nothing, with `error` saying why, when `json` is not one of the forms above (null included:
  // the caller handles that).
  static std::optional<TemplateAssetRef> Parse(const nlohmann::json& json, std::string& error);

  bool isAtlasSprite() const { return !sprite.empty(); }
  bool isResource() const { return !resource.empty(); }
  // "sprite 'btn_green' of atlas 'UIAtlas'", "asset 'bgm1' of bundle 'audiomusic'", ...
  std::string Describe() const;
  // Equal for equal references.
  std::string Key() const;
};

}  // namespace Platform
