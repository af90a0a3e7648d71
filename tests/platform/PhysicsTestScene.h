/*
 * Builds small physics scenes for tests and records what contact hooks report. The fixture adds a
 * physics world to the engine inherited from EngineTest, its helpers create objects at given
 * places, and the world moves on only as a test runs frames. A ContactLog attached with Listen
 * sits on one object and receives its collision and trigger hooks. It funnels them through one
 * function into counters and a journal, which a test reads after running frames.
 */
#pragma once
// A physics world on the manual clock and the pieces the physics tests build their scenes from.
#include <string>
#include <vector>

#include "Platform/Core/GameObject.h"
#include "Platform/Physics/BoxCollider2D.h"
#include "Platform/Physics/CircleCollider2D.h"
#include "Platform/Physics/Collision2D.h"
#include "Platform/Physics/PhysicsWorld.h"
#include "Platform/Physics/Rigidbody2D.h"
#include "TestSupport.h"

// Counts the contact hooks its object receives, and keeps them in order as "enter floor",
// "trigger exit zone", ...
class ContactLog : public Platform::Component {
 public:
  // Public so that tests can read the counts directly; Note raises a counter together with the
  // journal line for the same event.
  int enters = 0, stays = 0, exits = 0;
  int triggerEnters = 0, triggerStays = 0, triggerExits = 0;
  std::vector<std::string> journal;

  void OnCollisionEnter2D(const Platform::Collision2D& c) override { Note(enters, "enter", c.gameObject()); }
  void OnCollisionStay2D(const Platform::Collision2D& c) override { Note(stays, "stay", c.gameObject()); }
  void OnCollisionExit2D(const Platform::Collision2D& c) override { Note(exits, "exit", c.gameObject()); }
  void OnTriggerEnter2D(Platform::Collider2D* o) override { Note(triggerEnters, "trigger enter", o->gameObject()); }
  void OnTriggerStay2D(Platform::Collider2D* o) override { Note(triggerStays, "trigger stay", o->gameObject()); }
  void OnTriggerExit2D(Platform::Collider2D* o) override { Note(triggerExits, "trigger exit", o->gameObject()); }
  bool WantsFrameCalls() const override { return false; }
  // OnCollisionStay2D and OnTriggerStay2D are counted here as well, so the log asks for stays.
  bool WantsContactStays() const override { return true; }

  // Journal lines other than stays (which come every step).
  std::vector<std::string> Changes() const {
    std::vector<std::string> out;
    // rfind with position 0 can only match at the start, so this is a prefix test. "trigger stay
    // zone" does not begin with "stay" and needs its own check.
    for (const auto& line : journal)
      if (line.rfind("stay", 0) != 0 && line.rfind("trigger stay", 0) != 0) out.push_back(line);
    return out;
  }
  // Trigger enters and exits only.
  std::vector<std::string> TriggerChanges() const {
    std::vector<std::string> out;
    // Built on Changes, so trigger stays are already gone and the prefix alone picks the enters
    // and exits.
    for (const auto& line : Changes())
      if (line.rfind("trigger", 0) == 0) out.push_back(line);
    return out;
  }

 private:
  // The counter comes by reference, so one function serves all six hooks. A null other object is
  // written as "?", as in "enter ?".
  void Note(int& counter, const char* what, Platform::GameObject* other) {
    ++counter;
    journal.push_back(std::string(what) + " " + (other ? other->name() : "?"));
  }
};

class PhysicsTest : public EngineTest {
 protected:
  PhysicsTest() : physics(Platform::PhysicsWorld::AddTo(engine)) {}

  // A static box (a collider with no body).
  Platform::GameObject* Wall(const std::string& name, Platform::Vector2 center, Platform::Vector2 size,
                             Platform::Transform* parent = nullptr) {
    Platform::GameObject* wall = Platform::GameObject::Create(name, parent);
    wall->transform()->SetPosition(center);
    wall->AddComponent<Platform::BoxCollider2D>()->SetSize(size);
    return wall;
  }

  // A dynamic circle.
  Platform::GameObject* Ball(const std::string& name, Platform::Vector2 at, float radius, float mass = 1,
                             Platform::Transform* parent = nullptr) {
    Platform::GameObject* ball = Platform::GameObject::Create(name, parent);
    ball->transform()->SetPosition(at);
    ball->AddComponent<Platform::Rigidbody2D>()->SetMass(mass);
    ball->AddComponent<Platform::CircleCollider2D>()->SetRadius(radius);
    return ball;
  }

  // A dynamic box.
  Platform::GameObject* Crate(const std::string& name, Platform::Vector2 at, Platform::Vector2 size, float mass = 1) {
    Platform::GameObject* crate = Platform::GameObject::Create(name);
    crate->transform()->SetPosition(at);
    crate->AddComponent<Platform::Rigidbody2D>()->SetMass(mass);
    crate->AddComponent<Platform::BoxCollider2D>()->SetSize(size);
    return crate;
  }

  // For pieces made by Ball or Crate; a Wall is given no Rigidbody2D.
  static Platform::Rigidbody2D* Body(Platform::GameObject* object) {
    return object->GetComponent<Platform::Rigidbody2D>();
  }
  // Asks for the base type, so it serves boxes and circles alike.
  static Platform::Collider2D* Shape(Platform::GameObject* object) {
    return object->GetComponent<Platform::Collider2D>();
  }
  static ContactLog* Listen(Platform::GameObject* object) { return object->AddComponent<ContactLog>(); }

  // Runs frames until `done` holds, at most `limit`; returns the frames run.
  template <class Done>
  int FramesUntil(Done done, int limit = 600) {
    int frames = 0;
    // The condition is tested before each frame, so 0 comes back if it already holds. A result
    // equal to the limit does not tell whether it held at last; test the condition again in that
    // case.
    while (!done() && frames < limit) {
      Frames(1);
      ++frames;
    }
    return frames;
  }

  Platform::PhysicsWorld& physics;
};
