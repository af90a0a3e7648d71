// The floor of the game's physics: the same fruits in a bare Box2D 2.4 world, with the game's
// own values (friction, bounciness, damping, mass, gravity scales, radii from the fruit
// template, iterations and sub-steps) and nothing but what the rules need on top: a scan of the
// contact list for equal unlocked fruits after each step, and real merges (two bodies out, one
// of the next size in, growing while locked).
//
//   physics_floor TEMPLATE rest N FRAMES      CPU ns per frame of N settled fruits (locked)
//   physics_floor TEMPLATE storm ROUNDS       CPU ns per 120 frames of 80 Fruit_1 dropped together
//   physics_floor TEMPLATE game FRAMES DROPS  CPU ns for a game of FRAMES frames and DROPS drops
//
// TEMPLATE is Content/Templates/uicontrol/FruitItem.json, whose collider radius sizes the fruits.
// Each prints one number on stdout.
#include <box2d/box2d.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "BenchBoard.h"
#include "Platform/Physics/PhysicsWorld.h"
#include "Scripts/Game/Battle/FruitItem.h"
#include "Scripts/Game/Data/ConstValue.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;
// Canvas units to world units.
constexpr float kWorldPerCanvas = 0.01f;
constexpr int kStormFruits = 80;
constexpr int kStormFrames = 120;
constexpr int kLargest = 11;
// Where a game's fruits are let go: near the top of the box.
constexpr float kDropY = benchboard::kFloorY + 14.0f;

double CpuNanoseconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

// The collider's radius at scale 1, canvas units, from the fruit template.
float TemplateRadius(const std::string& path) {
  std::ifstream in(path);
  const nlohmann::json tree = nlohmann::json::parse(in);
  for (const auto& component : tree.at("components"))
    if (component.at("type") == "CircleCollider2D") return component.at("fields").at("radius").get<float>();
  throw std::runtime_error("no CircleCollider2D in " + path);
}

// The OutSpring ease of a merged fruit's growth (Platform/Tween/Easing.cpp).
float OutSpring(float t) {
  constexpr float kDecay = 20;
  constexpr float kTurn = kDecay / 1.2f;
  return 1 - std::exp(-kDecay * t) * std::cos(kTurn * t);
}

struct Fruit {
  b2Body* body = nullptr;
  int size = 0;
  int order = 0;
  bool locked = false;
  bool merged = false;
  // Game seconds since release (the strong pull) and since the merge (the growth), or < 0.
  float sinceRelease = -1;
  float growing = -1;
};

class Board {
 public:
  explicit Board(float templateRadius) : world_(b2Vec2(0, -9.81f)), templateRadius_(templateRadius) {
    // As the game's world: no fruit asks to be swept, so Box2D's continuous pass is off.
    world_.SetContinuousPhysics(false);
    b2BodyDef def;
    b2Body* ground = world_.CreateBody(&def);
    b2PolygonShape floor;
    using namespace benchboard;
    floor.SetAsBox((kBoxWidth + 2) / 2, 0.5f, b2Vec2(0, kFloorY - 0.5f), 0);
    ground->CreateFixture(&floor, 0);
    for (float side : {-1.0f, 1.0f}) {
      b2PolygonShape wall;
      wall.SetAsBox(0.5f, kBoxHeight / 2, b2Vec2(side * (kBoxWidth / 2 + 0.5f), kFloorY + kBoxHeight / 2), 0);
      ground->CreateFixture(&wall, 0);
    }
    fruits_.reserve(256);
  }

  float Radius(int size) const {
    return templateRadius_ * kWorldPerCanvas * ConstValue::FruitScaleParam.at(static_cast<E_FruitId>(size));
  }

  void Drop(int size, float x, float y, bool locked) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = {x, y};
    def.linearDamping = FruitItem::kLinearDamping;
    def.angularDamping = FruitItem::kAngularDamping;
    def.gravityScale = FruitItem::kReleaseGravityFactor * ConstValue::DefaultGravityScale;
    Fruit fruit;
    fruit.body = world_.CreateBody(&def);
    fruit.size = size;
    fruit.order = nextOrder_++;
    fruit.locked = locked;
    fruit.sinceRelease = 0;
    fruits_.push_back(fruit);
    fruits_.back().body->GetUserData().pointer = fruits_.size();
    Shape(fruits_.back(), Radius(size));
  }

  // One fixed step: the sub-steps, the merge scan, the merges, the timers.
  void Step() {
    const float dt = kStep / Platform::PhysicsWorld::kDefaultSubSteps;
    for (int i = 0; i < Platform::PhysicsWorld::kDefaultSubSteps; ++i)
      world_.Step(dt, Platform::PhysicsWorld::kDefaultVelocityIterations,
                  Platform::PhysicsWorld::kDefaultPositionIterations);
    ScanForMerges();
    Merge();
    Age();
  }

  int count() const { return static_cast<int>(fruits_.size()); }
  const std::vector<Fruit>& fruits() const { return fruits_; }

 private:
  Fruit& FruitOf(b2Fixture* fixture) { return fruits_[fixture->GetBody()->GetUserData().pointer - 1]; }
  static bool IsFruit(b2Fixture* fixture) { return fixture->GetBody()->GetUserData().pointer != 0; }

  // The circle at `radius`, the body weighing exactly its size's mass.
  void Shape(Fruit& fruit, float radius) {
    if (b2Fixture* old = fruit.body->GetFixtureList()) fruit.body->DestroyFixture(old);
    b2CircleShape circle;
    circle.m_radius = radius;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.density = 1;
    fixture.friction = FruitItem::kFriction;
    fixture.restitution = FruitItem::kBounciness;
    fruit.body->CreateFixture(&fixture);
    b2MassData mass;
    fruit.body->GetMassData(&mass);
    const float scale = FruitItem::kMassPerSize * static_cast<float>(fruit.size) / mass.mass;
    mass.mass *= scale;
    mass.I *= scale;
    fruit.body->SetMassData(&mass);
  }

  // The merge rule over every touching pair, sleeping ones included; the lock first.
  void ScanForMerges() {
    for (b2Contact* contact = world_.GetContactList(); contact; contact = contact->GetNext()) {
      if (!contact->IsTouching()) continue;
      b2Fixture* a = contact->GetFixtureA();
      b2Fixture* b = contact->GetFixtureB();
      if (!IsFruit(a) || !IsFruit(b)) continue;
      Fruit& first = FruitOf(a);
      Fruit& second = FruitOf(b);
      if (first.locked || second.locked || first.size != second.size || first.size == kLargest) continue;
      first.locked = second.locked = true;
      first.merged = second.merged = true;
      pairs_.push_back({&first - fruits_.data(), &second - fruits_.data()});
    }
  }

  // Each pair: one fruit of the next size at the older one's place, growing and locked.
  void Merge() {
    for (const auto& [first, second] : pairs_) {
      const Fruit& keeper = fruits_[static_cast<size_t>(fruits_[first].order < fruits_[second].order ? first : second)];
      born_.push_back({keeper.size + 1, keeper.body->GetPosition(), keeper.order});
    }
    pairs_.clear();
    if (born_.empty()) return;
    for (size_t i = 0; i < fruits_.size();) {
      if (!fruits_[i].merged) {
        ++i;
        continue;
      }
      world_.DestroyBody(fruits_[i].body);
      fruits_[i] = fruits_.back();
      fruits_.pop_back();
    }
    for (size_t i = 0; i < fruits_.size(); ++i) fruits_[i].body->GetUserData().pointer = i + 1;
    for (const Born& born : born_) {
      Drop(born.size, born.at.x, born.at.y, true);
      fruits_.back().order = born.order;
      fruits_.back().growing = 0;
      Shape(fruits_.back(), 0.01f * Radius(born.size));
    }
    born_.clear();
  }

  void Age() {
    for (Fruit& fruit : fruits_) {
      if (fruit.sinceRelease >= 0) {
        fruit.sinceRelease += kStep;
        if (fruit.sinceRelease >= FruitItem::kReleaseGravitySeconds) {
          fruit.body->SetGravityScale(ConstValue::DefaultGravityScale);
          fruit.sinceRelease = -1;
        }
      }
      if (fruit.growing >= 0) {
        fruit.growing += kStep;
        const float t = std::min(1.0f, fruit.growing / FruitItem::kGrowSeconds);
        Shape(fruit, std::max(0.01f, OutSpring(t)) * Radius(fruit.size));
        fruit.body->SetAwake(true);
        if (t >= 1) {
          fruit.growing = -1;
          fruit.locked = false;
        }
      }
    }
  }

  struct Born {
    int size;
    b2Vec2 at;
    int order;
  };

  b2World world_;
  float templateRadius_;
  std::vector<Fruit> fruits_;
  std::vector<std::pair<std::ptrdiff_t, std::ptrdiff_t>> pairs_;
  std::vector<Born> born_;
  int nextOrder_ = 0;
};

double Rest(float radius, int count, int frames) {
  Board board(radius);
  for (int i = 0; i < count; ++i) {
    const benchboard::Place at = benchboard::StartPlace(i);
    board.Drop(benchboard::RestingSize(i), at.x, at.y, true);
  }
  for (int i = 0; i < 600; ++i) board.Step();
  const double start = CpuNanoseconds();
  for (int i = 0; i < frames; ++i) board.Step();
  return (CpuNanoseconds() - start) / frames;
}

double Storm(float radius, int rounds) {
  double spent = 0;
  for (int round = 0; round < rounds; ++round) {
    Board board(radius);
    for (int i = 0; i < kStormFruits; ++i) {
      const benchboard::Place at = benchboard::StartPlace(i);
      board.Drop(1, at.x, at.y, false);
    }
    const double start = CpuNanoseconds();
    for (int i = 0; i < kStormFrames; ++i) board.Step();
    spent += CpuNanoseconds() - start;
  }
  return spent / rounds;
}

// A game of `frames` frames with `drops` drops evenly spread: a random fruit of the five
// smallest sizes, let go over the highest fruit of its size (else anywhere), as the bot aims.
double Game(float radius, int frames, int drops) {
  Board board(radius);
  std::mt19937 random(1);
  const int every = std::max(1, frames / std::max(1, drops));
  const double start = CpuNanoseconds();
  for (int frame = 0; frame < frames; ++frame) {
    if (frame % every == 0) {
      const int size = std::uniform_int_distribution<int>(1, 5)(random);
      const float reach = benchboard::kBoxWidth / 2 - board.Radius(size);
      float x = std::uniform_real_distribution<float>(-reach, reach)(random);
      float highest = -1e9f;
      for (const Fruit& fruit : board.fruits())
        if (fruit.size == size && fruit.body->GetPosition().y > highest) {
          highest = fruit.body->GetPosition().y;
          x = std::clamp(fruit.body->GetPosition().x, -reach, reach);
        }
      board.Drop(size, x, kDropY, false);
    }
    board.Step();
  }
  return CpuNanoseconds() - start;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: physics_floor TEMPLATE rest N FRAMES | storm ROUNDS | game FRAMES DROPS\n";
    return 2;
  }
  const float radius = TemplateRadius(argv[1]);
  const std::string mode = argv[2];
  double result = 0;
  if (mode == "rest" && argc == 5) {
    result = Rest(radius, std::atoi(argv[3]), std::atoi(argv[4]));
  } else if (mode == "storm" && argc == 4) {
    result = Storm(radius, std::atoi(argv[3]));
  } else if (mode == "game" && argc == 5) {
    result = Game(radius, std::atoi(argv[3]), std::atoi(argv[4]));
  } else {
    std::cerr << "physics_floor: bad arguments\n";
    return 2;
  }
  std::printf("%.0f\n", result);
  return 0;
}
