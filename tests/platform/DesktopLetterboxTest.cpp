// The desktop window's letterbox: pure geometry, no display needed.
#include <gtest/gtest.h>

#include "Platform/Host/DesktopHost.h"

namespace {

TEST(DesktopLetterbox, AResizedWindowShowsTheGameCentredInItsShape) {
  struct Case {
    int width, height;
    Platform::Rect area;
  };
  const double aspect = 9.0 / 19.5;
  const Case cases[] = {
      {450, 975, {0, 0, 450, 975}},     // the game's own shape
      {1000, 975, {275, 0, 450, 975}},  // wider: bars left and right
      {450, 1200, {0, 112, 450, 975}},  // taller: bars above and below
      {900, 1950, {0, 0, 900, 1950}},   // high-DPI drawable of the same window
  };
  for (const Case& c : cases)
    EXPECT_EQ(Platform::DesktopHost::LetterboxArea(c.width, c.height, aspect), c.area) << c.width << "x" << c.height;
}

TEST(DesktopLetterbox, TheMouseMapsThroughTheBarsAndTheDrawableScale) {
  using Platform::Vector2;
  const Platform::Rect area{275, 0, 450, 975};
  // The game area's top-left and bottom-right corners, at one pixel per point.
  EXPECT_EQ(Platform::DesktopHost::WindowToScreen({275, 0}, {1000, 975}, {1000, 975}, area), Vector2(0, 975));
  EXPECT_EQ(Platform::DesktopHost::WindowToScreen({725, 975}, {1000, 975}, {1000, 975}, area), Vector2(450, 0));
  // A high-DPI window: 500 x 487.5 points drawn at 1000 x 975 pixels.
  EXPECT_EQ(Platform::DesktopHost::WindowToScreen({250, 487.5f}, {500, 487.5f}, {1000, 975}, area), Vector2(225, 0));
}

}  // namespace
