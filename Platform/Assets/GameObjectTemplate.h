#pragma once
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Assets/TemplateAssetRef.h"
#include "Platform/Core/Asset.h"
#include "Platform/Core/AssetType.h"

namespace Platform {

// A template object: a tree of objects with their components and field values, read from JSON
// and made into scene objects by Instantiate. The format (Content/Templates/README.md):
//   {"name": "MainPanel", "active": true, "tag": "Untagged",
//    "components": [{"type": "RectTransform", "fields": {"sizeDelta": [1080, 1920]}},
//                   {"type": "Image", "enabled": true, "fields": {"sprite": {"atlas": "UIAtlas", "sprite": "bg"}}}],
//    "children": [ ...objects of the same form... ]}
// The first component may be a transform type (Transform, RectTransform); without one the object
// gets a plain Transform. Component types and fields are looked up when the template is
// instantiated, so a template can be read before every layer has registered its types.
class GameObjectTemplate : public Asset {
 public:
  struct ComponentData {
    std::string type;
    // The "fields" object (null when there is none).
    nlohmann::json fields;
    bool enabled = true;
  };
  struct Node {
    std::string name;
    bool active = true;
    std::string tag = "Untagged";
    std::vector<ComponentData> components;
    std::vector<Node> children;
  };

  GameObjectTemplate(std::string name, Node root);

  // Reads a template. Null when the text is not a JSON object; malformed parts of the tree (a
  // child that is not an object, a component without a type, a key the format does not have)
  // are left out, each with a line in `problems` naming the object's path.
  static std::shared_ptr<GameObjectTemplate> Parse(std::string name, std::string_view json,
                                                   std::vector<std::string>& problems);
  // The same, logging each problem as "Template '<name>': <problem>".
  static std::shared_ptr<GameObjectTemplate> FromJson(std::string name, std::string_view json);

  // Bundles read ".json" entries as templates when asked for this type (by name alone they stay
  // text). Call once at start-up; later calls do nothing.
  static void RegisterAssetType();

  const Node& root() const { return root_; }

  // The asset a field of an instance names, resolved once (TemplateAssets) and kept with the
  // template; null, with `error` saying why, when it cannot be had. Main thread only.
  std::shared_ptr<Asset> ResolveAsset(const TemplateAssetRef& ref, const AssetType& type, std::string& error) const;

  // How problems name an object: its path from the root, "(root)" for the root itself.
  static std::string DisplayPath(const std::string& path) { return path.empty() ? "(root)" : path; }

 private:
  Node root_;
  // Resolved assets by reference and type.
  mutable std::map<std::string, std::shared_ptr<Asset>> assets_;
};

}  // namespace Platform
