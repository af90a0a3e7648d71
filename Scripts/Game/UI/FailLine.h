#pragma once
#include <vector>

#include "Platform/Core/Component.h"
#include "Platform/Core/WeakRef.h"
#include "Platform/Render/Color.h"

namespace Platform {
class Collider2D;
class Image;
}  // namespace Platform

// The line near the top of the box: a trigger that times how long fruits have been across it
// and loses the game after 1.5 s. The clock is shared by every fruit inside and goes back to 0
// only when the last one leaves, so a stream of fruits that keeps it occupied loses too.
//
// While any fruit is inside, the line warns: it glows red, pulsing faster as the clock runs, and
// the fruits inside blink. The warning is only drawn, on game time (a pause holds it), and ends
// the moment the line is empty.
class FailLine : public Platform::Component {
 public:
  static constexpr float kLoseSeconds = 1.5f;
  // The warning's pulse rate when a fruit has just come in, and when the clock is about to run out.
  static constexpr float kCalmPulseHz = 1.5f;
  static constexpr float kUrgentPulseHz = 8.0f;
  // The tint of a blinking fruit at the height of a pulse.
  static constexpr Platform::Color kBlinkTint{1.0f, 0.45f, 0.45f, 1.0f};

  void Awake() override;
  void Update() override;
  void OnTriggerEnter2D(Platform::Collider2D* other) override;
  void OnTriggerExit2D(Platform::Collider2D* other) override;

  // Re-arms the line for a new board; the clock is left as it stands.
  void Init();
  void SetCheck(bool isStart) { isStartCheck = isStart; }

  // The warning is showing: some fruit is inside.
  bool IsWarning() const { return !fruitList.empty(); }
  // Where the pulse stands, 0 (low) to 1 (high); 0 without a warning.
  float WarningPulse() const;

  std::vector<Platform::Collider2D*> fruitList;
  bool isStay = false;
  // Summed in double: sixty float frame times of 1/60 s add up to just under one second.
  double totalTime = 0;
  bool isStartCheck = false;

 private:
  struct Blinking {
    // Compared only: the fruit may be gone by the time it stops blinking.
    const Platform::Collider2D* collider = nullptr;
    Platform::WeakRef<Platform::Image> image;
  };

  void RunClock();
  void DrawWarning();
  // Puts the line, its glow and every blinking fruit back as they look at rest.
  void ClearWarning();
  void StartBlinking(Platform::Collider2D* fruit);
  // Ends the blinking of every fruit that is no longer inside.
  void StopBlinkingLeftFruits();

  Platform::WeakRef<Platform::Image> lineImg;
  Platform::Color lineColor;
  Platform::WeakRef<Platform::Image> glowImg;
  std::vector<Blinking> blinking;
  // Turns of the pulse so far (game time times the rate).
  double warningPhase = 0;
};
