/*
 * Keeps the fruits that touch the trigger in `fruitList`, from which both the losing clock and the
 * warning follow. The enter and exit callbacks maintain the list; each frame first advances the
 * clock and then draws the warning from the clock's new value. `blinking` holds the pictures of
 * the fruits inside and is pruned against `fruitList`, so a fruit's tint ends with its stay.
 */
#include "Scripts/Game/UI/FailLine.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Time.h"
#include "Platform/Physics/BoxCollider2D.h"
#include "Platform/Physics/Collider2D.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/Game/Battle/BattleMgr.h"
#include "Scripts/Game/Battle/FruitItem.h"

namespace {

constexpr Platform::Color kRestingFruit = Platform::Color::White();
// The line's tint while it warns (the picture's white rim turns red too).
constexpr Platform::Color kWarningLine{1.0f, 0.3f, 0.3f, 1.0f};

Platform::Color Mix(Platform::Color from, Platform::Color to, float t) {
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

}  // namespace

void FailLine::Awake() {
  auto* box = gameObject()->GetComponent<Platform::BoxCollider2D>();
  Platform::RectTransform* rect = Platform::RectTransformOf(gameObject());
  // The trigger takes the width the line has in the layout, while its height stays as set.
  if (box && rect) box->SetSize({rect->rect().width, box->size().y});
  if (Platform::Image* image = gameObject()->GetComponent<Platform::Image>()) {
    lineImg = image;
    lineColor = image->color();
  }
  if (Platform::Transform* glow = transform()->Find("Glow")) {
    glowImg = glow->gameObject()->GetComponent<Platform::Image>();
    if (Platform::Image* image = glowImg.Get()) image->SetAlpha(0);
  }
}

void FailLine::Init() {
  isStay = false;
  isStartCheck = true;
  fruitList.clear();
  ClearWarning();
}

void FailLine::OnTriggerEnter2D(Platform::Collider2D* other) {
  if (!other || !other->gameObject()->CompareTag(FruitItem::kTag)) return;
  // A second enter for a listed collider must not add it again: the exit erases one entry, so the
  // list would never become empty and the clock would run on.
  if (std::find(fruitList.begin(), fruitList.end(), other) != fruitList.end()) return;
  fruitList.push_back(other);
  isStay = true;
  StartBlinking(other);
}

void FailLine::OnTriggerExit2D(Platform::Collider2D* other) {
  if (!other || !other->gameObject()->CompareTag(FruitItem::kTag)) return;
  auto it = std::find(fruitList.begin(), fruitList.end(), other);
  if (it != fruitList.end()) fruitList.erase(it);
  if (fruitList.empty()) {
    isStay = false;
    totalTime = 0;
  }
  // Has to follow the erase above, because it compares `blinking` with what is left in
  // `fruitList`.
  StopBlinkingLeftFruits();
  if (fruitList.empty()) ClearWarning();
}

void FailLine::Update() {
  RunClock();
  DrawWarning();
}

void FailLine::RunClock() {
  if (!isStay || !isStartCheck) return;
  totalTime += Platform::Time::deltaTime();
  // The check is switched off before the state changes, so one stay reports one loss. `isStay` is
  // left alone: if the check is switched on again with fruits still inside, they get a full 1.5 s
  // from 0.
  if (totalTime >= kLoseSeconds) {
    totalTime = 0;
    isStartCheck = false;
    BattleMgr::Instance()->ChangeGameState(E_GameState::Lose);
  }
}

float FailLine::WarningPulse() const {
  if (!IsWarning()) return 0;
  // Starts at its height, so the warning shows from the first frame.
  return 0.5f + 0.5f * static_cast<float>(std::cos(2 * std::numbers::pi * warningPhase));
}

void FailLine::DrawWarning() {
  StopBlinkingLeftFruits();
  if (!IsWarning()) return;
  // The loss itself freezes time, so the warning stays as it stood on the fail panel's frame.
  const float urgency = std::clamp(static_cast<float>(totalTime) / kLoseSeconds, 0.0f, 1.0f);
  // The phase is summed frame by frame, so a change of rate alters the pulse's speed without
  // making it jump. At 0.75 s on the clock urgency is 0.5 and the rate is 1.5 + 6.5 * 0.5 = 4.75
  // turns per second.
  warningPhase += Platform::Time::deltaTime() * (kCalmPulseHz + (kUrgentPulseHz - kCalmPulseHz) * urgency);
  const float pulse = WarningPulse();
  // The mix runs from 0.6 to 1, so the line stays clearly tinted even at the low point of a pulse,
  // where the fruits are back at their resting colour.
  if (Platform::Image* line = lineImg.Get())
    line->SetColor(Mix(lineColor, kWarningLine.WithAlpha(1), 0.6f + 0.4f * pulse));
  if (Platform::Image* glow = glowImg.Get()) glow->SetAlpha(0.25f + 0.5f * pulse);
  for (const Blinking& fruit : blinking)
    if (Platform::Image* image = fruit.image.Get()) image->SetColor(Mix(kRestingFruit, kBlinkTint, pulse));
}

void FailLine::ClearWarning() {
  warningPhase = 0;
  if (Platform::Image* line = lineImg.Get()) line->SetColor(lineColor);
  if (Platform::Image* glow = glowImg.Get()) glow->SetAlpha(0);
  for (const Blinking& fruit : blinking)
    if (Platform::Image* image = fruit.image.Get()) image->SetColor(kRestingFruit);
  blinking.clear();
}

void FailLine::StartBlinking(Platform::Collider2D* fruit) {
  const FruitItem* item = fruit->gameObject()->GetComponent<FruitItem>();
  // A fruit without an item or a picture still counts for the clock; it just doesn't blink.
  if (!item) return;
  if (Platform::Image* image = item->fruitImg.Get()) blinking.push_back({fruit, image});
}

void FailLine::StopBlinkingLeftFruits() {
  std::erase_if(blinking, [this](const Blinking& fruit) {
    if (std::find(fruitList.begin(), fruitList.end(), fruit.collider) != fruitList.end()) return false;
    if (Platform::Image* image = fruit.image.Get()) image->SetColor(kRestingFruit);
    return true;
  });
}
