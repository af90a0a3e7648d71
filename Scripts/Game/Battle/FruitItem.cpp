/*
 * Takes a fruit from the pool through the board and back. Init gives it id, mass, size and picture
 * while it is locked and its collider is off; OnPut switches the collider on and unlocks it. When
 * two equal unlocked fruits touch, CheckContact locks both and Merge asks the pool for the next
 * size, then recycles the pair. The new fruit goes through Init and OnPut inside Deliver, but
 * stays locked until it has grown. Picture and template arrive through callbacks, which therefore
 * hold weak references.
 */
#include "Scripts/Game/Battle/FruitItem.h"

#include <optional>

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/SaturatingAdd.h"
#include "Platform/Physics/CircleCollider2D.h"
#include "Platform/Physics/Collision2D.h"
#include "Platform/Physics/PhysicsMaterial2D.h"
#include "Platform/Physics/Rigidbody2D.h"
#include "Platform/Render/SpriteAtlas.h"
#include "Platform/Tween/Tween.h"
#include "Platform/UI/Image.h"
#include "Scripts/Framework/EventCenter/EventCenter.h"
#include "Scripts/Framework/Music/MusicMgr.h"
#include "Scripts/Framework/Pool/PoolMgr.h"
#include "Scripts/Framework/Res/ABResMgr.h"
#include "Scripts/Framework/UI/UIMgr.h"
#include "Scripts/Game/Battle/BattleMgr.h"
#include "Scripts/Game/Data/ConstValue.h"
#include "Scripts/Game/Data/GameDataMgr.h"
#include "Scripts/Game/Effects/ParticleMgr.h"
#include "Scripts/Game/UI/WatermelonPanel.h"

using Platform::Vector2;
using Platform::Vector3;

namespace {

// The fruit's full size: its base scale times the screen's fruit factor; absent for an id
// without a size.
std::optional<float> FullScale(E_FruitId id) {
  auto it = ConstValue::FruitScaleParam.find(id);
  if (it == ConstValue::FruitScaleParam.end()) return std::nullopt;
  return it->second * GameDataMgr::Instance()->fruitscale;
}

}  // namespace

void FruitItem::Awake() {
  fruitImg = gameObject()->GetComponent<Platform::Image>();
  circleCollider = gameObject()->GetComponent<Platform::CircleCollider2D>();
  rig2D = gameObject()->GetComponent<Platform::Rigidbody2D>();
  if (!rig2D) Platform::Log::Error("没有添加2D刚体");
  if (!circleCollider) Platform::Log::Error("没有添加2D碰撞器");
  // A missing body or collider is only logged above; the steps that need it are skipped, here and
  // in the later methods.
  if (Platform::Rigidbody2D* body = rig2D.Get()) {
    body->SetLinearDamping(kLinearDamping);
    body->SetAngularDamping(kAngularDamping);
  }
  if (Platform::CircleCollider2D* collider = circleCollider.Get()) {
    collider->SetContactOwner(this);
    Platform::PhysicsMaterial2D material;
    material.friction = kFriction;
    material.bounciness = kBounciness;
    collider->SetMaterial(material);
  }
  // An id set before Awake gets its picture here; the default None loads nothing.
  RefreshPicture(CurFruitId);
}

FruitItem* FruitItem::FruitOf(const Platform::Collider2D& collider) {
  // Every touching pair is checked on every physics step: a fruit's collider names its fruit.
  FruitItem* named = Platform::ComponentAs<FruitItem>(collider.contactOwner());
  // The named owner counts only if it sits on the collider's own object; otherwise the component
  // search decides, and may find nothing.
  if (named && named->gameObject() == collider.gameObject()) return named;
  return collider.gameObject()->GetComponent<FruitItem>();
}

void FruitItem::SetColliderEnabled(bool enabled) {
  if (Platform::CircleCollider2D* collider = circleCollider.Get()) collider->SetEnabled(enabled);
}

void FruitItem::Init(E_FruitId fruitId) {
  CurFruitId = fruitId;
  // Mass grows in equal steps with the id: id 3 weighs 3 * 0.3 = 0.9.
  if (Platform::Rigidbody2D* body = rig2D.Get())
    body->SetMass(static_cast<float>(static_cast<int>(fruitId)) * kMassPerSize);
  isLock = true;
  SetColliderEnabled(false);
  // An id without a size leaves the scale as it was.
  if (const auto scale = FullScale(fruitId)) transform()->SetLocalScale(Vector3(1, 1, 1) * *scale);
  RefreshPicture(fruitId);
}

// Call it after Init: it reads the id set there and replaces the full size with a growth from
// zero.
void FruitItem::DoScale() {
  auto it = ConstValue::FruitScaleParam.find(CurFruitId);
  if (it == ConstValue::FruitScaleParam.end()) return;
  Platform::Log::Info("value:" + Platform::Log::Number(it->second));
  transform()->SetLocalScale(Vector3(0, 0, 0));
  Platform::Tween::Scale(transform(), Vector3(1, 1, 1) * (it->second * GameDataMgr::Instance()->fruitscale),
                         kPopInSeconds);
}

void FruitItem::OnPut() {
  // No sweep against moving bodies: the physics world's sub-steps catch even a released fruit
  // under the strong pull, and a swept fruit knocks the challenge plank off its pivot.
  if (Platform::Rigidbody2D* body = rig2D.Get())
    body->SetGravityScale(kReleaseGravityFactor * ConstValue::DefaultGravityScale);
  // Only now can the fruit touch others and merge; Init left it without a collider and locked.
  SetColliderEnabled(true);
  isLock = false;
  // A second release starts the two seconds anew; the earlier routine would otherwise end the
  // strong pull too soon.
  if (gravityRoutine) StopCoroutine(gravityRoutine);
  gravityRoutine = StartCoroutine(ResetGravity());
}

Platform::Routine FruitItem::ResetGravity() {
  co_await Platform::WaitForSeconds(kReleaseGravitySeconds);
  // The routine is about to end, so its handle is dropped and OnPut or Recycle has nothing left to
  // stop.
  gravityRoutine = {};
  if (Platform::Rigidbody2D* body = rig2D.Get()) body->SetGravityScale(ConstValue::DefaultGravityScale);
}

// The fruit resumes under the resting gravity, without the strong pull of a release. isLock is not
// touched: a fruit fresh from Init stays locked until its owner clears it.
void FruitItem::InitRigidbody2D(const FruitForceState& state) {
  Platform::Transform* t = transform();
  t->SetPosition(Vector3(state.fruitPositionX, state.fruitPositionY, 0));
  // The world position comes first, then local z is set to 0, which puts the fruit in its parent's
  // plane at any parent depth.
  const Vector3 local = t->localPosition();
  t->SetLocalPosition(Vector3(local.x, local.y, 0));
  t->SetRotation(state.fruitRotarion);
  if (Platform::Rigidbody2D* body = rig2D.Get()) {
    body->SetPosition(Vector2(state.fruitPositionX, state.fruitPositionY));
    body->SetRotation(state.fruitRotarion);
    body->SetVelocity(Vector2(state.velocityX, state.velocityY));
    body->SetAngularVelocity(state.angularVelocity);
    body->SetGravityScale(ConstValue::DefaultGravityScale);
  }
  SetColliderEnabled(true);
}

void FruitItem::Recycle() {
  // A growth or pop-in tween left running would go on scaling the fruit in the pool or in its next
  // use.
  Platform::Tween::Kill(transform());
  // Left running, the routine would give the resting gravity back to a pooled fruit, undoing the 0
  // set below.
  if (gravityRoutine) StopCoroutine(gravityRoutine);
  gravityRoutine = {};
  if (Platform::Rigidbody2D* body = rig2D.Get()) {
    body->SetGravityScale(0);
    // A fruit taken from the pool again starts at rest.
    body->SetVelocity(Vector2(0, 0));
    body->SetAngularVelocity(0);
  }
  SetColliderEnabled(false);
  // The picture stays hidden until RefreshPicture has set a sprite for the next id.
  if (Platform::Image* image = fruitImg.Get()) image->SetEnabled(false);
  PoolMgr::Instance()->PushObj(gameObject());
}

// The body's own value is preferred to the transform's here and in rotation; without a body, the
// two velocities read as zero.
Vector2 FruitItem::position() const {
  const Platform::Rigidbody2D* body = rig2D.Get();
  return body ? body->position() : transform()->position().xy();
}

float FruitItem::rotation() const {
  const Platform::Rigidbody2D* body = rig2D.Get();
  return body ? body->rotation() : transform()->rotation();
}

Vector2 FruitItem::velocity() const {
  const Platform::Rigidbody2D* body = rig2D.Get();
  return body ? body->velocity() : Vector2();
}

float FruitItem::angularVelocity() const {
  const Platform::Rigidbody2D* body = rig2D.Get();
  return body ? body->angularVelocity() : 0.0f;
}

void FruitItem::RefreshPicture(E_FruitId id) {
  if (id == E_FruitId::None) return;
  Platform::WeakRef<FruitItem> self = this;
  ABResMgr::Instance()->LoadResAsync<Platform::SpriteAtlas>(
      "spriteatlas", "FruitAtlas", [self, id](std::shared_ptr<Platform::SpriteAtlas> atlas) {
        FruitItem* fruit = self.Get();
        Platform::Image* image = fruit ? fruit->fruitImg.Get() : nullptr;
        if (!atlas || !image) return;
        // The id is the one asked for, but the theme is read when the atlas arrives. The image is
        // switched on only after its sprite is set, so an old picture does not show first.
        image->SetSprite(atlas->GetSprite(BattleMgr::Instance()->GetFruitImgName(id)));
        image->SetEnabled(true);
      });
}

// Runs on first touch and again on each step the touch lasts, so a pair refused because of a lock
// gets another chance. Fruit_11 is turned away here, so the id + 1 in Merge goes no further than
// that.
void FruitItem::CheckContact(const Platform::Collision2D& collision) {
  // A locked fruit merges with nothing: the cheapest test goes first.
  if (isLock || CurFruitId == E_FruitId::Fruit_11) return;
  Platform::GameObject* other = collision.gameObject();
  if (!other || !other->CompareTag(kTag)) return;
  FruitItem* partner = FruitOf(*collision.collider);
  if (!partner || partner == this) return;
  if (CurFruitId != partner->CurFruitId || partner->isLock) return;
  // The first of the pair to get here locks both, so the second stops and no fruit merges twice.
  isLock = true;
  partner->isLock = true;
  Merge(this, partner);
}

void FruitItem::Merge(FruitItem* first, FruitItem* second) {
  MusicMgr::Instance()->PlayFruitMusic();
  // The lower Order stays: with orders 7 and 4, the new fruit appears where 4 lay and takes order
  // 4. On equal orders the first one stays.
  FruitItem* keeper = second->Order < first->Order ? second : first;
  FruitItem* partner = keeper == first ? second : first;
  const E_FruitId newId = static_cast<E_FruitId>(static_cast<int>(keeper->CurFruitId) + 1);
  const Vector3 place = keeper->transform()->position();
  ParticleMgr::Instance()->PlayFruitParticle(newId, place);

  // Two of these make the last size, which gets a vibration, a panel and a count of its own; the
  // saturating add holds the count at its limit instead of overflowing.
  if (keeper->CurFruitId == E_FruitId::Fruit_10) {
    BattleMgr::Instance()->StartVibrate(500);
    UIMgr::Instance()->ShowPanel<WatermelonPanel>(E_UILayer::Top);
    int& melons = GameDataMgr::Instance()->generalData.watermelonnum;
    melons = Platform::SaturatingAdd(melons, 1);
  }

  // Requested before the pair goes back, so that a pool answering at once cannot hand out one of
  // the two fruits being merged.
  RequestNewFruit(first, newId, keeper->transform()->parent(), place, keeper->Order);

  EventCenter& events = *EventCenter::Instance();
  // Each fruit is announced before it is recycled, so listeners still see it with its picture,
  // motion and collider.
  events.EventTrigger(E_EventType::E_RecycleFruit, partner);
  partner->Recycle();
  events.EventTrigger(E_EventType::E_RecycleFruit, keeper);
  keeper->Recycle();
}

void FruitItem::RequestNewFruit(Platform::WeakRef<FruitItem> merger, E_FruitId id, Platform::Transform* parent,
                                Vector3 position, int order) {
  Platform::WeakRef<Platform::Transform> home = parent;
  PoolMgr::Instance()->GetObj(kBundle, kTemplate, [merger, home, id, position, order](Platform::GameObject* object) {
    // The scene may have been left while the template loaded.
    if (!object || !merger) return;
    FruitItem* fruit = object->GetComponent<FruitItem>();
    if (!fruit) return;
    // The parent is set first, because Deliver then places the fruit by world position.
    fruit->transform()->SetParent(home.Get(), false);
    fruit->Deliver(id, position, order);
  });
}

void FruitItem::Deliver(E_FruitId id, Vector3 position, int order) {
  Platform::Transform* t = transform();
  t->SetLocalRotation(0);
  t->SetPosition(position);
  Order = order;
  Init(id);
  OnPut();
  // This has to follow OnPut, which unlocks the fruit; likewise the zero scale below has to follow
  // Init, which sets full size.
  isLock = true;  // no merge while it grows
  t->SetLocalScale(Vector3(0, 0, 0));
  // An id without a size grows to scale 1.
  const float full = FullScale(id).value_or(1.0f);
  Platform::WeakRef<FruitItem> self = this;
  // A pop: most of the size within the first frames, so the merge never shows a hole, and an
  // overshoot of a few percent, enough to nudge the neighbours but not to throw them.
  Platform::Tween::Scale(t, Vector3(full, full, full), kGrowSeconds)
      .SetEase(Platform::Ease::OutSpring)
      .OnComplete([self] {
        // The lock ends with the growth; the next contact step can then merge the fruit even with
        // a neighbour it already touches.
        if (FruitItem* fruit = self.Get()) fruit->isLock = false;
      });
  EventCenter& events = *EventCenter::Instance();
  events.EventTrigger(E_EventType::E_AddFruit, this);
  // An id without an entry in the score table adds nothing.
  if (auto it = ConstValue::FruitScore.find(id); it != ConstValue::FruitScore.end())
    events.EventTrigger(E_EventType::E_AddScore, it->second);
}

// Built on the first call and shared by all fruits; the component references are left to Awake.
const Platform::FieldTable& FruitItem::Fields() {
  static const Platform::RecordFields<FruitItem> table = Platform::RecordFields<FruitItem>()
                                                             .Add("CurFruitId", &FruitItem::CurFruitId)
                                                             .Add("isLock", &FruitItem::isLock)
                                                             .Add("Order", &FruitItem::Order);
  return table;
}
