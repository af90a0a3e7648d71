/*
 * Gives tests components whose fields are described by static tables, each built on the first call
 * of its Fields function. Probe's table takes in that of its base class, and its Awake notes which
 * values, children and references were already in place at that moment in a record that tests can
 * hold on to. RegisterTestComponents adds Probe, Marker and Mixed to the registry after the
 * platform's own components.
 */
#pragma once
// Component types for the template tests: one with a field of every kind, one without fields,
// and one that is never registered.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Core/Asset.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Core/FieldTable.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Host/PlatformComponents.h"

namespace template_test {

enum class E_Mood { Calm = 0, Angry = 1 };

}  // namespace template_test

// A specialization has to stand in a namespace that encloses Platform, which is why template_test
// is closed above and opened again below. It also has to come before Probe::Fields, the first code
// here to use E_Mood as a field.
template <>
struct Platform::EnumField<template_test::E_Mood> {
  static constexpr const char* typeName = "E_Mood";
  // Any value but Angry reads "Calm", even one outside the enum such as 2.
  static std::string Name(template_test::E_Mood mood) {
    return mood == template_test::E_Mood::Angry ? "Angry" : "Calm";
  }
  // Takes the exact name or its number as text, so Parse(Name(mood)) gives back either enumerator.
  // "calm", "2" and an empty text give nullopt.
  static std::optional<template_test::E_Mood> Parse(std::string_view text) {
    if (text == "Calm" || text == "0") return template_test::E_Mood::Calm;
    if (text == "Angry" || text == "1") return template_test::E_Mood::Angry;
    return std::nullopt;
  }
};

namespace template_test {

// Stands in for a sprite: the validator knows atlas sprites by the field type's name.
class Sprite : public Platform::Asset {
 public:
  using Asset::Asset;
};

struct Tint {
  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;
  static const Platform::FieldTable& Fields() {
    static const Platform::RecordFields<Tint> table =
        Platform::RecordFields<Tint>().Add("r", &Tint::r).Add("g", &Tint::g).Add("b", &Tint::b).Add("a", &Tint::a);
    return table;
  }
};

// Shared with the test after the object is gone.
struct AwakeSeen {
  int calls = 0;
  // No child count can be -1, so a test can tell an Awake that never ran from one that ran and
  // found 0 children.
  int childCount = -1;
  int count = -1;
  bool buddySet = false;
  bool buddyAwake = false;
};

// A base class with fields of its own, for RecordFields::Base.
class ProbeBase : public Platform::Component {
 public:
  std::string label;
  static const Platform::FieldTable& Fields() {
    static const Platform::RecordFields<ProbeBase> table =
        Platform::RecordFields<ProbeBase>().Add("label", &ProbeBase::label);
    return table;
  }
};

class Probe : public ProbeBase {
 public:
  bool flag = false;
  int count = 0;
  float ratio = 0;
  E_Mood mood = E_Mood::Calm;
  Platform::Vector2 size;
  Platform::Vector3 offset;
  Tint tint;
  std::vector<int> steps;
  Platform::WeakRef<Platform::GameObject> target;
  // Probe is still incomplete here, so WeakRef<T> must not need a complete T just to be a member.
  Platform::WeakRef<Probe> buddy;
  // Any component with a ProbeBase in it.
  Platform::WeakRef<ProbeBase> base;
  Platform::WeakRef<Platform::Transform> anchor;
  std::vector<Platform::WeakRef<Platform::GameObject>> marks;
  std::shared_ptr<Sprite> sprite;

  // Through a getter and setter; counts the sets.
  float speed() const { return speed_; }
  // The table reaches speed_ through this setter, so a value set by way of the table raises
  // speedSets. Setting the same value again counts too.
  void SetSpeed(float speed) {
    speed_ = speed;
    ++speedSets;
  }
  int speedSets = 0;

  // Each new Probe makes its own record. This pointer, awake and speedSets are not in Fields, so
  // the table does not carry them.
  std::shared_ptr<AwakeSeen> seen = std::make_shared<AwakeSeen>();
  bool awake = false;
  void Awake() override {
    // Set before buddy is looked at: of two Probes that point at each other, the first to wake
    // records buddyAwake as false and the second as true.
    awake = true;
    ++seen->calls;
    seen->childCount = transform()->childCount();
    seen->count = count;
    seen->buddySet = buddy.Get() != nullptr;
    // The reference is tested first, so an empty buddy gives false and is not followed.
    seen->buddyAwake = buddy && buddy->awake;
  }
  bool WantsFrameCalls() const override { return false; }

  static const Platform::FieldTable& Fields() {
    using P = Probe;
    // Calling ProbeBase::Fields() in the initialiser completes the base table first. As statics
    // are destroyed in reverse order, it also outlives this one. The field names are plain
    // strings, so renaming a member does not rename its field.
    static const Platform::RecordFields<P> table = Platform::RecordFields<P>()
                                                       .Base<ProbeBase>(ProbeBase::Fields())
                                                       .Add("flag", &P::flag)
                                                       .Add("count", &P::count)
                                                       .Add("ratio", &P::ratio)
                                                       .Add("mood", &P::mood)
                                                       .Add("size", &P::size)
                                                       .Add("offset", &P::offset)
                                                       .Add("tint", &P::tint)
                                                       .Add("steps", &P::steps)
                                                       .Add("target", &P::target)
                                                       .Add("buddy", &P::buddy)
                                                       .Add("base", &P::base)
                                                       .Add("anchor", &P::anchor)
                                                       .Add("marks", &P::marks)
                                                       .Add("sprite", &P::sprite)
                                                       .Add("speed", &P::speed, &P::SetSpeed);
    return table;
  }

 private:
  float speed_ = 0;
};

// A component without fields.
class Marker : public Platform::Component {
 public:
  bool WantsFrameCalls() const override { return false; }
  static const Platform::FieldTable& Fields() {
    static const Platform::RecordFields<Marker> table;
    return table;
  }
};

// An interface ahead of Component, so that the component part is not at the object's start.
struct Listener {
  virtual ~Listener() = default;
  virtual void Hear() { ++heard; }
  int heard = 0;
};

// A Mixed* and the Component* to the same object hold different addresses. Code that goes from one
// to the other through a void* without a proper cast would read level and other at the wrong
// offset.
class Mixed : public Listener, public Platform::Component {
 public:
  int level = 0;
  Platform::WeakRef<Mixed> other;
  bool WantsFrameCalls() const override { return false; }
  static const Platform::FieldTable& Fields() {
    static const Platform::RecordFields<Mixed> table =
        Platform::RecordFields<Mixed>().Add("level", &Mixed::level).Add("other", &Mixed::other);
    return table;
  }
};

// Never registered.
class Stray : public Platform::Component {
 public:
  bool WantsFrameCalls() const override { return false; }
};

inline void RegisterTestComponents() {
  Platform::RegisterPlatformComponents();
  Platform::ComponentRegistry::Register<Probe>();
  Platform::ComponentRegistry::Register<Marker>();
  Platform::ComponentRegistry::Register<Mixed>();
}

}  // namespace template_test
