#include "Platform/Physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <numbers>
#include <vector>

#include "Platform/Core/Engine.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Time.h"
#include "Platform/Physics/Collider2D.h"
#include "Platform/Physics/Collision2D.h"
#include "Platform/Physics/HingeJoint2D.h"
#include "Platform/Physics/Rigidbody2D.h"

namespace Platform {
namespace {
PhysicsWorld* current = nullptr;
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;
constexpr Vector2 kEarthGravity{0.0f, -9.81f};

Collider2D* ColliderOf(b2Fixture* fixture) { return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer); }

Vector2 VelocityOf(const Rigidbody2D* body) { return body ? body->velocity() : Vector2{}; }

// What a trigger's side is handed: its hooks take only the other collider.
const Collision2D kNoCollision;

template <class T>
void EraseValue(std::vector<T*>& list, const T* value) {
  list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

enum class Phase : uint8_t { Enter, Stay, Exit };

// The sides of a pair, as bits of ContactRecord::told.
constexpr uint8_t kSideA = 1u << 0;
constexpr uint8_t kSideB = 1u << 1;
constexpr uint8_t kBothSides = kSideA | kSideB;

// A touching collider pair, or an event about one. `a` is the collider made first.
struct ContactRecord {
  Collider2D* a = nullptr;
  Collider2D* b = nullptr;
  // Their serials, the pair's sort key (kept here so the sort reads no collider).
  uint64_t serialA = 0;
  uint64_t serialB = 0;
  // Box2D's contact as of the scan that made the record: valid until the hooks run (which may
  // free it), and again in a later scan that finds Box2D's list unchanged.
  b2Contact* contact = nullptr;
  // The points, normal and separations below are worked out (they are only for pairs heard).
  bool described = false;
  // Their bodies when the pair was seen (null: a static collider of its own).
  Rigidbody2D* bodyA = nullptr;
  Rigidbody2D* bodyB = nullptr;
  bool trigger = false;
  Phase phase = Phase::Stay;
  // Sides already told (kSideA, kSideB). A collider leaving the simulation takes over the sides
  // of an event that were not told yet, so every side hears each event once at most.
  uint8_t told = 0;
  int pointCount = 0;
  std::array<Vector2, 2> points{};
  std::array<float, 2> separations{};
  // From a towards b.
  Vector2 normal;
  // Velocity of b's body minus a's as the pair met (enters only).
  Vector2 impact;

  bool Involves(const Collider2D* c) const { return a == c || b == c; }
  bool SamePair(const ContactRecord& other) const { return a == other.a && b == other.b; }
  bool withdrawn() const { return a == nullptr; }
  bool toldBoth() const { return told == kBothSides; }
  // The sides not told yet.
  uint8_t untold() const { return static_cast<uint8_t>(kBothSides & ~told); }
  void Withdraw() { a = b = nullptr; }
};

bool Before(const ContactRecord& x, const ContactRecord& y) {
  if (x.serialA != y.serialA) return x.serialA < y.serialA;
  return x.serialB < y.serialB;
}

// Whether a side of a pair has a component that hears stays: on the collider's object, or on its
// body's object when the collider sits on a child.
bool HearsStays(const Collider2D* collider, const Rigidbody2D* body) {
  return collider->gameObject()->hearsContactStays() || (body && body->gameObject()->hearsContactStays());
}

// Whether a side of a pair has a component that wants the contact points of its stays.
bool HearsStayPoints(const Collider2D* collider, const Rigidbody2D* body) {
  return collider->gameObject()->hearsStayContactPoints() || (body && body->gameObject()->hearsStayContactPoints());
}

// One touching contact of Box2D's list as the scan met it. Two steps whose lists are equal entry
// for entry touch the same pairs in the same way. The colliders are told apart by address: one
// that left the simulation since the last step ended its pairs, which forces a full scan, so an
// address met again there is the same collider.
struct ScanEntry {
  b2Contact* contact;
  Collider2D* first;
  Collider2D* second;
  bool trigger;
  bool operator==(const ScanEntry&) const = default;
};

// A scanned pair's place in serial order, and the entry it came from. The sort moves these small
// keys rather than whole records.
struct PairKey {
  uint64_t serialA;
  uint64_t serialB;
  uint32_t entry;
  // The entry's second collider is the pair's `a`.
  bool swapped;

  bool operator<(const PairKey& other) const {
    if (serialA != other.serialA) return serialA < other.serialA;
    return serialB < other.serialB;
  }
};

// How fast two bodies met, noted by the contact listener while Box2D steps.
struct Impact {
  const b2Contact* contact;
  // Velocity of fixture B's body minus fixture A's.
  b2Vec2 velocity;
};
}  // namespace

struct PhysicsWorld::Impl final : b2DestructionListener, b2QueryCallback, b2ContactListener {
  Impl() : world({kEarthGravity.x, kEarthGravity.y}) {
    world.SetDestructionListener(this);
    world.SetContactListener(this);
    const b2BodyDef def;
    ground = world.CreateBody(&def);
  }

  // Box2D drops the joints and fixtures of a body it destroys; forget them.
  void SayGoodbye(b2Joint* joint) override {
    if (auto* hinge = reinterpret_cast<HingeJoint2D*>(joint->GetUserData().pointer)) hinge->joint_ = nullptr;
  }
  void SayGoodbye(b2Fixture* fixture) override {
    if (Collider2D* collider = ColliderOf(fixture)) collider->fixture_ = nullptr;
  }
  // Inside the step: only note the velocities before the solver changes them. The pair itself
  // is found by the scan after the step.
  void BeginContact(b2Contact* contact) override {
    if (!world.IsLocked()) return;
    impacts.push_back({contact, contact->GetFixtureB()->GetBody()->GetLinearVelocity() -
                                    contact->GetFixtureA()->GetBody()->GetLinearVelocity()});
  }
  // Area queries only collect; the bodies are woken after the query.
  bool ReportFixture(b2Fixture* fixture) override {
    found.push_back(fixture->GetBody());
    return true;
  }

  void Prepare();
  void SyncPose(Rigidbody2D* body);
  void SyncPose(Collider2D* collider);
  void Attach(Collider2D* collider);
  void Rebuild(Collider2D* collider, const Collider2D::Placement& placement);
  void WriteBack();
  void Scan();
  // Fills in the contact points (and an enter's impact) of the records someone will hear. With
  // `reuse`, a pair whose bodies both slept through the step keeps the points it has.
  void Describe(std::vector<ContactRecord>& records, bool reuse);
  // Whether a body slept through the whole step, so its contacts are as they were (null: a
  // collider of its own, which a step never moves; moving one by code wakes what touches it).
  static bool SleptThrough(const Rigidbody2D* body);
  void Dispatch();
  // Ends every pair of `collider` now and tells both sides.
  void EndPairsOf(Collider2D* collider);
  void Deliver(ContactRecord& record);
  void TellSide(ContactRecord& record, bool toA);
  // What side a (toA) or b of a collision pair is told.
  static Collision2D CollisionFor(const ContactRecord& record, bool toA);
  // Tells the side's collider object, then its body's object when that is another one.
  void TellObjects(ContactRecord& record, bool toA, const Collision2D& collision);
  void TellObject(ContactRecord& record, GameObject* object, const Collision2D& collision, Collider2D* other);
  void TellStay(ContactRecord& record, GameObject* object, const Collision2D& collision, Collider2D* other);
  // Wakes what rests on a fixture about to go away or move, which Box2D leaves asleep in the air.
  void WakeContactsOf(const b2Body* body, const b2Fixture* only = nullptr);
  void WakeRegion(const b2AABB& region);
  std::vector<Collider2D*> CollidersOn(const Rigidbody2D* body) const;

  b2World world;
  // Stands for the world in joints hinged to it.
  b2Body* ground = nullptr;
  // Components in the simulation, in the order they entered it.
  std::vector<Rigidbody2D*> bodies;
  std::vector<Collider2D*> colliders;
  std::vector<HingeJoint2D*> joints;
  // Pairs touching after the last step, in serial order.
  std::vector<ContactRecord> touching;
  // This step's scan, then the last step's pairs (swapped each step to keep their storage).
  std::vector<ContactRecord> scanned;
  // The touching contacts of this step and of the last, in Box2D's list order: when they are
  // equal, the pairs are the last step's (a resting board, most steps) and need no sort.
  std::vector<ScanEntry> entries;
  std::vector<ScanEntry> lastEntries;
  std::vector<PairKey> keys;
  // Pairs were ended between two scans, so `touching` no longer matches `lastEntries`.
  bool pairsEnded = false;
  // The enters, stays and exits of the last step.
  std::vector<ContactRecord> events;
  // Event lists being told now, innermost last (a hook may end pairs while others wait).
  std::vector<std::vector<ContactRecord>*> delivering;
  std::vector<Impact> impacts;
  std::vector<Collider2D*> subtree;
  std::vector<b2Body*> found;
};

// ---- Before the step -----------------------------------------------------------------------

void PhysicsWorld::Impl::Prepare() {
  // Bodies first: colliders and joints hang on them.
  for (Rigidbody2D* body : bodies) {
    if (body->body_) {
      SyncPose(body);
      continue;
    }
    body->CreateBody(world);
    // Colliders below may have stood on their own or on a body further up until now.
    subtree.clear();
    body->gameObject()->GetComponentsInChildren<Collider2D>(subtree);
    for (Collider2D* collider : subtree)
      if (collider->registered_) collider->needsAttach_ = true;
  }
  for (Collider2D* collider : colliders) {
    if (collider->needsAttach_) {
      Attach(collider);
    } else if (collider->ownBody_) {
      SyncPose(collider);
    }
    const Collider2D::Placement placement = collider->PlacementInHost();
    if (!collider->fixture_ || collider->shapeDirty_ || placement != collider->built_) Rebuild(collider, placement);
  }
  for (Rigidbody2D* body : bodies)
    if (body->massDirty_) body->ApplyMass();
  for (HingeJoint2D* joint : joints) joint->TryBuild(world, ground);
}

void PhysicsWorld::Impl::SyncPose(Rigidbody2D* body) {
  const Transform* t = body->transform();
  const Vector3 at = t->position();
  const float rotation = t->rotation();
  if (at.xy() == body->syncedPosition_ && rotation == body->syncedRotation_) return;
  // Moved by code since the last step: teleport, keeping the velocity.
  WakeContactsOf(body->body_);
  body->body_->SetTransform({at.x, at.y}, rotation * kDegToRad);
  body->body_->SetAwake(true);
  body->syncedPosition_ = at.xy();
  body->syncedRotation_ = rotation;
}

void PhysicsWorld::Impl::SyncPose(Collider2D* collider) {
  const Transform* t = collider->transform();
  const Vector3 at = t->position();
  const float rotation = t->rotation();
  if (at.xy() == collider->syncedPosition_ && rotation == collider->syncedRotation_) return;
  WakeContactsOf(collider->ownBody_);
  collider->ownBody_->SetTransform({at.x, at.y}, rotation * kDegToRad);
  if (collider->fixture_) WakeRegion(collider->fixture_->GetAABB(0));
  collider->syncedPosition_ = at.xy();
  collider->syncedRotation_ = rotation;
}

void PhysicsWorld::Impl::Attach(Collider2D* collider) {
  Rigidbody2D* body = collider->FindBody();
  if (body && !body->body_) body = nullptr;  // enabled before the physics world existed
  const bool unchanged = collider->fixture_ && body == collider->attachedBody_;
  if (!unchanged) {
    if (collider->fixture_) WakeContactsOf(collider->fixture_->GetBody(), collider->fixture_);
    Rigidbody2D* previous = collider->attachedBody_;
    collider->DestroyFixture();
    if (previous && previous->body_) previous->massDirty_ = true;
    collider->attachedBody_ = body;
    if (!body) collider->MakeOwnBody(world);
    collider->shapeDirty_ = true;
  }
  collider->needsAttach_ = false;
}

void PhysicsWorld::Impl::Rebuild(Collider2D* collider, const Collider2D::Placement& placement) {
  if (b2Fixture* old = collider->fixture_) {
    WakeContactsOf(old->GetBody(), old);
    old->GetBody()->DestroyFixture(old);
    collider->fixture_ = nullptr;
  }
  collider->BuildFixture(placement);
  b2Body* host = collider->fixture_->GetBody();
  if (collider->attachedBody_) collider->attachedBody_->massDirty_ = true;
  host->SetAwake(true);
  // A shape that grew may now overlap sleeping neighbours. An awake host's new contacts wake
  // them in the step, as soon as they touch; a static host is never awake, so Box2D would leave
  // both asleep in each other: wake what its shape now covers.
  if (host->IsEnabled() && !host->IsAwake()) WakeRegion(collider->fixture_->GetAABB(0));
}

void PhysicsWorld::Impl::WakeContactsOf(const b2Body* body, const b2Fixture* only) {
  if (!body) return;
  for (const b2ContactEdge* edge = body->GetContactList(); edge; edge = edge->next) {
    const b2Contact* contact = edge->contact;
    if (only && contact->GetFixtureA() != only && contact->GetFixtureB() != only) continue;
    edge->other->SetAwake(true);
  }
}

void PhysicsWorld::Impl::WakeRegion(const b2AABB& region) {
  found.clear();
  world.QueryAABB(this, region);
  for (b2Body* body : found) body->SetAwake(true);
}

// ---- After the step ------------------------------------------------------------------------

void PhysicsWorld::Impl::WriteBack() {
  for (Rigidbody2D* body : bodies) {
    const b2Body* b = body->body_;
    if (!b || b->GetType() == b2_staticBody || !b->IsEnabled()) continue;
    // A body that fell asleep during this step still moved in it.
    if (!body->awakeBeforeStep_ && !b->IsAwake()) continue;
    Transform* t = body->transform();
    t->SetPosition({b->GetPosition().x, b->GetPosition().y, t->position().z});
    t->SetRotation(b->GetAngle() * kRadToDeg);
    // What the transform reports now (after its own rounding) is the pose to compare against.
    body->syncedPosition_ = t->position().xy();
    body->syncedRotation_ = t->rotation();
  }
}

void PhysicsWorld::Impl::Scan() {
  entries.clear();
  for (b2Contact* contact = world.GetContactList(); contact; contact = contact->GetNext()) {
    if (!contact->IsTouching()) continue;
    b2Fixture* fixtureA = contact->GetFixtureA();
    b2Fixture* fixtureB = contact->GetFixtureB();
    Collider2D* first = ColliderOf(fixtureA);
    Collider2D* second = ColliderOf(fixtureB);
    if (!first || !second) continue;
    entries.push_back({contact, first, second, fixtureA->IsSensor() || fixtureB->IsSensor()});
  }
  const bool unchanged = !pairsEnded && entries == lastEntries;
  pairsEnded = false;
  entries.swap(lastEntries);
  if (unchanged) {
    // Every pair is a stay, in the order of the last step.
    Describe(touching, true);
    events.assign(touching.begin(), touching.end());
    for (ContactRecord& record : events) {
      record.phase = Phase::Stay;
      record.told = 0;
    }
    return;
  }

  // This step's entries (now in lastEntries), put in serial order; no two share a pair.
  keys.clear();
  for (size_t i = 0; i < lastEntries.size(); ++i) {
    const uint64_t first = lastEntries[i].first->serial();
    const uint64_t second = lastEntries[i].second->serial();
    const bool swapped = second < first;
    keys.push_back({swapped ? second : first, swapped ? first : second, static_cast<uint32_t>(i), swapped});
  }
  std::sort(keys.begin(), keys.end());
  scanned.clear();
  for (const PairKey& key : keys) {
    const ScanEntry& entry = lastEntries[key.entry];
    ContactRecord& record = scanned.emplace_back();
    record.a = key.swapped ? entry.second : entry.first;
    record.b = key.swapped ? entry.first : entry.second;
    record.serialA = key.serialA;
    record.serialB = key.serialB;
    record.contact = entry.contact;
    record.bodyA = record.a->attachedBody_;
    record.bodyB = record.b->attachedBody_;
    record.trigger = entry.trigger;
  }

  // Walk the last step's pairs and this step's together, both in serial order.
  events.clear();
  auto exit = [this](const ContactRecord& record) {
    ContactRecord& event = events.emplace_back(record);
    event.phase = Phase::Exit;
    event.pointCount = 0;
  };
  auto enter = [this](const ContactRecord& record) { events.emplace_back(record).phase = Phase::Enter; };
  const size_t wasCount = touching.size();
  const size_t nowCount = scanned.size();
  size_t was = 0;
  size_t now = 0;
  while (was < wasCount || now < nowCount) {
    if (was < wasCount && now < nowCount && touching[was].serialA == scanned[now].serialA &&
        touching[was].serialB == scanned[now].serialB) {
      if (touching[was].trigger != scanned[now].trigger) {
        // Became a trigger (or stopped being one): the old kind of contact ends, the new begins.
        exit(touching[was++]);
        enter(scanned[now++]);
      } else {
        events.emplace_back(scanned[now++]).phase = Phase::Stay;
        ++was;
      }
    } else if (now == nowCount || (was < wasCount && Before(touching[was], scanned[now]))) {
      exit(touching[was++]);
    } else {
      enter(scanned[now++]);
    }
  }
  touching.swap(scanned);
  Describe(events, false);
}

void PhysicsWorld::Impl::Describe(std::vector<ContactRecord>& records, bool reuse) {
  const bool anyStayPoints = GameObject::anyHearsStayContactPoints();
  for (ContactRecord& record : records) {
    b2Contact* contact = record.contact;
    if (record.trigger || record.phase == Phase::Exit) continue;
    // Most pairs are stays whose points nobody wants (nobody hears them, or the hearers only
    // ask whom they touch). Points left from before would be stale later.
    if (record.phase == Phase::Stay &&
        (!anyStayPoints || (!HearsStayPoints(record.a, record.bodyA) && !HearsStayPoints(record.b, record.bodyB)))) {
      record.described = false;
      continue;
    }
    // Box2D leaves the contacts of sleeping bodies as they are.
    if (reuse && record.described && SleptThrough(record.bodyA) && SleptThrough(record.bodyB)) continue;
    record.described = true;
    const bool swapped = ColliderOf(contact->GetFixtureA()) != record.a;
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    record.pointCount = std::min(2, contact->GetManifold()->pointCount);
    const Vector2 normal{manifold.normal.x, manifold.normal.y};
    record.normal = swapped ? normal * -1.0f : normal;
    for (int i = 0; i < record.pointCount; ++i) {
      record.points[static_cast<size_t>(i)] = {manifold.points[i].x, manifold.points[i].y};
      record.separations[static_cast<size_t>(i)] = manifold.separations[i];
    }
    if (record.phase != Phase::Enter) continue;
    // The latest note wins: a contact freed in one sub-step may be made again at its address.
    for (const Impact& impact : impacts)
      if (impact.contact == contact) {
        const Vector2 v{impact.velocity.x, impact.velocity.y};
        record.impact = swapped ? v * -1.0f : v;
      }
  }
}

bool PhysicsWorld::Impl::SleptThrough(const Rigidbody2D* body) {
  return !body || (!body->awakeBeforeStep_ && body->body_ && !body->body_->IsAwake());
}

void PhysicsWorld::Impl::Dispatch() {
  delivering.push_back(&events);
  // A hook never adds events: the list keeps its size and its records their place.
  for (ContactRecord& record : events) Deliver(record);
  delivering.pop_back();
}

void PhysicsWorld::Impl::Deliver(ContactRecord& record) {
  for (const uint8_t side : {kSideA, kSideB}) {
    if (record.withdrawn() || (record.told & side)) continue;
    record.told |= side;
    TellSide(record, side == kSideA);
  }
}

void PhysicsWorld::Impl::TellSide(ContactRecord& record, bool toA) {
  Collider2D* self = toA ? record.a : record.b;
  Rigidbody2D* selfBody = toA ? record.bodyA : record.bodyB;
  if (record.phase == Phase::Stay && !HearsStays(self, selfBody)) return;
  // A trigger's hooks are told the other collider alone.
  if (record.trigger) {
    TellObjects(record, toA, kNoCollision);
  } else {
    TellObjects(record, toA, CollisionFor(record, toA));
  }
}

Collision2D PhysicsWorld::Impl::CollisionFor(const ContactRecord& record, bool toA) {
  // An enter tells how fast they met; a stay or an exit how they move now.
  const Vector2 bMinusA =
      record.phase == Phase::Enter ? record.impact : VelocityOf(record.bodyB) - VelocityOf(record.bodyA);
  Collision2D collision{.collider = toA ? record.b : record.a,
                        .otherCollider = toA ? record.a : record.b,
                        .rigidbody = toA ? record.bodyB : record.bodyA,
                        .otherRigidbody = toA ? record.bodyA : record.bodyB,
                        .relativeVelocity = toA ? bMinusA : bMinusA * -1.0f,
                        .contactCount = record.described ? record.pointCount : 0,
                        .contacts = {}};
  // The record's normal runs from a to b; the receiver is told the way it is pushed.
  const Vector2 normal = toA ? record.normal * -1.0f : record.normal;
  for (size_t i = 0; i < static_cast<size_t>(record.pointCount); ++i)
    collision.contacts[i] = ContactPoint2D{record.points[i], normal, record.separations[i]};
  return collision;
}

void PhysicsWorld::Impl::TellObjects(ContactRecord& record, bool toA, const Collision2D& collision) {
  Collider2D* self = toA ? record.a : record.b;
  Collider2D* other = toA ? record.b : record.a;
  Rigidbody2D* selfBody = toA ? record.bodyA : record.bodyB;
  GameObject* own = self->gameObject();
  GameObject* bodyObject = selfBody ? selfBody->gameObject() : nullptr;
  TellObject(record, own, collision, other);
  // Anything that takes either object away also takes the collider, which withdraws the record.
  if (bodyObject && bodyObject != own && !record.withdrawn()) TellObject(record, bodyObject, collision, other);
}

void PhysicsWorld::Impl::TellObject(ContactRecord& record, GameObject* object, const Collision2D& collision,
                                    Collider2D* other) {
  if (record.phase == Phase::Stay) {
    TellStay(record, object, collision, other);
    return;
  }
  // Hooks may add components or switch things off: walk by index and look again each time.
  for (size_t i = 0; !record.withdrawn() && object->activeInHierarchy() && i < object->components().size(); ++i) {
    Component* component = object->components()[i].get();
    if (!component->isActiveAndEnabled()) continue;
    if (record.trigger) {
      switch (record.phase) {
        case Phase::Enter:
          component->OnTriggerEnter2D(other);
          break;
        case Phase::Stay:  // told by TellStay
          break;
        case Phase::Exit:
          component->OnTriggerExit2D(other);
          break;
      }
    } else {
      switch (record.phase) {
        case Phase::Enter:
          component->OnCollisionEnter2D(collision);
          break;
        case Phase::Stay:  // told by TellStay
          break;
        case Phase::Exit:
          component->OnCollisionExit2D(collision);
          break;
      }
    }
  }
}

void PhysicsWorld::Impl::TellStay(ContactRecord& record, GameObject* object, const Collision2D& collision,
                                  Collider2D* other) {
  // Only the components that hear stays; a hook may add one (walk by index).
  const std::vector<Component*>& hearers = object->stayHearers();
  for (size_t i = 0; !record.withdrawn() && object->activeInHierarchy() && i < hearers.size(); ++i) {
    Component* component = hearers[i];
    if (!component->isActiveAndEnabled()) continue;
    if (record.trigger) {
      component->OnTriggerStay2D(other);
    } else {
      component->OnCollisionStay2D(collision);
    }
  }
}

void PhysicsWorld::Impl::EndPairsOf(Collider2D* collider) {
  std::vector<ContactRecord> exits;
  for (auto it = touching.begin(); it != touching.end();) {
    if (!it->Involves(collider)) {
      ++it;
      continue;
    }
    ContactRecord record = *it;
    record.phase = Phase::Exit;
    record.pointCount = 0;
    record.told = 0;
    exits.push_back(record);
    it = touching.erase(it);
    pairsEnded = true;
  }
  // Events of this collider still being told: a waiting exit is told now; a waiting enter or
  // stay is dropped (its pair's exit above covers it), and a side that never heard the enter
  // hears no exit either.
  for (std::vector<ContactRecord>* list : delivering)
    for (ContactRecord& event : *list) {
      if (event.withdrawn() || event.toldBoth() || !event.Involves(collider)) continue;
      if (event.phase == Phase::Exit) {
        exits.push_back(event);
      } else if (event.phase == Phase::Enter) {
        for (ContactRecord& exit : exits)
          if (exit.SamePair(event)) exit.told |= event.untold();
      }
      event.Withdraw();
    }
  if (exits.empty()) return;
  std::sort(exits.begin(), exits.end(), Before);
  delivering.push_back(&exits);
  for (ContactRecord& record : exits) Deliver(record);
  delivering.pop_back();
}

std::vector<Collider2D*> PhysicsWorld::Impl::CollidersOn(const Rigidbody2D* body) const {
  std::vector<Collider2D*> on;
  for (Collider2D* collider : colliders)
    if (collider->attachedBody_ == body) on.push_back(collider);
  return on;
}

// ---- The subsystem -------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
  assert(!current && "one physics world at a time");
  current = this;
}

PhysicsWorld::~PhysicsWorld() {
  // Components outlive the world when the engine shuts down: leave them holding nothing of Box2D.
  for (Rigidbody2D* body : impl_->bodies) {
    if (body->body_) {
      body->velocity_ = body->velocity();
      body->angularVelocityDegrees_ = body->angularVelocity();
    }
    body->body_ = nullptr;
    body->registered_ = false;
  }
  for (Collider2D* collider : impl_->colliders) {
    collider->fixture_ = nullptr;
    collider->ownBody_ = nullptr;
    collider->attachedBody_ = nullptr;
    collider->registered_ = false;
    collider->needsAttach_ = true;
  }
  for (HingeJoint2D* joint : impl_->joints) {
    joint->joint_ = nullptr;
    joint->registered_ = false;
  }
  impl_->world.SetDestructionListener(nullptr);
  current = nullptr;
}

PhysicsWorld* PhysicsWorld::Current() { return current; }

PhysicsWorld& PhysicsWorld::AddTo(Engine& engine) { return *engine.AddSubsystem(std::make_unique<PhysicsWorld>()); }

Vector2 PhysicsWorld::gravity() const {
  const b2Vec2 g = impl_->world.GetGravity();
  return {g.x, g.y};
}

void PhysicsWorld::SetGravity(Vector2 gravity) {
  impl_->world.SetGravity({gravity.x, gravity.y});
  for (Rigidbody2D* body : impl_->bodies)
    if (body->body_) body->body_->SetAwake(true);
}

void PhysicsWorld::SetIterations(int velocity, int position) {
  velocityIterations_ = std::max(1, velocity);
  positionIterations_ = std::max(1, position);
}

void PhysicsWorld::SetSubSteps(int count) { subSteps_ = std::max(1, count); }

int PhysicsWorld::bodyCount() const { return impl_->world.GetBodyCount() - 1; }

int PhysicsWorld::touchingPairCount() const { return static_cast<int>(impl_->touching.size()); }

void PhysicsWorld::FixedStep() {
  Impl& in = *impl_;
  in.Prepare();
  in.impacts.clear();
  bool anySwept = false;
  for (Rigidbody2D* body : in.bodies) {
    body->awakeBeforeStep_ = body->body_ && body->body_->IsAwake();
    anySwept = anySwept || body->collisionDetection_ == CollisionDetectionMode2D::Continuous;
  }
  // Box2D's continuous pass walks every contact after each sub-step; it runs only for a body
  // that asks to be swept.
  in.world.SetContinuousPhysics(anySwept);
  const float dt = Time::fixedDeltaTime / static_cast<float>(subSteps_);
  for (int i = 0; i < subSteps_; ++i) in.world.Step(dt, velocityIterations_, positionIterations_);
  ++stepCount_;
  in.WriteBack();
  in.Scan();
  in.Dispatch();
}

void PhysicsWorld::AddBody(Rigidbody2D* body) {
  if (body->registered_) return;
  body->registered_ = true;
  impl_->bodies.push_back(body);
}

void PhysicsWorld::RemoveBody(Rigidbody2D* body) {
  if (!body->registered_) return;
  Impl& in = *impl_;
  body->registered_ = false;
  EraseValue(in.bodies, body);
  if (!body->body_) return;
  const std::vector<Collider2D*> attached = in.CollidersOn(body);
  in.WakeContactsOf(body->body_);
  for (Collider2D* collider : attached) {
    collider->DestroyFixture();
    collider->attachedBody_ = nullptr;
    collider->needsAttach_ = true;
  }
  body->DestroyBody();  // its joints go with it
  for (Collider2D* collider : attached) in.EndPairsOf(collider);
}

void PhysicsWorld::AddCollider(Collider2D* collider) {
  if (collider->registered_) return;
  collider->registered_ = true;
  collider->needsAttach_ = true;
  collider->shapeDirty_ = true;
  impl_->colliders.push_back(collider);
}

void PhysicsWorld::RemoveCollider(Collider2D* collider) {
  if (!collider->registered_) return;
  Impl& in = *impl_;
  collider->registered_ = false;
  EraseValue(in.colliders, collider);
  Rigidbody2D* body = collider->attachedBody_;
  if (collider->fixture_) in.WakeContactsOf(collider->fixture_->GetBody(), collider->fixture_);
  collider->DestroyFixture();
  collider->attachedBody_ = nullptr;
  collider->needsAttach_ = true;
  if (body && body->body_) body->ApplyMass();
  in.EndPairsOf(collider);
}

void PhysicsWorld::AddJoint(HingeJoint2D* joint) {
  if (joint->registered_) return;
  joint->registered_ = true;
  impl_->joints.push_back(joint);
}

void PhysicsWorld::RemoveJoint(HingeJoint2D* joint) {
  if (!joint->registered_) return;
  joint->registered_ = false;
  EraseValue(impl_->joints, joint);
  joint->Rebuild();
}

void PhysicsWorld::SetSimulated(Rigidbody2D* body, bool simulated) {
  Impl& in = *impl_;
  if (simulated) {
    body->body_->SetEnabled(true);
    body->body_->SetAwake(true);
    return;
  }
  in.WakeContactsOf(body->body_);
  body->body_->SetEnabled(false);
  for (Collider2D* collider : in.CollidersOn(body)) in.EndPairsOf(collider);
}

bool PhysicsWorld::AreTouching(const Collider2D* a, const Collider2D* b) const {
  if (!a || !b || a == b) return false;
  if (b->serial() < a->serial()) std::swap(a, b);
  const auto& touching = impl_->touching;
  const auto it = std::lower_bound(touching.begin(), touching.end(), std::make_pair(a->serial(), b->serial()),
                                   [](const ContactRecord& record, const std::pair<uint64_t, uint64_t>& key) {
                                     return std::make_pair(record.serialA, record.serialB) < key;
                                   });
  return it != touching.end() && it->a == a && it->b == b;
}

}  // namespace Platform
