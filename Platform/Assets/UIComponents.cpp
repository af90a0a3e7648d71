/*
 * Describes the UI component types as tables of named fields and enters them in the
 * ComponentRegistry under text names. The enum name tables come first because the EnumField
 * specialisations read them, and those must stand before the field tables that add enum fields. A
 * table function builds its table on the first call and returns the same object from then on.
 * Types with a common base take in the base's table through Base, so a field added to the Graphic
 * or Selectable table reaches the types built on it. RegisterUIComponents calls the table
 * functions and ties each result to its type.
 */
#include "Platform/Assets/UIComponents.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Assets/ComponentRegistry.h"
#include "Platform/Assets/PlatformComponents.h"
#include "Platform/Render/Color.h"
#include "Platform/Render/ColorFields.h"
#include "Platform/Render/Font.h"
#include "Platform/Render/Sprite.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Camera.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/CanvasScaler.h"
#include "Platform/UI/Dropdown.h"
#include "Platform/UI/EventTrigger.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/InputField.h"
#include "Platform/UI/RectMask2D.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/ReferenceFitter.h"
#include "Platform/UI/ScrollRect.h"
#include "Platform/UI/Selectable.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/Toggle.h"

namespace {

// Only names are listed, with no enumerator beside them, so position is what ties a name to a
// value: "Sliced" is second and stands for the second enumerator. Inserting or reordering
// enumerators in Image::Type means changing this list, and its count of 3, in step.
constexpr Platform::SequentialEnumNames<Platform::Image::Type, 3> kImageTypes{{"Simple", "Sliced", "Filled"}};
constexpr Platform::SequentialEnumNames<Platform::Image::FillMethod, 3> kFillMethods{{"Horizontal", "Vertical", "Radial360"}};
// Three rows of three, top to bottom and left to right within a row: "MiddleCenter" is in row 1,
// column 1, so its index is 1 * 3 + 1 = 4.
constexpr Platform::SequentialEnumNames<Platform::TextAnchor, 9> kTextAnchors{{"UpperLeft", "UpperCenter", "UpperRight",
                                                                 "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                                 "LowerLeft", "LowerCenter", "LowerRight"}};
constexpr Platform::SequentialEnumNames<Platform::HorizontalWrapMode, 2> kHorizontalWraps{{"Wrap", "Overflow"}};
// "Overflow" is a horizontal name too; the two do not clash, as each table is bound to its own
// enum type.
constexpr Platform::SequentialEnumNames<Platform::VerticalWrapMode, 2> kVerticalWraps{{"Truncate", "Overflow"}};
constexpr Platform::SequentialEnumNames<Platform::FontStyle, 4> kFontStyles{{"Normal", "Bold", "Italic", "BoldAndItalic"}};
constexpr Platform::SequentialEnumNames<Platform::Slider::Direction, 4> kSliderDirections{
    {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"}};
constexpr Platform::SequentialEnumNames<Platform::ScrollRect::MovementType, 3> kMovementTypes{{"Unrestricted", "Elastic", "Clamped"}};
constexpr Platform::SequentialEnumNames<Platform::CanvasScaler::ScreenMatchMode, 3> kMatchModes{
    {"MatchWidthOrHeight", "Expand", "Shrink"}};

}  // namespace

// Ties an enum to its name table by specialising Platform::EnumField. It is used at global scope,
// outside namespace Platform, so the names are written in full and the tables in the unnamed
// namespace above are in reach. A specialisation has to be declared before anything instantiates
// EnumField for that enum, so a new enum gets its line here and not below the field tables.
#define FRUITSTACK_ENUM_FIELD(Enum, TypeName, table)                                       \
  template <>                                                                              \
  struct Platform::EnumField<Enum> {                                                       \
    static constexpr const char* typeName = TypeName;                                      \
    static std::string Name(Enum value) { return table.Name(value); }                      \
    static std::optional<Enum> Parse(std::string_view text) { return table.Parse(text); } \
  };
// A nested enum carries its class in the type name, which keeps "Image.Type" apart from a Type in
// another class. The last argument has to be the table made for the same enum.
FRUITSTACK_ENUM_FIELD(Platform::Image::Type, "Image.Type", kImageTypes)
FRUITSTACK_ENUM_FIELD(Platform::Image::FillMethod, "Image.FillMethod", kFillMethods)
FRUITSTACK_ENUM_FIELD(Platform::TextAnchor, "TextAnchor", kTextAnchors)
FRUITSTACK_ENUM_FIELD(Platform::HorizontalWrapMode, "HorizontalWrapMode", kHorizontalWraps)
FRUITSTACK_ENUM_FIELD(Platform::VerticalWrapMode, "VerticalWrapMode", kVerticalWraps)
FRUITSTACK_ENUM_FIELD(Platform::FontStyle, "FontStyle", kFontStyles)
FRUITSTACK_ENUM_FIELD(Platform::Slider::Direction, "Slider.Direction", kSliderDirections)
FRUITSTACK_ENUM_FIELD(Platform::ScrollRect::MovementType, "ScrollRect.MovementType", kMovementTypes)
FRUITSTACK_ENUM_FIELD(Platform::CanvasScaler::ScreenMatchMode, "CanvasScaler.ScreenMatchMode", kMatchModes)
#undef FRUITSTACK_ENUM_FIELD

namespace Platform {
namespace {

// The two ways of adding a field both appear here: sortingOrder is one member pointer, read and
// written in place, while worldCamera is read through one function and written through
// SetWorldCamera, so setting it runs whatever the setter does. A member that needs more than an
// assignment has to be added with its setter, or that work is skipped.
const FieldTable& CanvasFields() {
  using C = Canvas;
  // A function-local static is built once, on the first call, even when several threads call at
  // the same time. The reference handed out stays good until static objects are destroyed at exit,
  // so it may be kept.
  static const RecordFields<C> table = RecordFields<C>()
                                           .Add("sortingOrder", &C::sortingOrder)
                                           .Add("worldCamera", &C::worldCamera, &C::SetWorldCamera);
  return table;
}

const FieldTable& CanvasScalerFields() {
  using S = CanvasScaler;
  // screenMatchMode is an enum, so its text form comes from kMatchModes through EnumField:
  // "Expand" names the second mode.
  static const RecordFields<S> table = RecordFields<S>()
                                           .Add("referenceResolution", &S::referenceResolution)
                                           .Add("screenMatchMode", &S::screenMatchMode)
                                           .Add("matchWidthOrHeight", &S::matchWidthOrHeight);
  return table;
}

const FieldTable& ReferenceFitterFields() {
  static const RecordFields<ReferenceFitter> table =
      RecordFields<ReferenceFitter>()
          .Add("referenceResolution", &ReferenceFitter::referenceResolution)
          .Add("bottomInset", &ReferenceFitter::bottomInset);
  return table;
}

const FieldTable& CameraFields() {
  using C = Camera;
  static const RecordFields<C> table =
      RecordFields<C>().Add("orthographicSize", &C::orthographicSize).Add("backgroundColor", &C::backgroundColor);
  return table;
}

const FieldTable& CanvasGroupFields() {
  using G = CanvasGroup;
  // interactable is written directly here, unlike the field of the same name in SelectableFields,
  // which goes through a setter.
  static const RecordFields<G> table = RecordFields<G>()
                                           .Add("alpha", &G::alpha)
                                           .Add("interactable", &G::interactable)
                                           .Add("blocksRaycasts", &G::blocksRaycasts);
  return table;
}

// Base table for Image and Text. RegisterUIComponents gives Graphic no entry of its own, so its
// fields are reached through those two.
const FieldTable& GraphicFields() {
  using G = Graphic;
  static const RecordFields<G> table = RecordFields<G>()
                                           .Add("color", &G::color, &G::SetColor)
                                           .Add("raycastTarget", &G::raycastTarget);
  return table;
}

const FieldTable& ImageFields() {
  using I = Image;
  // Base comes first, so color and raycastTarget stand ahead of the Image's own fields, and color
  // still goes through SetColor. Of the own fields sprite alone has a setter; the others are
  // stored as given, so nothing in this table clamps fillAmount, for example.
  static const RecordFields<I> table = RecordFields<I>()
                                           .Base<Graphic>(GraphicFields())
                                           .Add("sprite", &I::sprite, &I::SetSprite)
                                           .Add("type", &I::type)
                                           .Add("fillMethod", &I::fillMethod)
                                           .Add("fillAmount", &I::fillAmount)
                                           .Add("fillClockwise", &I::fillClockwise)
                                           .Add("fillOrigin", &I::fillOrigin)
                                           .Add("preserveAspect", &I::preserveAspect)
                                           .Add("fillCenter", &I::fillCenter)
                                           .Add("pixelsPerUnitMultiplier", &I::pixelsPerUnitMultiplier);
  return table;
}

const FieldTable& TextFields() {
  using T = Text;
  // Only text and font, of the Text's own fields, go through setters. Four of the others are enums
  // written as names: "MiddleCenter" for alignment is looked up in kTextAnchors.
  static const RecordFields<T> table = RecordFields<T>()
                                           .Base<Graphic>(GraphicFields())
                                           .Add("text", &T::text, &T::SetText)
                                           .Add("font", &T::font, &T::SetFont)
                                           .Add("fontSize", &T::fontSize)
          .Add("alignment", &T::alignment)
          .Add("horizontalOverflow", &T::horizontalOverflow)
          .Add("verticalOverflow", &T::verticalOverflow)
          .Add("supportRichText", &T::supportRichText)
          .Add("lineSpacing", &T::lineSpacing)
          .Add("fontStyle", &T::fontStyle);
  return table;
}

// Base table for Button, Toggle, Slider, InputField and Dropdown; a change here alters all five.
// Like Graphic, Selectable is not registered by itself.
const FieldTable& SelectableFields() {
  using S = Selectable;
  static const RecordFields<S> table = RecordFields<S>()
                                           .Add("interactable", &S::interactable, &S::SetInteractable)
                                           .Add("pressedScale", &S::pressedScale)
                                           .Add("targetGraphic", &S::targetGraphic, &S::SetTargetGraphic);
  return table;
}

const FieldTable& ButtonFields() {
  // Button adds no field of its own but still needs a table, because RecordFields is typed by the
  // component it reads and writes.
  static const RecordFields<Button> table = RecordFields<Button>().Base<Selectable>(SelectableFields());
  return table;
}

const FieldTable& ToggleFields() {
  using T = Toggle;
  // isOn is written through SetIsOnWithoutNotify, so that a value filled in from data is not
  // announced like a change made by the user. It stands after graphic, which is then already
  // assigned when the state is set.
  static const RecordFields<T> table = RecordFields<T>()
                                           .Base<Selectable>(SelectableFields())
                                           .Add("graphic", &T::graphic, &T::SetGraphic)
                                           .Add("isOn", &T::isOn, &T::SetIsOnWithoutNotify);
  return table;
}

// minValue and maxValue share one setter, SetRange, so each lambda passes the other end as it
// currently is. For a slider at 0..1 given minValue 0, maxValue 10 and value 7, the calls are
// SetRange(0, 1), SetRange(0, 10) and then the value 7, which now lies inside the range; with
// value listed first it would meet the old 0..1. wholeNumbers also stands before value, so the
// value is set with that choice in place.
const FieldTable& SliderFields() {
  using S = Slider;
  // The range before the value, so that the value is clamped to the range it is given with.
  static const RecordFields<S> table =
      RecordFields<S>()
          .Base<Selectable>(SelectableFields())
          .Add("fillRect", &S::fillRect, &S::SetFillRect)
          .Add("handleRect", &S::handleRect, &S::SetHandleRect)
          .Add("direction", &S::direction)
          .Add(
              "minValue", [](const S& slider) { return slider.minValue(); },
              [](S& slider, float value) { slider.SetRange(value, slider.maxValue()); })
          .Add(
              "maxValue", [](const S& slider) { return slider.maxValue(); },
              [](S& slider, float value) { slider.SetRange(slider.minValue(), value); })
          .Add("wholeNumbers", &S::wholeNumbers)
          .Add("value", &S::value, &S::SetValueWithoutNotify);
  return table;
}

const FieldTable& ScrollRectFields() {
  using R = ScrollRect;
  // Only content and viewport have setters; the seven fields after them are plain members, with
  // movementType given as a name from kMovementTypes.
  static const RecordFields<R> table = RecordFields<R>()
                                           .Add("content", &R::content, &R::SetContent)
                                           .Add("viewport", &R::viewport, &R::SetViewport)
                                           .Add("horizontal", &R::horizontal)
                                           .Add("vertical", &R::vertical)
                                           .Add("movementType", &R::movementType)
                                           .Add("elasticity", &R::elasticity)
                                           .Add("inertia", &R::inertia)
                                           .Add("decelerationRate", &R::decelerationRate)
                                           .Add("scrollSensitivity", &R::scrollSensitivity);
  return table;
}

const FieldTable& InputFieldFields() {
  using F = InputField;
  // text stands last on purpose-relevant grounds: the component that shows it, the placeholder and
  // characterLimit are in place by the time SetText runs.
  static const RecordFields<F> table = RecordFields<F>()
                                           .Base<Selectable>(SelectableFields())
                                           .Add("textComponent", &F::textComponent, &F::SetTextComponent)
                                           .Add("placeholder", &F::placeholder, &F::SetPlaceholder)
                                           .Add("characterLimit", &F::characterLimit)
                                           .Add("text", &F::text, &F::SetText);
  return table;
}

// value is an index into the options, so it stands after them: moved ahead, it would be set
// against the old list.
const FieldTable& DropdownFields() {
  using D = Dropdown;
  // The options as their texts.
  static const RecordFields<D> table =
      RecordFields<D>()
          .Base<Selectable>(SelectableFields())
          .Add("captionText", &D::captionText, &D::SetCaptionText)
          .Add(
              "options",
              [](const D& dropdown) {
                // Copies the option texts in list order. Anything else an OptionData holds is not
                // part of the field, so it does not survive being read and written back.
                std::vector<std::string> texts;
                for (const D::OptionData& option : dropdown.options()) texts.push_back(option.text);
                return texts;
              },
              [](D& dropdown, std::vector<std::string> texts) {
                // Clearing first makes the field replace the list. Without it, a dropdown holding
                // "A" and given "B" and "C" would end with three options instead of two; an empty
                // list leaves no options.
                dropdown.ClearOptions();
                dropdown.AddOptions(texts);
              })
          .Add("value", &D::value, &D::SetValueWithoutNotify);
  return table;
}

// For components that have nothing to set. Each T gets its own instantiation and so its own static
// table, typed for that component.
template <class T>
const FieldTable& NoFields() {
  static const RecordFields<T> table;
  return table;
}

}  // namespace

// Stands outside the unnamed namespace because other sources link to it. The Transform's fields
// come in through Base, and all five fields added here go through setters, so writing one never
// bypasses RectTransform's own handling.
const FieldTable& RectTransformFields() {
  using R = RectTransform;
  static const RecordFields<R> table = RecordFields<R>()
                                           .Base<Transform>(TransformFields())
                                           .Add("anchorMin", &R::anchorMin, &R::SetAnchorMin)
                                           .Add("anchorMax", &R::anchorMax, &R::SetAnchorMax)
                                           .Add("pivot", &R::pivot, &R::SetPivot)
                                           .Add("anchoredPosition", &R::anchoredPosition, &R::SetAnchoredPosition)
                                           .Add("sizeDelta", &R::sizeDelta, &R::SetSizeDelta);
  return table;
}

// Each type is paired with the table built for it, and the string is the name data uses to ask for
// it, so renaming one breaks whatever refers to it. Calling the table functions here also builds
// their tables, unless an earlier call already did.
void RegisterUIComponents() {
  ComponentRegistry::Register<RectTransform>("RectTransform", RectTransformFields());
  ComponentRegistry::Register<Canvas>("Canvas", CanvasFields());
  ComponentRegistry::Register<CanvasScaler>("CanvasScaler", CanvasScalerFields());
  ComponentRegistry::Register<Camera>("Camera", CameraFields());
  ComponentRegistry::Register<CanvasGroup>("CanvasGroup", CanvasGroupFields());
  ComponentRegistry::Register<ReferenceFitter>("ReferenceFitter", ReferenceFitterFields());
  // Registered with an empty table so that the component can still be named, even though it has no
  // fields to fill in.
  ComponentRegistry::Register<RectMask2D>("RectMask2D", NoFields<RectMask2D>());
  ComponentRegistry::Register<Image>("Image", ImageFields());
  ComponentRegistry::Register<Text>("Text", TextFields());
  ComponentRegistry::Register<Button>("Button", ButtonFields());
  ComponentRegistry::Register<Toggle>("Toggle", ToggleFields());
  ComponentRegistry::Register<Slider>("Slider", SliderFields());
  ComponentRegistry::Register<ScrollRect>("ScrollRect", ScrollRectFields());
  ComponentRegistry::Register<InputField>("InputField", InputFieldFields());
  ComponentRegistry::Register<Dropdown>("Dropdown", DropdownFields());
  ComponentRegistry::Register<EventTrigger>("EventTrigger", NoFields<EventTrigger>());
}

}  // namespace Platform
