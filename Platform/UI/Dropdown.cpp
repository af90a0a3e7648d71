/*
 * Holds a list of option texts and a chosen index, and copies the chosen text into the caption
 * when either changes. A click goes through SetValue, which leaves clamping and the caption to
 * SetValueWithoutNotify and adds the event. The index stays inside the list, or at 0 when the list
 * is empty, and RefreshShownValue relies on this when it indexes the options.
 */
#include "Platform/UI/Dropdown.h"

#include <algorithm>

namespace Platform {

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const std::string& text : texts) options_.push_back({text});
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  options_.clear();
  // Reset before the refresh, and without calling onValueChanged.
  value_ = 0;
  RefreshShownValue();
}

void Dropdown::SetValue(int value) {
  const int before = value_;
  SetValueWithoutNotify(value);
  // Compared after clamping: with three options and value 2, SetValue(7) ends at 2 again and stays
  // silent.
  if (value_ != before) onValueChanged.Invoke(value_);
}

void Dropdown::SetValueWithoutNotify(int value) {
  value_ = options_.empty() ? 0 : std::clamp(value, 0, static_cast<int>(options_.size()) - 1);
  RefreshShownValue();
}

void Dropdown::SetCaptionText(Text* text) {
  captionText_ = text;
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  Text* caption = captionText_.Get();
  if (!caption) return;
  caption->SetText(options_.empty() ? std::string() : options_[static_cast<size_t>(value_)].text);
}

void Dropdown::OnPointerClick(PointerEventData& /*eventData*/) {
  if (!isActiveAndEnabled() || !IsInteractable() || options_.empty()) return;
  // Wraps around: with three options, 2 goes to 3 % 3 = 0. With a single option the value stays 0
  // and no event follows.
  SetValue((value_ + 1) % static_cast<int>(options_.size()));
}

const FieldTable& Dropdown::Fields() {
  using D = Dropdown;
  // The options as their texts.
  static const RecordFields<D> table = RecordFields<D>()
                                           .Base<Selectable>(Selectable::Fields())
                                           .Add("captionText", &D::captionText, &D::SetCaptionText)
                                           .Add(
                                               "options",
                                               [](const D& dropdown) {
                                                 std::vector<std::string> texts;
                                                 for (const D::OptionData& option : dropdown.options())
                                                   texts.push_back(option.text);
                                                 return texts;
                                               },
                                               [](D& dropdown, std::vector<std::string> texts) {
                                                 // AddOptions appends, so the old list has to go
                                                 // first. This also puts the value back to 0, so a
                                                 // value set before the options is lost.
                                                 dropdown.ClearOptions();
                                                 dropdown.AddOptions(texts);
                                               })
                                           .Add("value", &D::value, &D::SetValueWithoutNotify);
  return table;
}

}  // namespace Platform
