#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "Platform/Core/Asset.h"
#include "Platform/Core/AssetData.h"
#include "Platform/Core/AssetType.h"

namespace Platform {

// How each asset type is made from the bytes of a bundle entry. A layer that adds an asset type
// (a texture, an atlas, a clip, a template) registers it at start-up; from then on bundles read
// it by name and type, and the loaders above deliver it to callbacks taking that type.
//   AssetTypeRegistry::Register<Texture>({"png"}, [](const AssetData& d) { ... }, {.defaultForExtensions = true});
// Built in: TextAsset (txt, json, xml, csv) and RawAsset (any entry); bundles add
// AssetBundleManifest (json) when the first one opens.
class AssetTypeRegistry {
 public:
  struct Options {
    // Reading an entry by name alone uses this type for these extensions (the last such
    // registration wins); otherwise the first type registered for an extension keeps it.
    bool defaultForExtensions = false;
    // The decoder may run on the worker thread; otherwise asynchronous reads decode on the main
    // thread when they complete.
    bool threadSafe = true;
  };

  struct Decoder {
    AssetType type;
    // Extensions (lower case, no dot) of the entries this type reads, in order of preference;
    // empty: any entry.
    std::vector<std::string> extensions;
    // Makes the asset, or returns null (and logs why) when the bytes are not one.
    std::function<std::shared_ptr<Asset>(const AssetData&)> decode;
    bool threadSafe = true;

    bool Accepts(std::string_view extension) const;
  };

  // Without options (not as a default argument: clang needs Options complete before that).
  template <class T, class F>
  static void Register(std::vector<std::string> extensions, F decode) {
    Register<T>(std::move(extensions), std::move(decode), Options{});
  }
  template <class T, class F>
  static void Register(std::vector<std::string> extensions, F decode, Options options) {
    Register(
        Decoder{AssetType::Of<T>(), std::move(extensions),
                [decode = std::move(decode)](const AssetData& data) -> std::shared_ptr<Asset> { return decode(data); },
                options.threadSafe},
        options.defaultForExtensions);
  }
  static void Register(Decoder decoder, bool defaultForExtensions);

  // The decoder of a type; null when the type was never registered.
  static std::shared_ptr<const Decoder> Find(std::type_index type);
  // The type an entry with this extension is read as by name alone; RawAsset when none claims it.
  static std::shared_ptr<const Decoder> ForExtension(std::string_view extension);
};

}  // namespace Platform
