/*
 * Finds a template's problems from its parsed node tree and the registered types alone, without
 * making any object. Check parses the text, then CheckNode walks the tree from parent to children
 * and passes each component's fields to TemplateFields with no component to write to. Whenever a
 * field holds a reference or an asset, control comes back to TreeResolver, which answers from the
 * same tree. Problems gather in one list, and one problem doesn't stop the walk.
 */
#include "Platform/Assets/TemplateChecker.h"

#include "Platform/Assets/GameObjectTemplate.h"
#include "Platform/Assets/TemplateFields.h"
#include "Platform/Assets/TemplatePath.h"
#include "Platform/Core/ComponentRegistry.h"

namespace Platform {
namespace {

using Node = GameObjectTemplate::Node;

// The thrown pointer is null because only its static type matters: a C++ handler for a base class
// pointer also catches a pointer to a derived class. These two stand in for a registry entry's
// throwPointer where an object or its plain Transform has no component entry.
void ThrowGameObject() { throw static_cast<GameObject*>(nullptr); }
void ThrowTransform() { throw static_cast<Transform*>(nullptr); }

// Resolves references against the template's own tree, and assets through the lookup.
class TreeResolver final : public FieldJsonResolver {
 public:
  // Keeps references only, so the tree and the lookup must outlive the resolver; in Check they do.
  TreeResolver(const Node& root, const TemplateChecker::AssetLookup& assets) : root_(root), assets_(assets) {}

  bool ReadReference(const ReferenceType& type, const nlohmann::json& json, void*, std::string& error) override {
    if (json.is_null()) return true;
    if (!json.is_string()) {
      error = "a reference is a path string or null, not " + JsonQuote(json);
      return false;
    }
    const auto path = TemplatePath::Parse(json.get<std::string>(), error);
    if (!path) return false;
    // Paths start at the template's root, not at the object that holds the field. For
    // "Frame/CloseBtn" the walk goes from the root to its child Frame, then to CloseBtn; with no
    // steps it stays at the root.
    const Node* at = &root_;
    for (const std::string& step : path->steps) {
      const Node* next = nullptr;
      // Among children of the same name the first one is taken.
      for (const Node& child : at->children)
        if (child.name == step) {
          next = &child;
          break;
        }
      if (!next) {
        error = "no object '" + path->ObjectPath() + "' in the template";
        return false;
      }
      at = next;
    }
    const std::string objectPath = path->ObjectPath();
    if (!path->componentType.empty()) {
      const ComponentRegistry::Entry* entry = ComponentRegistry::Find(path->componentType);
      if (!entry) {
        error = "'" + objectPath + ":" + path->componentType + "' names an unknown component type";
        return false;
      }
      // The object must carry the named type itself, and that type must then fit the field.
      if (!Has(*at, *entry)) {
        error = "'" + objectPath + "' has no " + path->componentType;
        return false;
      }
      if (!type.AcceptsType(entry->throwPointer)) {
        error = "'" + objectPath + ":" + path->componentType + "' is not a " + type.name();
        return false;
      }
      return true;
    }
    // Without a component type the path fits if the object itself does, or its plain Transform, or
    // any one of its components of a registered type.
    if (type.AcceptsType(&ThrowGameObject)) return true;
    if (!HasTransformEntry(*at) && type.AcceptsType(&ThrowTransform)) return true;
    for (const auto& data : at->components)
      if (const auto* entry = ComponentRegistry::Find(data.type); entry && type.AcceptsType(entry->throwPointer))
        return true;
    error = "'" + objectPath + "' has no " + type.name();
    return false;
  }

  bool ReadAsset(const AssetReferenceType& type, const nlohmann::json& json, void*, std::string& error) override {
    if (json.is_null()) return true;
    const auto ref = TemplateAssetRef::Parse(json, error);
    if (!ref) return false;
    // Without a lookup the form, already parsed, is all that can be checked.
    if (!assets_) return true;
    error = assets_(*ref, type);
    return error.empty();
  }

 private:
  // Whether the object will carry a component of exactly that type (its plain Transform too).
  static bool Has(const Node& node, const ComponentRegistry::Entry& entry) {
    // An object that lists no transform type first gets a plain Transform, so "Frame:Transform" is
    // valid although no component entry says so.
    if (entry.type == typeid(Transform) && !HasTransformEntry(node)) return true;
    for (const auto& data : node.components)
      if (data.type == entry.name) return true;
    return false;
  }
  // Whether the object's first component is a registered transform type (else it has a plain
  // Transform, or one of an unknown type).
  static bool HasTransformEntry(const Node& node) {
    if (node.components.empty()) return false;
    const auto* entry = ComponentRegistry::Find(node.components[0].type);
    return entry && entry->isTransform();
  }

  const Node& root_;
  const TemplateChecker::AssetLookup& assets_;
};

void CheckNode(const Node& node, const std::string& path, TreeResolver& resolver, std::vector<std::string>& problems) {
  const std::string where = GameObjectTemplate::DisplayPath(path);
  for (size_t i = 0; i < node.components.size(); ++i) {
    const auto& data = node.components[i];
    const ComponentRegistry::Entry* entry = ComponentRegistry::Find(data.type);
    if (!entry) {
      problems.push_back(where + ": unknown component type '" + data.type + "'");
      // Without an entry there is no field table to check the fields against.
      continue;
    }
    if (entry->isTransform() && i > 0) {
      problems.push_back(where + ": " + data.type + " is a transform type and only the first component may be one");
      continue;
    }
    TemplateFields::Apply(*entry, nullptr, data.fields, resolver, where, problems);
  }
  for (const Node& child : node.children)
    CheckNode(child, path.empty() ? child.name : path + "/" + child.name, resolver, problems);
}

}  // namespace

std::vector<std::string> TemplateChecker::Check(std::string_view json, const AssetLookup& assets) {
  std::vector<std::string> problems;
  const auto parsed = GameObjectTemplate::Parse("", json, problems);
  // Without a tree there is nothing to walk, so the parser's problems are the whole answer.
  if (!parsed) return problems;
  TreeResolver resolver(parsed->root(), assets);
  CheckNode(parsed->root(), "", resolver, problems);
  return problems;
}

}  // namespace Platform
