// A steady frame of a played board, drawn through the canvas, takes nothing from the heap: the
// frame loop reuses its storage from frame to frame. Counted by the replaced operator new.
#include <gtest/gtest.h>

#include <memory>

#include "AllocationCounter.h"
#include "FullBoard.h"
#include "Platform/Render/Color.h"
#include "Platform/Render/SoftwareRenderer.h"
#include "Platform/UI/CanvasDrawer.h"
#include "game/BattleFieldSupport.h"

namespace {

class SteadyFrameAllocations : public BattleField {
 protected:
  // The screen and the image drawn into, before the game boots.
  void Screen(int width, int height) {
    Platform::Application::SetScreenSize(width, height);
    renderer = std::make_unique<Platform::SoftwareRenderer>(width, height);
  }

  // One frame as the window runs it: update, then the canvases drawn.
  void DrawnFrame() {
    Frames(1);
    renderer->Clear(Platform::Color::Black());
    Platform::CanvasDrawer::DrawAll(*renderer);
    renderer->Present();
  }

  // Heap allocations of ten steady frames, after three that upload and keep what they draw.
  long AllocationsOfSteadyFrames() {
    for (int i = 0; i < 3; ++i) DrawnFrame();
    const long before = AllocationCount();
    for (int i = 0; i < 10; ++i) DrawnFrame();
    return AllocationCount() - before;
  }

  std::unique_ptr<Platform::SoftwareRenderer> renderer;
};

TEST_F(SteadyFrameAllocations, APlayedBoardAtRestDrawsWithoutHeapAllocations) {
  Screen(540, 1170);
  Boot();
  // The loading screen covers everything for its first 4 s; a returning player sees no guide.
  Seconds(4.5);
  GameDataMgr::Instance()->generalData.isLoadGuide = true;
  Enter(0);
  ASSERT_NE(panel, nullptr);
  // Drops across the box, so fruits rest side by side and touch (merges included).
  const float xs[] = {0.3f, 0.5f, 0.7f, 0.4f, 0.6f};
  for (int i = 0; i < 15; ++i) {
    const Platform::Vector2 at{540 * xs[i % 5], 1170 / 2.0f};
    Platform::Input::QueuePointer(Platform::PointerEvent::Type::Down, at);
    Frames(1);
    Platform::Input::QueuePointer(Platform::PointerEvent::Type::Up, at);
    Seconds(0.6);
  }
  // Long enough for every growth, gravity reset and juice burst to end.
  Seconds(6);
  ASSERT_GE(panel->FruitList().size(), 5u);
  EXPECT_EQ(AllocationsOfSteadyFrames(), 0);
}

// The default screen with a full box: sixty turned fruits, drawn as the software renderer's
// turned copies, and the backdrop at its largest.
TEST_F(SteadyFrameAllocations, AFullBoardOnTheDefaultScreenDrawsWithoutHeapAllocations) {
  Screen(1080, 2340);
  Boot();
  Seconds(4.5);
  GameDataMgr& data = *GameDataMgr::Instance();
  data.generalData.isLoadGuide = true;
  data.generalData.fruitForceStates = fullboard::Fruits();
  Enter(0);
  ASSERT_NE(panel, nullptr);
  Seconds(6);
  ASSERT_EQ(panel->FruitList().size(), static_cast<size_t>(fullboard::kFruits));
  EXPECT_EQ(AllocationsOfSteadyFrames(), 0);
}

}  // namespace
