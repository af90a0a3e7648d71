#pragma once
#include <vector>

#include "Platform/Core/Component.h"

namespace Platform {
class Collider2D;
}

// The line near the top of the box: a trigger that times how long fruits have been across it
// and loses the game after 1.5 s. The clock is shared by every fruit inside and goes back to 0
// only when the last one leaves, so a stream of fruits that keeps it occupied loses too.
class FailLine : public Platform::Component {
 public:
  static constexpr float kLoseSeconds = 1.5f;

  void Awake() override;
  void Update() override;
  void OnTriggerEnter2D(Platform::Collider2D* other) override;
  void OnTriggerExit2D(Platform::Collider2D* other) override;

  // Re-arms the line for a new board; the clock is left as it stands.
  void Init();
  void SetCheck(bool isStart) { isStartCheck = isStart; }

  std::vector<Platform::Collider2D*> fruitList;
  bool isStay = false;
  // Summed in double: sixty float frame times of 1/60 s add up to just under one second.
  double totalTime = 0;
  bool isStartCheck = false;
};
