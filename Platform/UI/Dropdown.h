#pragma once
#include <string>
#include <vector>

#include "Platform/Core/FieldTable.h"
#include "Platform/UI/Selectable.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIEvent.h"

namespace Platform {

// A minimal choice among options: it shows the chosen option's text in its caption; a click
// moves to the next option (there is no pop-up list).
class Dropdown : public Selectable, public IPointerClickHandler {
 public:
  struct OptionData {
    std::string text;
  };

  const std::vector<OptionData>& options() const { return options_; }
  void AddOptions(const std::vector<std::string>& texts);
  void ClearOptions();

  int value() const { return value_; }
  // Clamped to the options; calls onValueChanged when it changes.
  void SetValue(int value);
  void SetValueWithoutNotify(int value);
  UIEvent<int> onValueChanged;

  Text* captionText() const { return captionText_.Get(); }
  void SetCaptionText(Text* text);
  void RefreshShownValue();

  void OnPointerClick(PointerEventData& eventData) override;

  // The fields templates set.
  static const FieldTable& Fields();

 private:
  std::vector<OptionData> options_;
  int value_ = 0;
  WeakRef<Text> captionText_;
};

}  // namespace Platform
