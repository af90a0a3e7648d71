#pragma once

namespace Platform {

// Easing curves: how a tween's progress (0..1 of its time) maps to progress along its value.
// "In" curves start slowly, "Out" curves end slowly, "InOut" do both; Back overshoots a little,
// Elastic wobbles, Bounce bounces against the end. OutSpring is a stiff, well-damped spring let go
// at the start: it is at 85 % of the way after a sixteenth of the time, overshoots by about 4 %
// at an eighth and has settled long before the end (a pop that reads at once).
enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
  OutSpring,
};

class Easing {
 public:
  // Every curve that is ever used, for tables of cases.
  static constexpr Ease kAll[] = {
      Ease::Linear,      Ease::InSine,    Ease::OutSine,    Ease::InOutSine,    Ease::InQuad,   Ease::OutQuad,
      Ease::InOutQuad,   Ease::InCubic,   Ease::OutCubic,   Ease::InOutCubic,   Ease::InQuart,  Ease::OutQuart,
      Ease::InOutQuart,  Ease::InQuint,   Ease::OutQuint,   Ease::InOutQuint,   Ease::InExpo,   Ease::OutExpo,
      Ease::InOutExpo,   Ease::InCirc,    Ease::OutCirc,    Ease::InOutCirc,    Ease::InBack,   Ease::OutBack,
      Ease::InOutBack,   Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, Ease::InBounce, Ease::OutBounce,
      Ease::InOutBounce, Ease::OutSpring,
  };

  // Progress along the value for progress `t` in time; exactly 0 at t <= 0 and 1 at t >= 1.
  static float Evaluate(Ease ease, float t);
};

}  // namespace Platform
