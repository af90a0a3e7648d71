#pragma once
#include <string>

#include "Platform/Core/FieldTable.h"
#include "Platform/UI/Selectable.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIEvent.h"

namespace Platform {

// A minimal text entry: it holds a text shown in its text component (or its placeholder while
// empty); a click focuses it and ending the edit reports the text. Typing is not wired up.
class InputField : public Selectable, public IPointerClickHandler {
 public:
  const std::string& text() const { return text_; }
  // Cut to characterLimit (when above 0); calls onValueChanged when it changes.
  void SetText(std::string text);
  int characterLimit = 0;

  UIEvent<const std::string&> onValueChanged;
  UIEvent<const std::string&> onEndEdit;

  Text* textComponent() const { return textComponent_.Get(); }
  void SetTextComponent(Text* text);
  Graphic* placeholder() const { return placeholder_.Get(); }
  void SetPlaceholder(Graphic* placeholder);

  bool isFocused() const { return focused_; }
  void ActivateInputField() { focused_ = IsInteractable(); }
  // Ends the edit: onEndEdit with the text.
  void DeactivateInputField();

  void OnPointerClick(PointerEventData& eventData) override;
  void OnDisable() override;

  // The fields templates set.
  static const FieldTable& Fields();

 private:
  void ShowText();

  std::string text_;
  bool focused_ = false;
  WeakRef<Text> textComponent_;
  WeakRef<Graphic> placeholder_;
};

}  // namespace Platform
