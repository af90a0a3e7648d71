/*
 * Ties the platform's component classes to the names that templates use for them and for their
 * fields. The table functions each build a function-local static on their first call and return a
 * reference to it, so a table doesn't depend on the order in which source files are initialised
 * and is built only once. The specialisations at the top give the field system the physics value
 * types and enumerations that the component tables below use. RegisterPlatformComponents hands the
 * tables to ComponentRegistry, from where TemplateFields takes them to check and set fields in the
 * table's order, not the JSON's.
 */
#include "Platform/Assets/PlatformComponents.h"

#include <optional>
#include <string>
#include <string_view>

#include "Platform/Assets/ComponentRegistry.h"
#include "Platform/Assets/UIComponents.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Particles/ParticleComponents.h"
#include "Platform/Physics/BoxCollider2D.h"
#include "Platform/Physics/CircleCollider2D.h"
#include "Platform/Physics/Collider2D.h"
#include "Platform/Physics/HingeJoint2D.h"
#include "Platform/Physics/Rigidbody2D.h"
#include "Platform/Spine/SpineComponents.h"

// The physics value types and enumerations as fields: records of their members, enumerations by
// their enumerator names.
template <>
struct Platform::FieldTypeOf<Platform::PhysicsMaterial2D> {
  // The members are bound without setters because the value is a plain record: it is the field
  // that holds it, such as a collider's "material", that goes through a setter, as a whole.
  static const FieldType& Type() {
    using M = PhysicsMaterial2D;
    static const RecordFields<M> table = RecordFields<M>().Add("friction", &M::friction).Add("bounciness", &M::bounciness);
    return table;
  }
};

template <>
struct Platform::FieldTypeOf<Platform::JointAngleLimits2D> {
  // The joint receives both ends in a single SetLimits call, not one after the other.
  static const FieldType& Type() {
    using L = JointAngleLimits2D;
    static const RecordFields<L> table = RecordFields<L>().Add("min", &L::min).Add("max", &L::max);
    return table;
  }
};

template <>
struct Platform::FieldTypeOf<Platform::JointMotor2D> {
  static const FieldType& Type() {
    using M = JointMotor2D;
    static const RecordFields<M> table =
        RecordFields<M>().Add("motorSpeed", &M::motorSpeed).Add("maxMotorTorque", &M::maxMotorTorque);
    return table;
  }
};

namespace {

// No enumerator values are given, so a name's place in the list is what ties it to its value. The
// list has to follow the order of the enumerators, and the 3 has to grow with it when one is
// added.
constexpr Platform::SequentialEnumNames<Platform::RigidbodyType2D, 3> kBodyTypes{{"Dynamic", "Kinematic", "Static"}};
constexpr Platform::SequentialEnumNames<Platform::CollisionDetectionMode2D, 2> kDetectionModes{{"Discrete", "Continuous"}};

}  // namespace

// The EnumField specialisations stand above Rigidbody2DFields because C++ wants an explicit
// specialisation declared before the first use that would instantiate the general template.
template <>
struct Platform::EnumField<Platform::RigidbodyType2D> {
  static constexpr const char* typeName = "RigidbodyType2D";
  static std::string Name(RigidbodyType2D value) { return kBodyTypes.Name(value); }
  static std::optional<RigidbodyType2D> Parse(std::string_view text) { return kBodyTypes.Parse(text); }
};

template <>
struct Platform::EnumField<Platform::CollisionDetectionMode2D> {
  static constexpr const char* typeName = "CollisionDetectionMode2D";
  static std::string Name(CollisionDetectionMode2D value) { return kDetectionModes.Name(value); }
  static std::optional<CollisionDetectionMode2D> Parse(std::string_view text) { return kDetectionModes.Parse(text); }
};

namespace Platform {
namespace {

// Fields are given as a getter and a setter, so values are read and written through the
// component's own interface and not behind its back.
const FieldTable& AudioSourceFields() {
  using A = AudioSource;
  static const RecordFields<A> table = RecordFields<A>()
                                           .Add("clip", &A::clip, &A::SetClip)
                                           .Add("loop", &A::loop, &A::SetLoop)
                                           .Add("volume", &A::volume, &A::SetVolume)
                                           .Add("mute", &A::mute, &A::SetMute);
  return table;
}

// bodyType and collisionDetectionMode get their text from the EnumField specialisations above, so
// a template writes a name such as "Kinematic" for them.
const FieldTable& Rigidbody2DFields() {
  using R = Rigidbody2D;
  static const RecordFields<R> table = RecordFields<R>()
                                           .Add("bodyType", &R::bodyType, &R::SetBodyType)
                                           .Add("mass", &R::mass, &R::SetMass)
                                           .Add("gravityScale", &R::gravityScale, &R::SetGravityScale)
                                           .Add("linearDamping", &R::linearDamping, &R::SetLinearDamping)
                                           .Add("angularDamping", &R::angularDamping, &R::SetAngularDamping)
                                           .Add("freezeRotation", &R::freezeRotation, &R::SetFreezeRotation)
                                           .Add("collisionDetectionMode", &R::collisionDetectionMode,
                                                &R::SetCollisionDetectionMode)
                                           .Add("simulated", &R::simulated, &R::SetSimulated)
                                           .Add("sleepingAllowed", &R::sleepingAllowed, &R::SetSleepingAllowed);
  return table;
}

// The fields that the collider shapes share. Collider2D isn't registered below under a name of its
// own; this table serves as the base of the circle's and the box's, so a field added here reaches
// both.
const FieldTable& Collider2DFields() {
  using C = Collider2D;
  static const RecordFields<C> table = RecordFields<C>()
                                           .Add("offset", &C::offset, &C::SetOffset)
                                           .Add("isTrigger", &C::isTrigger, &C::SetIsTrigger)
                                           .Add("material", &C::material, &C::SetMaterial)
                                           .Add("collisionGroup", &C::collisionGroup, &C::SetCollisionGroup);
  return table;
}

const FieldTable& CircleCollider2DFields() {
  using C = CircleCollider2D;
  // Base brings in the shared collider fields, so a circle takes "offset" or "isTrigger" as well
  // as its own "radius".
  static const RecordFields<C> table =
      RecordFields<C>().Base<Collider2D>(Collider2DFields()).Add("radius", &C::radius, &C::SetRadius);
  return table;
}

const FieldTable& BoxCollider2DFields() {
  using B = BoxCollider2D;
  static const RecordFields<B> table =
      RecordFields<B>().Base<Collider2D>(Collider2DFields()).Add("size", &B::size, &B::SetSize);
  return table;
}

// limits and motor are the records described at the top. Their switches, useLimits and useMotor,
// are separate fields, so a template can carry the values of a limit or motor that is turned off.
const FieldTable& HingeJoint2DFields() {
  using H = HingeJoint2D;
  static const RecordFields<H> table =
      RecordFields<H>()
          .Add("connectedBody", &H::connectedBody, &H::SetConnectedBody)
          .Add("anchor", &H::anchor, &H::SetAnchor)
          .Add("connectedAnchor", &H::connectedAnchor, &H::SetConnectedAnchor)
          .Add("autoConfigureConnectedAnchor", &H::autoConfigureConnectedAnchor, &H::SetAutoConfigureConnectedAnchor)
          .Add("useLimits", &H::useLimits, &H::SetUseLimits)
          .Add("limits", &H::limits, &H::SetLimits)
          .Add("useMotor", &H::useMotor, &H::SetUseMotor)
          .Add("motor", &H::motor, &H::SetMotor)
          .Add("enableCollision", &H::enableCollision, &H::SetEnableCollision);
  return table;
}

}  // namespace

// Outside the unnamed namespace, unlike the other tables, because the tables of other transform
// types start from it.
const FieldTable& TransformFields() {
  using T = Transform;
  static const RecordFields<T> table = RecordFields<T>()
                                           .Add("localPosition", &T::localPosition, &T::SetLocalPosition)
                                           .Add("localRotation", &T::localRotation, &T::SetLocalRotation)
                                           .Add("localScale", &T::localScale, &T::SetLocalScale);
  return table;
}

// The string in each call is the name a template's component type is looked up by, so changing one
// breaks the templates that use the old name. A new component type needs both a field table and a
// call here, or in one of the three functions called at the end.
void RegisterPlatformComponents() {
  ComponentRegistry::Register<Transform>("Transform", TransformFields());
  ComponentRegistry::Register<AudioSource>("AudioSource", AudioSourceFields());
  ComponentRegistry::Register<Rigidbody2D>("Rigidbody2D", Rigidbody2DFields());
  ComponentRegistry::Register<CircleCollider2D>("CircleCollider2D", CircleCollider2DFields());
  ComponentRegistry::Register<BoxCollider2D>("BoxCollider2D", BoxCollider2DFields());
  ComponentRegistry::Register<HingeJoint2D>("HingeJoint2D", HingeJoint2DFields());
  RegisterUIComponents();
  RegisterParticleComponents();
  RegisterSpineComponents();
}

}  // namespace Platform
