// The shipped skeleton of the bundle "spine", played through SpineAnimationSys and drawn.
#include <string>

#include "EffectsTestSupport.h"
#include "Platform/Render/Texture.h"
#include "Platform/Spine/SkeletonGraphic.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/Framework/UI/UIMgr.h"
#include "Scripts/Game/Effects/SpineAnimationSys.h"

namespace {

// Judges the animation by its drawn pixels as well as by its state: Kiwi() measures where the
// fruit stands in a picture, and the test compares these measurements between moments of the hop.
class ShippedSkeleton : public effecttest::EffectTest {
 protected:
  ShippedSkeleton() {
    Platform::GameObject* object =
        Platform::CreateUIObject("Fruit", UIMgr::Instance()->GetLayerFather(E_UILayer::Middle));
    Platform::RectTransformOf(object)->SetSizeDelta({200, 200});
    element = object->AddComponent<Platform::SkeletonGraphic>();
    sys = object->AddComponent<SpineAnimationSys>();
  }

  // Rows of the picture (top 0) between which the kiwi's green flesh shows, and how much of it.
  struct Span {
    // Both rows are inclusive, and -1 means that no green pixel was found.
    int top = -1;
    int bottom = -1;
    int pixels = 0;
  };
  // A pixel counts when its green is at least 100 and at least 20 above both red and blue: (90,
  // 130, 60) counts, (200, 210, 90) does not, as 210 is under 220. Rows are scanned downwards, so
  // the first hit fixes the top and the latest one moves the bottom.
  Span Kiwi(const std::string& file) {
    const Picture picture = Draw(540, 960, file);
    Span span;
    for (int y = 0; y < picture.height; ++y)
      for (int x = 0; x < picture.width; ++x) {
        const uint8_t* px = picture.At(x, y);
        if (px[1] < 100 || px[1] < px[0] + 20 || px[1] < px[2] + 20) continue;
        if (span.top < 0) span.top = y;
        span.bottom = y;
        ++span.pixels;
      }
    return span;
  }

  Platform::SkeletonGraphic* element = nullptr;
  SpineAnimationSys* sys = nullptr;
};

// The first picture is taken before any frame runs, as the ground level for the others. After 24
// frames the hop is at its top, and after 51, or 0.85 s, it is over and its callback has run.
TEST_F(ShippedSkeleton, TheFruitHopsOnceFromTheRealBundleThenWobblesAndTellsEachEnd) {
  int hops = 0;
  sys->UpdateAnimation(
      "fruit", "bounce", [&] { ++hops; }, false);
  ASSERT_TRUE(element->skeletonDataAsset);
  EXPECT_EQ(element->skeletonDataAsset->name(), "fruit_SkeletonData");
  ASSERT_TRUE(element->material && element->material->mainTexture());
  EXPECT_EQ(element->material->mainTexture()->width(), 256);
  ASSERT_TRUE(element->animationState());
  EXPECT_EQ(element->animationState()->GetCurrent(0)->animationName(), "bounce");

  const Span ground = Kiwi("spine_fruit_ground.png");
  ASSERT_GT(ground.pixels, 1000) << "the kiwi is drawn";
  Frames(24);  // the top of the hop, 0.4 s in
  const Span top = Kiwi("spine_fruit_top.png");
  // Rows are numbered from the top, so a fruit in the air has the smaller bottom row.
  EXPECT_LT(top.bottom, ground.bottom - 25) << "it has left the ground";
  EXPECT_EQ(hops, 0);
  Frames(27);  // past the 0.8 s hop
  EXPECT_EQ(hops, 1);
  const Span landed = Kiwi("spine_fruit_landed.png");
  EXPECT_NEAR(landed.bottom, ground.bottom, 2) << "back on the ground, holding the last pose";
  Frames(60);
  EXPECT_EQ(hops, 1) << "told once";

  int wobbles = 0;
  // The skeleton stays and only the animation changes. The old callback must not hear the end of
  // "wobble", which is why hops is checked again below.
  sys->PlayAnimation("wobble", [&] { ++wobbles; });
  EXPECT_EQ(element->animationState()->GetCurrent(0)->animationName(), "wobble");
  Frames(40);
  EXPECT_EQ(wobbles, 1);
  EXPECT_EQ(hops, 1);
}

}  // namespace
