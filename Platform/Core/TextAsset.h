#pragma once
#include <string>
#include <string_view>

#include "Platform/Core/Asset.h"

namespace Platform {

// A text file of a bundle (JSON, plain text, XML, CSV), kept as its bytes.
class TextAsset : public Asset {
 public:
  TextAsset(std::string name, std::string text) : Asset(std::move(name)), text_(std::move(text)) {}

  const std::string& text() const { return text_; }
  std::string_view bytes() const { return text_; }

 private:
  std::string text_;
};

}  // namespace Platform
