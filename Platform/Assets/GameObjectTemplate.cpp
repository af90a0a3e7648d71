/*
 * Turns JSON text into a tree of plain nodes and holds it as a template asset. Parse gives up on
 * text that is not a JSON object; past that point TreeReader walks the tree depth first and
 * collects problems instead of failing, so a template with mistakes still loads with what could be
 * read. FromJson adds the logging and is what the registered bundle loader calls. ResolveAsset
 * serves instantiation later on; it fills a mutable map without a lock, hence its tie to the main
 * thread.
 */
#include "Platform/Assets/GameObjectTemplate.h"

#include <mutex>

#include "Platform/Assets/TemplateAssets.h"
#include "Platform/Core/AssetTypeRegistry.h"
#include "Platform/Core/FieldTableJson.h"
#include "Platform/Core/Log.h"

namespace Platform {
namespace {

// Reads the nodes of one template. The problem list belongs to the caller and must outlive the
// reader, which only appends to it.
class TreeReader {
 public:
  explicit TreeReader(std::vector<std::string>& problems) : problems_(problems) {}

  // `path` is the object's path from the root ("" for the root).
  GameObjectTemplate::Node ReadNode(const nlohmann::json& json, const std::string& path,
                                    const std::string& fallbackName) {
    GameObjectTemplate::Node node;
    // The defaults stand until a valid value replaces them, so a value of the wrong kind costs a
    // report but not the object.
    node.name = fallbackName;
    const std::string where = GameObjectTemplate::DisplayPath(path);
    for (const auto& [key, value] : json.items()) {
      if (key == "name") {
        if (value.is_string() && !value.get<std::string>().empty())
          node.name = value.get<std::string>();
        else
          Problem(where, "\"name\" must be a non-empty string, not " + JsonQuote(value));
      } else if (key == "active") {
        if (value.is_boolean())
          node.active = value.get<bool>();
        else
          Problem(where, "\"active\" must be true or false, not " + JsonQuote(value));
      } else if (key == "tag") {
        if (value.is_string())
          node.tag = value.get<std::string>();
        else
          Problem(where, "\"tag\" must be a string, not " + JsonQuote(value));
      } else if (key != "components" && key != "children") {
        Problem(where, "an object has no key \"" + key + "\"");
      }
    }
    // Reported, but the object is kept. A child named "a/b" would show the same path as a child
    // "b" of "a".
    if (node.name.find_first_of("/:") != std::string::npos)
      Problem(where, "the name '" + node.name + "' has a '/' or ':', so no path can reach it");
    if (auto it = json.find("components"); it != json.end()) ReadComponents(*it, where, node);
    if (auto it = json.find("children"); it != json.end()) {
      if (!it->is_array()) {
        Problem(where, "\"children\" must be a list of objects, not " + JsonQuote(*it));
      } else {
        for (size_t i = 0; i < it->size(); ++i) {
          const nlohmann::json& child = (*it)[i];
          if (!child.is_object()) {
            Problem(where, "child " + std::to_string(i) + " is not an object but " + JsonQuote(child) + "; left out");
            continue;
          }
          const auto name = child.find("name");
          const bool named = name != child.end() && name->is_string() && !name->get<std::string>().empty();
          // Settled before the child is read, because the child's path is built from it: "Icon"
          // under "Panel" is read as "Panel/Icon", under the root as plain "Icon".
          const std::string childName = named ? name->get<std::string>() : "GameObject";
          // A name that is present but unusable is reported when the child itself is read;
          // reporting it here too would list it twice.
          if (!named && name == child.end()) Problem(where, "child " + std::to_string(i) + " has no \"name\"");
          node.children.push_back(ReadNode(child, path.empty() ? childName : path + "/" + childName, childName));
        }
      }
    }
    return node;
  }

 private:
  void Problem(const std::string& where, const std::string& what) { problems_.push_back(where + ": " + what); }

  void ReadComponents(const nlohmann::json& list, const std::string& where, GameObjectTemplate::Node& node) {
    if (!list.is_array()) {
      Problem(where, "\"components\" must be a list, not " + JsonQuote(list));
      return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
      const nlohmann::json& json = list[i];
      // Counts places in the JSON list from 0, so the number still fits the text after earlier
      // entries were left out.
      const std::string which = "component " + std::to_string(i);
      if (!json.is_object()) {
        Problem(where, which + " is not an object but " + JsonQuote(json) + "; left out");
        continue;
      }
      GameObjectTemplate::ComponentData data;
      auto type = json.find("type");
      // Without a type the whole component is dropped, whereas a bad key or value further down is
      // reported and the component stays.
      if (type == json.end() || !type->is_string() || type->get<std::string>().empty()) {
        Problem(where, which + " has no \"type\"; left out");
        continue;
      }
      data.type = type->get<std::string>();
      for (const auto& [key, value] : json.items()) {
        if (key == "type") continue;
        // A null or absent "fields" leaves `data.fields` null and is not a problem.
        if (key == "fields") {
          if (value.is_object())
            data.fields = value;
          else if (!value.is_null())
            Problem(where, data.type + ": \"fields\" must be an object, not " + JsonQuote(value));
        } else if (key == "enabled") {
          if (value.is_boolean())
            data.enabled = value.get<bool>();
          else
            Problem(where, data.type + ": \"enabled\" must be true or false, not " + JsonQuote(value));
        } else {
          Problem(where, data.type + ": a component has no key \"" + key + "\"");
        }
      }
      node.components.push_back(std::move(data));
    }
  }

  std::vector<std::string>& problems_;
};

}  // namespace

GameObjectTemplate::GameObjectTemplate(std::string name, Node root) : Asset(std::move(name)), root_(std::move(root)) {}

std::shared_ptr<GameObjectTemplate> GameObjectTemplate::Parse(std::string name, std::string_view json,
                                                              std::vector<std::string>& problems) {
  nlohmann::json root;
  try {
    root = nlohmann::json::parse(json);
  } catch (const nlohmann::json::exception& error) {  // a syntax error, or a number out of range
    problems.push_back(std::string("not JSON: ") + error.what());
    return nullptr;
  }
  if (!root.is_object()) {
    problems.push_back("a template is a JSON object, not " + JsonQuote(root));
    return nullptr;
  }
  // The template's own name is the fallback for a root without a usable "name".
  Node tree = TreeReader(problems).ReadNode(root, "", name);
  return std::make_shared<GameObjectTemplate>(std::move(name), std::move(tree));
}

std::shared_ptr<GameObjectTemplate> GameObjectTemplate::FromJson(std::string name, std::string_view json) {
  std::vector<std::string> problems;
  // Passes a copy of `name`, since the log lines below still need it.
  auto made = Parse(name, json, problems);
  for (const std::string& problem : problems) Log::Error("Template '" + name + "': " + problem);
  return made;
}

void GameObjectTemplate::RegisterAssetType() {
  static std::once_flag once;
  std::call_once(once, [] {
    AssetTypeRegistry::Register<GameObjectTemplate>({"json"}, [](const AssetData& data) {
      // The view carries its length, so the bytes need no terminating zero.
      return FromJson(data.name, std::string_view(reinterpret_cast<const char*>(data.bytes.data()), data.bytes.size()));
    });
  });
}

std::shared_ptr<Asset> GameObjectTemplate::ResolveAsset(const TemplateAssetRef& ref, const AssetType& type,
                                                        std::string& error) const {
  // The type is part of the key, so one reference asked for as two types gets two entries.
  const std::string key = ref.Key() + '\n' + type.name;
  if (auto it = assets_.find(key); it != assets_.end()) return it->second;
  auto asset = TemplateAssets::Resolve(ref, type, error);
  // A failure is not kept, so the next call tries to resolve the reference again.
  if (asset) assets_.emplace(key, asset);
  return asset;
}

}  // namespace Platform
