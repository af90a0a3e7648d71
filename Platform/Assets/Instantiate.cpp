/*
 * Makes scene objects in two ways: from the nodes of a template, or by copying an existing object
 * with its children. Both first make the whole tree with its root inactive and then set the field
 * values, because a field may refer to an object or component that comes later in the tree.
 * Between the two passes the work waits in a list, of pending fields or of original and copy
 * pairs. Problems are gathered and logged together while the rest is still built. At the end the
 * root gets its parent, then its active state.
 */
#include "Platform/Assets/Instantiate.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "Platform/Assets/TemplateFields.h"
#include "Platform/Assets/TemplatePath.h"
#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/World.h"

namespace Platform {
namespace {

// Readable type name for messages; falls back to the raw name when demangling fails.
std::string Demangled(const std::type_info& type) {
  int status = 0;
  char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string text = status == 0 && name ? name : type.name();
  // The demangler allocates its result with malloc, so it is released with free, after `text` has
  // copied it. Freeing null does nothing.
  std::free(name);
  return text;
}

std::string ChildPath(const std::string& parent, const std::string& name) {
  return parent.empty() ? name : parent + "/" + name;
}

// Makes the root's local values its world values, then hangs it under `parent`.
void PlaceRoot(GameObject& root, Transform* parent, bool worldPositionStays) {
  if (parent) root.transform()->SetParent(parent, worldPositionStays);
}

// A component of `object` that `type` may point at: the one registered as `typeName` when one
// is named, else the first that fits. Null, with `error`, when there is none.
Object* PickComponent(const GameObject& object, const ReferenceType& type, const std::string& typeName,
                      const std::string& path, std::string& error) {
  // A named type is binding: if the object's first component of that type does not fit, the search
  // fails instead of trying another component.
  if (!typeName.empty()) {
    const ComponentRegistry::Entry* entry = ComponentRegistry::Find(typeName);
    if (!entry) {
      error = "'" + path + ":" + typeName + "' names an unknown component type";
      return nullptr;
    }
    for (const auto& component : object.components())
      if (ComponentRegistry::Of(*component) == entry) {
        if (type.Accepts(component.get())) return component.get();
        error = "'" + path + ":" + typeName + "' is not a " + type.name();
        return nullptr;
      }
    error = "'" + path + "' has no " + typeName;
    return nullptr;
  }
  for (const auto& component : object.components())
    if (type.Accepts(component.get())) return component.get();
  error = "'" + path + "' has no " + type.name();
  return nullptr;
}

// Resolves the references and assets of one instance while its fields are set.
class InstanceResolver final : public FieldJsonResolver {
 public:
  InstanceResolver(GameObject& root, const GameObjectTemplate* source) : root_(root), source_(source) {}

  // `out` may be null; the reference is then looked up and checked without being stored.
  bool ReadReference(const ReferenceType& type, const nlohmann::json& json, void* out, std::string& error) override {
    if (json.is_null()) {
      if (out) type.Reset(out);
      return true;
    }
    if (!json.is_string()) {
      error = "a reference is a path string or null, not " + JsonQuote(json);
      return false;
    }
    const auto path = TemplatePath::Parse(json.get<std::string>(), error);
    if (!path) return false;
    // Paths start at the root of the instance, not at the object that holds the field.
    // "Panel/Icon" goes from the root to its child "Panel", then to that one's child "Icon"; a
    // path without steps stays at the root.
    const Transform* at = root_.transform();
    for (const std::string& step : path->steps) {
      const Transform* next = nullptr;
      // Among children of the same name the first one wins, so a path cannot reach the later ones.
      for (const Transform* child : at->children())
        if (child->gameObject()->name() == step) {
          next = child;
          break;
        }
      if (!next) {
        error = "no object '" + path->ObjectPath() + "' in the template";
        return false;
      }
      at = next;
    }
    GameObject* object = at->gameObject();
    Object* target = nullptr;
    // Without a component type the object itself is tried first, and its components are searched
    // only when the field cannot hold the object.
    if (path->componentType.empty() && type.Accepts(object))
      target = object;
    else
      target = PickComponent(*object, type, path->componentType, path->ObjectPath(), error);
    if (!target) return false;
    if (out && !type.Set(out, target)) {
      error = "'" + json.get<std::string>() + "' is not a " + type.name();
      return false;
    }
    return true;
  }

  bool ReadAsset(const AssetReferenceType& type, const nlohmann::json& json, void* out, std::string& error) override {
    if (json.is_null()) {
      if (out) type.Reset(out);
      return true;
    }
    const auto ref = TemplateAssetRef::Parse(json, error);
    if (!ref) return false;
    // Without a target the form of the reference is checked, but the asset is not loaded.
    if (!out) return true;
    if (!source_) {
      error = "no asset can be read here";
      return false;
    }
    // Goes through the template, so instances made from it share the assets it has already
    // resolved.
    const auto asset = source_->ResolveAsset(*ref, AssetType{type.assetType(), type.name()}, error);
    if (!asset) return false;
    if (!type.Set(out, asset)) {
      error = "the " + ref->Describe() + " is not a " + type.name();
      return false;
    }
    return true;
  }

 private:
  GameObject& root_;
  const GameObjectTemplate* source_;
};

// Builds one instance and is then used up: the pending fields and problems belong to that single
// build.
class TemplateBuilder {
 public:
  explicit TemplateBuilder(const GameObjectTemplate& source) : source_(source) {}

  GameObject* Build(Transform* parent, bool worldPositionStays) {
    const GameObjectTemplate::Node& node = source_.root();
    // Made without a parent; PlaceRoot attaches it once its fields are set.
    GameObject* root = Make(node, nullptr, "", true);
    // The resolver walks the finished tree by name, so it must not run before Make has returned.
    InstanceResolver resolver(*root, &source_);
    for (const Pending& pending : pending_)
      TemplateFields::Apply(*pending.entry, pending.component, *pending.fields, resolver,
                            GameObjectTemplate::DisplayPath(pending.path), problems_);
    for (const std::string& problem : problems_) Log::Error("Template '" + source_.name() + "': " + problem);
    PlaceRoot(*root, parent, worldPositionStays);
    // Comes last, so the root stays inactive while fields are set and the parent changes.
    root->SetActive(node.active);
    return root;
  }

 private:
  // Field values waiting for the second pass. `fields` points into the template's nodes, so the
  // template must stay alive and unchanged until Build is done.
  struct Pending {
    const ComponentRegistry::Entry* entry;
    Component* component;
    const nlohmann::json* fields;
    std::string path;
  };

  // Makes one object, then its children, and queues their fields without setting any. `path` uses
  // the node names, so the "(Clone)" added to the root's name does not show up in problems.
  GameObject* Make(const GameObjectTemplate::Node& node, Transform* parent, const std::string& path, bool isRoot) {
    const std::string where = GameObjectTemplate::DisplayPath(path);
    const auto& components = node.components;
    const ComponentRegistry::Entry* transformEntry = nullptr;
    // Index of the first entry to add as an ordinary component. For RectTransform, Image it
    // becomes 1, as the transform is made with the object; for Image alone it stays 0 and the
    // object gets a plain Transform.
    size_t first = 0;
    if (!components.empty()) {
      const ComponentRegistry::Entry* entry = ComponentRegistry::Find(components[0].type);
      if (entry && entry->isTransform()) {
        transformEntry = entry;
        first = 1;
      } else if (!entry && LooksLikeTransform(components[0].type)) {
        problems_.push_back(where + ": unknown component type '" + components[0].type + "'; a plain Transform is used");
        first = 1;
      }
    }
    std::unique_ptr<Transform> transform =
        transformEntry ? transformEntry->makeTransform() : std::make_unique<Transform>();
    // The root is made inactive whatever its node says; Build applies the real state at the end.
    // Children take their own state at once.
    GameObject* object = World::Current().CreateGameObject(isRoot ? node.name + "(Clone)" : node.name, parent,
                                                           std::move(transform), !isRoot && node.active);
    object->SetTag(node.tag);
    // Queued ahead of the object's other components, so the transform's fields are set first.
    if (transformEntry) pending_.push_back({transformEntry, object->transform(), &components[0].fields, path});

    for (size_t i = first; i < components.size(); ++i) {
      const GameObjectTemplate::ComponentData& data = components[i];
      const ComponentRegistry::Entry* entry = ComponentRegistry::Find(data.type);
      if (!entry) {
        problems_.push_back(where + ": unknown component type '" + data.type + "'; left out");
        continue;
      }
      if (entry->isTransform()) {
        problems_.push_back(where + ": " + data.type +
                            " is a transform type and only the first component may be one; left out");
        continue;
      }
      Component* component = entry->add(*object);
      if (!data.enabled) component->SetEnabled(false);
      pending_.push_back({entry, component, &data.fields, path});
    }
    for (const GameObjectTemplate::Node& child : node.children)
      Make(child, object->transform(), ChildPath(path, child.name), false);
    return object;
  }

  // An unknown type in first place named like a transform ("RectTransform" before its layer has
  // registered it) stands for the object's transform, so its fields are not mistaken for a
  // component's.
  static bool LooksLikeTransform(const std::string& type) {
    return type.size() >= 9 && type.compare(type.size() - 9, 9, "Transform") == 0;
  }

  const GameObjectTemplate& source_;
  std::vector<Pending> pending_;
  std::vector<std::string> problems_;
};

// Copies values field by field, re-pointing references into the copy where the map says.
class ObjectCopier {
 public:
  // Make fills `map_` for the whole tree before any value is copied, so a reference to a later
  // object already finds its copy. The new root is attached only at the end, so even a `parent`
  // inside the original does not make the walk run into the copy.
  GameObject* Copy(GameObject& original, Transform* parent, bool worldPositionStays) {
    GameObject* root = Make(original, nullptr, "", true);
    for (const Pair& pair : pairs_)
      for (const FieldTable::Field& field : pair.entry->fields->fields())
        field.Read(pair.entry->Record(pair.from), [&](const void* source) {
          field.Write(pair.entry->Record(pair.to), [&](void* target) {
            CopyValue(field.type(), target, source);
            return true;
          });
        });
    for (const std::string& problem : problems_) Log::Error("Instantiate '" + original.name() + "': " + problem);
    // The root has no parent yet, so its local values are its world values. An original at world x
    // 5 under a parent at x 2 has local x 3; the copy is set to 5 here, and attaching it must then
    // keep that world place.
    if (worldPositionStays) {
      // The copy stands where the original stands in the world.
      Transform* from = original.transform();
      Transform* to = root->transform();
      to->SetLocalPosition(from->position());
      to->SetLocalRotation(from->rotation());
      to->SetLocalScale(from->lossyScale());
    }
    PlaceRoot(*root, parent, worldPositionStays);
    root->SetActive(original.activeSelf());
    return root;
  }

 private:
  struct Pair {
    const ComponentRegistry::Entry* entry;
    const Component* from;
    Component* to;
  };

  // Copies one object and its children without field values, recording each new object and
  // component in `map_` for the second pass.
  GameObject* Make(GameObject& original, Transform* parent, const std::string& path, bool isRoot) {
    const std::string where = GameObjectTemplate::DisplayPath(path);
    Transform* originalTransform = original.transform();
    const ComponentRegistry::Entry* transformEntry = ComponentRegistry::Of(*originalTransform);
    // With no registry entry there is no field table to copy by, so no pair is queued for this
    // transform.
    if (!transformEntry)
      problems_.push_back(where + ": its transform is of unregistered type " + Demangled(typeid(*originalTransform)) +
                          "; a plain Transform is used");
    std::unique_ptr<Transform> transform =
        transformEntry ? transformEntry->makeTransform() : std::make_unique<Transform>();
    GameObject* copy = World::Current().CreateGameObject(isRoot ? original.name() + "(Clone)" : original.name(), parent,
                                                         std::move(transform), !isRoot && original.activeSelf());
    copy->SetTag(original.tag());
    // The object and its transform are entered separately, because a field may refer to either
    // one.
    map_[&original] = copy;
    map_[originalTransform] = copy->transform();
    if (transformEntry) pairs_.push_back({transformEntry, originalTransform, copy->transform()});

    const auto& components = original.components();
    // Starts at 1 because the transform, at index 0, was made together with the object.
    for (size_t i = 1; i < components.size(); ++i) {
      const Component& component = *components[i];
      if (!component.IsAlive()) continue;
      const ComponentRegistry::Entry* entry = ComponentRegistry::Of(component);
      if (!entry) {
        problems_.push_back(where + ": a component of unregistered type " + Demangled(typeid(component)) +
                            " is left out");
        continue;
      }
      Component* made = entry->add(*copy);
      if (!component.enabled()) made->SetEnabled(false);
      // Components skipped above get no entry here, so a reference to one keeps pointing at the
      // original's component.
      map_[&component] = made;
      pairs_.push_back({entry, &component, made});
    }
    // A list of its own, so the loop does not depend on the original's child list while objects
    // are being made.
    const std::vector<Transform*> children = originalTransform->children();
    for (Transform* child : children) {
      GameObject& childObject = *child->gameObject();
      Make(childObject, copy->transform(), ChildPath(path, childObject.name()), false);
    }
    return copy;
  }

  // Keeps references inside the copy and leaves the others alone: a field pointing at a copied
  // child gets the child's copy, one pointing at an object outside the tree still points there.
  // Null is not in the map and stays null.
  Object* Mapped(Object* target) const {
    auto it = map_.find(target);
    return it == map_.end() ? target : it->second;
  }

  // Copies one value by its kind, calling itself for nested values, so references deep inside
  // lists, dictionaries and records are re-pointed as well.
  void CopyValue(const FieldType& type, void* to, const void* from) {
    switch (type.kind()) {
      case FieldType::Kind::Reference: {
        const auto& reference = static_cast<const ReferenceType&>(type);
        reference.Set(to, Mapped(reference.Get(from)));
        return;
      }
      case FieldType::Kind::List: {
        const auto& list = static_cast<const ListType&>(type);
        const size_t size = list.Size(from);
        // Emptied first, since a newly made component may already have default elements that would
        // otherwise stay in front of the copied ones.
        list.Clear(to);
        list.Reserve(to, size);
        for (size_t i = 0; i < size; ++i)
          list.ReadElement(from, i, [&](const void* element) {
            list.AppendElement(to, [&](void* made) { CopyValue(list.element(), made, element); });
          });
        return;
      }
      case FieldType::Kind::Dictionary: {
        const auto& dictionary = static_cast<const DictionaryType&>(type);
        dictionary.Clear(to);
        dictionary.ForEach(from, [&](const void* key, const void* value) {
          dictionary.Insert(to, [&](void* madeKey, void* madeValue) {
            // Keys take the same route as values, so a key that is a reference is re-pointed too.
            CopyValue(dictionary.key(), madeKey, key);
            CopyValue(dictionary.value(), madeValue, value);
          });
        });
        return;
      }
      case FieldType::Kind::Record: {
        const auto& table = static_cast<const FieldTable&>(type);
        for (const FieldTable::Field& field : table.fields())
          field.Read(from, [&](const void* source) {
            field.Write(to, [&](void* target) {
              CopyValue(field.type(), target, source);
              return true;
            });
          });
        return;
      }
      default:
        // The remaining kinds are copied by the type itself, without a look at `map_`.
        type.Copy(to, from);
        return;
    }
  }

  std::map<const Object*, Object*> map_;
  std::vector<Pair> pairs_;
  std::vector<std::string> problems_;
};

}  // namespace

GameObject* Instantiate(const GameObjectTemplate& original, Transform* parent, bool worldPositionStays) {
  // Checked up front because building creates its objects through World::Current().
  if (!World::Exists()) {
    Log::Error("Template '" + original.name() + "' cannot be instantiated: there is no world");
    return nullptr;
  }
  return TemplateBuilder(original).Build(parent, worldPositionStays);
}

GameObject* Instantiate(GameObject* original, Transform* parent, bool worldPositionStays) {
  if (!original || !original->IsAlive()) {
    Log::Error("Instantiate: the original object is missing or was destroyed");
    return nullptr;
  }
  // A new copier for each call, so the map holds the objects of this copy alone.
  return ObjectCopier().Copy(*original, parent, worldPositionStays);
}

}  // namespace Platform
