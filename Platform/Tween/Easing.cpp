/*
 * Turns a tween's time progress into eased progress with closed-form curves that keep no state.
 * Evaluate first pins everything outside the open range 0 to 1, then picks a formula by curve. The
 * helpers above it cover the power and bounce families, whose in, out and in-out forms come from
 * mirroring or halving one base shape.
 */
#include "Platform/Tween/Easing.h"

#include <cmath>
#include <numbers>

namespace Platform {
namespace {
constexpr float kPi = std::numbers::pi_v<float>;
// The customary overshoot of the Back curves (about 10 %).
constexpr float kBack = 1.70158f;
// An in-out curve halves each half's height, which would halve the overshoot too; the larger
// factor keeps it near 10 %.
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas that each touch 1 where they join. As n equals d squared, the first reaches 1 at
// t = 1/d; the second is centred on 1.5/d, dips to 0.75 and is back at 0.25 + 0.75 = 1 at 2/d.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// OutSpring: 1 - e^(-kDecay t) cos(kTurn t). A decay 1.2 times the turn rate leaves one
// overshoot of about 4 % (the next swing is under 0.2 %); e^-20 at the end is far below a float's
// step, so the curve meets 1 there without a jump.
constexpr float kSpringDecay = 20;
constexpr float kSpringTurn = kSpringDecay / 1.2f;

float Power(float t, int n) {
  float r = 1;
  for (int i = 0; i < n; ++i) r *= t;
  return r;
}

float InPow(float t, int n) { return Power(t, n); }
float OutPow(float t, int n) { return 1 - Power(1 - t, n); }
// Both halves give 0.5 at t = 0.5. With n = 2, t = 0.25 gives 2 * 0.0625 = 0.125.
float InOutPow(float t, int n) { return t < 0.5f ? Power(2, n - 1) * Power(t, n) : 1 - Power(-2 * t + 2, n) / 2; }
}  // namespace

float Easing::Evaluate(Ease ease, float t) {
  if (!(t > 0)) return 0;  // also NaN
  // The exact ends matter: InExpo's formula would give 2^-10 at 0, and the Circ roots would go
  // negative outside the range.
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad:
      return InPow(t, 2);
    case Ease::OutQuad:
      return OutPow(t, 2);
    case Ease::InOutQuad:
      return InOutPow(t, 2);
    case Ease::InCubic:
      return InPow(t, 3);
    case Ease::OutCubic:
      return OutPow(t, 3);
    case Ease::InOutCubic:
      return InOutPow(t, 3);
    case Ease::InQuart:
      return InPow(t, 4);
    case Ease::OutQuart:
      return OutPow(t, 4);
    case Ease::InOutQuart:
      return InOutPow(t, 4);
    case Ease::InQuint:
      return InPow(t, 5);
    case Ease::OutQuint:
      return OutPow(t, 5);
    case Ease::InOutQuint:
      return InOutPow(t, 5);
    case Ease::InExpo:
      return std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo:
      return 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    case Ease::InCirc:
      return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
      return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - Power(-2 * t + 2, 2)) + 1) / 2;
    case Ease::InBack:
      // Goes below 0 first, to about -0.1 near t = 0.42, so setters must accept values outside the
      // start-to-end range.
      return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack:
      return 1 + (kBack + 1) * Power(t - 1, 3) + kBack * Power(t - 1, 2);
    case Ease::InOutBack:
      return t < 0.5f ? (Power(2 * t, 2) * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2
                      : (Power(2 * t - 2, 2) * ((kBackInOut + 1) * (t * 2 - 2) + kBackInOut) + 2) / 2;
    case Ease::InElastic:
      return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * kPi / 3));
    case Ease::OutElastic:
      return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
    // The 11.125 phase puts the sine at -1 when t = 0.5, so both halves meet at 0.5.
    case Ease::InOutElastic: {
      constexpr float c = 2 * kPi / 4.5f;
      return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c)) / 2
                      : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c)) / 2 + 1;
    }
    case Ease::InBounce:
      return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    case Ease::OutSpring:
      return 1 - std::exp(-kSpringDecay * t) * std::cos(kSpringTurn * t);
  }
  // Reached only by a value that is no enumerator; it eases linearly.
  return t;
}

}  // namespace Platform
