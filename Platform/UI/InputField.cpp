/*
 * Holds the entered text and keeps the text component and placeholder in step with it. Changes go
 * through SetText, which cuts, stores, shows and then reports; focus is a separate flag whose end
 * triggers onEndEdit.
 */
#include "Platform/UI/InputField.h"

namespace Platform {
namespace {
// Cuts to `limit` characters without splitting a UTF-8 sequence.
std::string Limit(std::string text, int limit) {
  if (limit <= 0) return text;
  int characters = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // Bytes of the form 10xxxxxx continue a character, so only leading bytes are counted. With
    // limit 2, "aéb" is cut at byte 3, after the two-byte é.
    if ((static_cast<unsigned char>(text[i]) & 0xc0) == 0x80) continue;
    if (characters++ == limit) {
      text.resize(i);
      break;
    }
  }
  return text;
}
}  // namespace

void InputField::SetText(std::string text) {
  text = Limit(std::move(text), characterLimit);
  // Compared after the cut, so text that differs only beyond the limit raises no event.
  if (text == text_) return;
  text_ = std::move(text);
  ShowText();
  onValueChanged.Invoke(text_);
}

void InputField::SetTextComponent(Text* text) {
  textComponent_ = text;
  ShowText();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
  placeholder_ = placeholder;
  ShowText();
}

void InputField::ShowText() {
  if (Text* t = textComponent_.Get()) t->SetText(text_);
  if (Graphic* p = placeholder_.Get()) p->SetEnabled(text_.empty());
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the callbacks run, so a listener that calls this again does not report twice.
  focused_ = false;
  onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData& /*eventData*/) {
  if (isActiveAndEnabled() && IsInteractable()) focused_ = true;
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  // A focused field that gets disabled still reports its text.
  DeactivateInputField();
}

const FieldTable& InputField::Fields() {
  using F = InputField;
  static const RecordFields<F> table = RecordFields<F>()
                                           .Base<Selectable>(Selectable::Fields())
                                           .Add("textComponent", &F::textComponent, &F::SetTextComponent)
                                           .Add("placeholder", &F::placeholder, &F::SetPlaceholder)
                                           .Add("characterLimit", &F::characterLimit)
                                           .Add("text", &F::text, &F::SetText);
  return table;
}

}  // namespace Platform
