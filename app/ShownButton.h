#pragma once
#include <string>

namespace Platform {
class Button;
}

// What a finger on a button reaches, for the runner's click and the bot.
class ShownButton {
 public:
  // The active, interactable button of that name in the topmost shown panel holding one (the
  // last in drawing order, layer Bottom to System), or null.
  static Platform::Button* Find(const std::string& name);
};
