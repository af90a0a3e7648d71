#pragma once
#include <string>
#include <vector>

namespace Platform {

// Makes the templates compiled into the program loadable as built-in resources under their
// paths ("UI/UICamera", "UI/Canvas", "UI/EventSystem", "Sound/SoundObj"), and templates in
// bundles loadable by type (GameObjectTemplate::RegisterAssetType). Call at start-up; the text
// of each is read on its first load, and a later call leaves paths already registered alone.
void RegisterBuiltinTemplates();

// The paths of the built-in templates, sorted.
std::vector<std::string> BuiltinTemplatePaths();

}  // namespace Platform
