/*
 * Sends an asset reference either to the built-in Resources or to the one installed resolver, and
 * turns each failure into an error text for the caller.
 */
#include "Platform/Assets/TemplateAssets.h"

#include "Platform/Assets/Resources.h"

namespace Platform {
namespace {

TemplateAssets::Resolver& TheResolver() {
  static TemplateAssets::Resolver resolver;
  return resolver;
}

}  // namespace

void TemplateAssets::SetResolver(Resolver resolver) { TheResolver() = std::move(resolver); }

bool TemplateAssets::HasResolver() { return static_cast<bool>(TheResolver()); }

std::shared_ptr<Asset> TemplateAssets::Resolve(const TemplateAssetRef& ref, const AssetType& type, std::string& error) {
  std::shared_ptr<Asset> asset;
  if (ref.isResource()) {
    // Asked first so that an unknown path comes back in `error`; Load would log it instead.
    if (!Resources::Exists(ref.resource)) {
      error = "there is no " + ref.Describe();
      return nullptr;
    }
    // Loaded as whatever type it is; `type` goes only to the resolver.
    asset = Resources::Load(ref.resource);
  } else if (TheResolver()) {
    asset = TheResolver()(ref, type);
  } else {
    error = "no loader is installed for the " + ref.Describe();
    return nullptr;
  }
  if (!asset) error = "the " + ref.Describe() + " cannot be found";
  return asset;
}

}  // namespace Platform
