#pragma once
#include <vector>

#include "Platform/Core/Component.h"
#include "Platform/Core/FieldTable.h"
#include "Platform/Core/WeakRef.h"

namespace Platform {
class Transform;
}

// Fits the play field's box to the screen's shape. The canvas is always 1080 units across and
// the box spans it, while fruits shrink on wider screens (`fruitscale`); so the box's height
// from the floor to the fail line is chosen for the canvas's height so that the box holds as
// many fruits as on the 9:19.5 phone the template is laid out for: that box's height times
// `fruitscale` squared. The rest of the height goes to the band above the line (score row,
// waiting fruit) and to the floor, in the template's proportions, never below what each needs;
// a screen too short for both keeps the bands at their least and the box a little lower.
class BoxFit : public Platform::Component {
 public:
  static const Platform::FieldTable& Fields();

  // Where the box's parts go on a canvas of that height, in canvas units.
  struct Layout {
    // The fail line's lower edge, down from the canvas's top.
    float topBand = 0;
    // The floor line (the classic floor's top), up from the canvas's bottom.
    float floor = 0;
    // The waiting fruit's middle, down from the canvas's top.
    float spawn = 0;
  };
  // The template's own layout, as laid out on the reference phone.
  Layout TemplateLayout() const;
  Layout LayoutFor(float canvasHeight, float fruitscale) const;

  void Awake() override;
  bool WantsFrameCalls() const override { return false; }

  // From the template.
  Platform::WeakRef<Platform::Transform> failLine;
  Platform::WeakRef<Platform::Transform> spawnPos;
  // The row of buttons and score along the top, which the waiting fruit stays below.
  Platform::WeakRef<Platform::Transform> scoreRow;
  // The classic floor: its top is the floor line.
  Platform::WeakRef<Platform::Transform> floor;
  // Rectangles standing on the canvas's bottom that grow with the floor (colliders, pictures).
  std::vector<Platform::WeakRef<Platform::Transform>> floorParts;
  // Objects placed on the floor that move up and down with it (the seesaw, decorations).
  std::vector<Platform::WeakRef<Platform::Transform>> onFloor;
  // Height the band above the line keeps below the score row for the waiting fruit: the largest
  // waiting fruit at full size with a little air on both sides.
  float waitingRoom = 166;
  // The lowest floor line: clear of the bottom banner (at most 178 units on the tallest
  // phones), with the challenge plank's low end still above it at full tilt.
  float floorMin = 230;
  // Canvas height of the phone the template is laid out for (1080 x 2340, 9:19.5), which plays
  // at `fruitscale` 1.
  float referenceHeight = 2340;

 private:
  // The least band above the line: the score row, the waiting fruit, the line.
  float TopBandMin() const;
};
