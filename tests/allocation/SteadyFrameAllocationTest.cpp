// A steady frame of a played board, drawn through the canvas, takes nothing from the heap: the
// frame loop reuses its storage from frame to frame. Counted by the replaced operator new.
#include <gtest/gtest.h>

#include "AllocationCounter.h"
#include "Platform/Render/Color.h"
#include "Platform/Render/SoftwareRenderer.h"
#include "Platform/UI/CanvasDrawer.h"
#include "game/BattleFieldSupport.h"

namespace {

class SteadyFrameAllocations : public BattleField {
 protected:
  SteadyFrameAllocations() { Platform::Application::SetScreenSize(kWidth, kHeight); }

  // One frame as the window runs it: update, then the canvases drawn.
  void DrawnFrame() {
    Frames(1);
    renderer.Clear(Platform::Color::Black());
    Platform::CanvasDrawer::DrawAll(renderer);
    renderer.Present();
  }

  static constexpr int kWidth = 540;
  static constexpr int kHeight = 1170;
  Platform::SoftwareRenderer renderer{kWidth, kHeight};
};

TEST_F(SteadyFrameAllocations, APlayedBoardAtRestDrawsWithoutHeapAllocations) {
  Boot();
  // The loading screen covers everything for its first 4 s; a returning player sees no guide.
  Seconds(4.5);
  GameDataMgr::Instance()->generalData.isLoadGuide = true;
  Enter(0);
  ASSERT_NE(panel, nullptr);
  // Drops across the box, so fruits rest side by side and touch (merges included).
  const float xs[] = {0.3f, 0.5f, 0.7f, 0.4f, 0.6f};
  for (int i = 0; i < 15; ++i) {
    const Platform::Vector2 at{kWidth * xs[i % 5], kHeight / 2.0f};
    Platform::Input::QueuePointer(Platform::PointerEvent::Type::Down, at);
    Frames(1);
    Platform::Input::QueuePointer(Platform::PointerEvent::Type::Up, at);
    Seconds(0.6);
  }
  // Long enough for every growth, gravity reset and juice burst to end.
  Seconds(6);
  ASSERT_GE(panel->FruitList().size(), 5u);
  for (int i = 0; i < 3; ++i) DrawnFrame();

  const long before = AllocationCount();
  for (int i = 0; i < 10; ++i) DrawnFrame();
  EXPECT_EQ(AllocationCount() - before, 0);
}

}  // namespace
