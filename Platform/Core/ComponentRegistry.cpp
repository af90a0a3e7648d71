/*
 * Keeps component entries findable both by name and by C++ type. The name map owns them and the
 * type map points into it, so adding and clearing must change both together. Add drops the old
 * name or old type that a new entry displaces, which keeps the pairing one to one.
 */
#include "Platform/Core/ComponentRegistry.h"

#include <map>

namespace Platform {
namespace {

struct Registry {
  // Entries keep their address while the program runs: a replaced one is overwritten in place.
  std::map<std::string, std::unique_ptr<ComponentRegistry::Entry>, std::less<>> byName;
  std::map<std::type_index, ComponentRegistry::Entry*> byType;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

void ComponentRegistry::Add(Entry entry) {
  Registry& registry = TheRegistry();
  // A type moving to a new name leaves its old name behind.
  if (auto old = registry.byType.find(entry.type); old != registry.byType.end() && old->second->name != entry.name) {
    // The name is read through `old`, so the type's own key has to go second.
    registry.byName.erase(old->second->name);
    registry.byType.erase(old);
  }
  auto& slot = registry.byName[entry.name];
  if (slot) {
    // If "Wall" passes from type A to type B, A's key must go before the overwrite loses it.
    registry.byType.erase(slot->type);
    *slot = std::move(entry);
  } else {
    slot = std::make_unique<Entry>(std::move(entry));
  }
  registry.byType[slot->type] = slot.get();
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view name) {
  const Registry& registry = TheRegistry();
  auto it = registry.byName.find(name);
  return it == registry.byName.end() ? nullptr : it->second.get();
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::type_index type) {
  const Registry& registry = TheRegistry();
  auto it = registry.byType.find(type);
  return it == registry.byType.end() ? nullptr : it->second;
}

// typeid gives the object's dynamic type, so an unregistered subclass finds null, not its base's
// entry.
const ComponentRegistry::Entry* ComponentRegistry::Of(const Component& component) { return Find(typeid(component)); }

std::vector<std::string> ComponentRegistry::Names() {
  std::vector<std::string> names;
  for (const auto& [name, entry] : TheRegistry().byName) names.push_back(name);
  return names;
}

void ComponentRegistry::Clear() {
  Registry& registry = TheRegistry();
  registry.byType.clear();
  registry.byName.clear();
}

}  // namespace Platform
