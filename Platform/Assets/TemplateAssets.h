#pragma once
#include <functional>
#include <memory>

#include "Platform/Assets/TemplateAssetRef.h"
#include "Platform/Core/Asset.h"
#include "Platform/Core/AssetType.h"

namespace Platform {

// Where instantiated templates get the assets their fields name. Built-in resources are read
// here; sprites of atlases and assets of bundles come from the resolver that the loading layer
// installs at start-up (it knows which bundles are open and how an atlas gives its sprites).
// A template keeps what it was given, so each asset is resolved once per template.
class TemplateAssets {
 public:
  // The asset `ref` names, of `type` (the field's asset type); null when there is none. Called
  // on the main thread while a template is instantiated.
  using Resolver = std::function<std::shared_ptr<Asset>(const TemplateAssetRef& ref, const AssetType& type)>;

  // Replaces the resolver; an empty one leaves only built-in resources.
  static void SetResolver(Resolver resolver);
  static bool HasResolver();
  // The asset, or null with `error` saying why.
  static std::shared_ptr<Asset> Resolve(const TemplateAssetRef& ref, const AssetType& type, std::string& error);
};

}  // namespace Platform
