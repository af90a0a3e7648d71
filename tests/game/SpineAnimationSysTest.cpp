// SpineAnimationSys on the skeletal-animation stand-in: skeletons swapped from the bundle
// "spine", animations on track 0, and the completion callback told once.
#include <fstream>
#include <iterator>
#include <string>

#include "BundleBuilder.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Host/EngineSetup.h"
#include "Platform/Render/SoftwareRenderer.h"
#include "Platform/Spine/SkeletonGraphic.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/Game/Effects/SpineAnimationSys.h"
#include "TestSupport.h"

namespace {

// Two parts, the arm hung on the body 60 units to the side. The last key of an animation gives its
// length: "idle" runs 1 s and "wave" 0.5 s, and the frame counts in the tests are chosen against
// these at 60 frames a second.
constexpr const char* kHero = R"({
  "parts": [{"name": "body", "size": [100, 100]}, {"name": "arm", "parent": "body", "position": [60, 0]}],
  "animations": {
    "idle": {"parts": {"body": {"position": [[0, 0, 0], [0.5, 0, 10], [1, 0, 0]]}}},
    "wave": {"parts": {"arm": {"rotation": [[0, 0], [0.25, 45], [0.5, 0]]}}}
  }
})";
// Shares no animation name with the hero, so the name found on track 0 also tells which skeleton
// is playing. "spin" mirrors the face by taking its x scale from 1 to -1 and back within 1 s.
constexpr const char* kCoin = R"({
  "parts": [{"name": "face", "size": [80, 80]}],
  "animations": {"spin": {"parts": {"face": {"scale": [[0, 1, 1], [0.5, -1, 1], [1, 1, 1]]}}}}
})";

class SpineSys : public EngineTest {
 protected:
  // The bundle must be filled before Pack() and packed before a test asks for a skeleton. Nothing
  // hands the graphic to the SpineAnimationSys; they are tied by sitting on the same object.
  SpineSys() {
    Platform::EngineSetup::InstallStandardSubsystems(engine, Platform::EngineSetup::Audio::Silent);
    bundles.File("spine", "hero_SkeletonData.json", kHero)
        .File("spine", "hero_Material.json", R"({"texture": "atlas.png"})")
        .File("spine", "coin_SkeletonData.json", kCoin)
        .File("spine", "coin_Material.json", R"({"texture": "atlas.png", "color": [1, 0.8, 0.2]})")
        .File("spine", "atlas.png", Png());
    bundles.Pack();
    Platform::GameObject* object = Platform::CreateUIObject("Hero");
    element = object->AddComponent<Platform::SkeletonGraphic>();
    sys = object->AddComponent<SpineAnimationSys>();
  }

  // Makes a real image instead of keeping bytes in the source: a white 4 by 4 page is saved to the
  // data folder and read back. The stream is binary so that no platform translates line endings
  // inside the PNG.
  std::string Png() {
    Platform::SoftwareRenderer page(4, 4);
    page.Clear(Platform::Color::White());
    page.Present();
    page.SavePng(dataFolder.File("atlas.png"));
    std::ifstream in(dataFolder.File("atlas.png"), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  // Gives an empty string both when there is no animation state yet and when track 0 is empty, so
  // a test can ask at any moment without checking for null.
  std::string Playing() const {
    const Platform::AnimationState* state = element->animationState();
    const Platform::TrackEntry* entry = state ? state->GetCurrent(0) : nullptr;
    return entry ? entry->animationName() : "";
  }

  BundleBuilder bundles;
  Platform::SkeletonGraphic* element = nullptr;
  SpineAnimationSys* sys = nullptr;
};

// The request loops, so the animation completes again and again while the callback may run only
// for the first end. 65 frames are about 1.08 s, just past one length of "idle"; 60 more reach
// 2.08 s, past the second.
TEST_F(SpineSys, ASkeletonArrivesFromTheBundleAndItsCompletionIsToldOnce) {
  int done = 0;
  sys->UpdateAnimation(
      "hero", "idle", [&] { ++done; }, true);
  EXPECT_EQ(sys->curSpineName, "hero");
  ASSERT_TRUE(element->skeletonDataAsset);
  EXPECT_EQ(element->skeletonDataAsset->name(), "hero_SkeletonData");
  ASSERT_TRUE(element->material);
  EXPECT_EQ(element->material->name(), "hero_Material");
  EXPECT_EQ(Playing(), "idle");
  EXPECT_TRUE(element->animationState()->GetCurrent(0)->loop);
  Frames(65);  // past the first loop
  EXPECT_EQ(done, 1);
  Frames(60);  // the second loop ends too, but the handler has gone
  EXPECT_EQ(done, 1);
  // No listener is left on the state, so the single call comes from the handler being removed, not
  // from a handler that stays and ignores later ends.
  EXPECT_EQ(element->animationState()->completeListenerCount(), 0);
}

TEST_F(SpineSys, TheSkeletonShownAlreadyIsNotLoadedAgain) {
  int first = 0, second = 0;
  sys->UpdateAnimation(
      "hero", "idle", [&] { ++first; }, false);
  const Platform::AnimationState* state = element->animationState();
  // Only the skeleton's name decides here: "hero" is shown already, so the whole request is
  // dropped, its animation and its callback included. To change the animation of the skeleton
  // shown, PlayAnimation is the way.
  sys->UpdateAnimation(
      "hero", "wave", [&] { ++second; }, false);
  EXPECT_EQ(element->animationState(), state) << "not re-initialised";
  EXPECT_EQ(Playing(), "idle");
  Frames(65);
  EXPECT_EQ(first, 1);
  // The dropped request's callback is not attached to the "idle" still playing, whose end reaches
  // the first callback alone.
  EXPECT_EQ(second, 0);
  sys->UpdateAnimation("coin", "spin", nullptr, true);
  EXPECT_EQ(element->skeletonDataAsset->name(), "coin_SkeletonData");
  EXPECT_EQ(Playing(), "spin");
}

TEST_F(SpineSys, AMissingSkeletonLeavesTheOneBeforeInPlace) {
  sys->UpdateAnimation("hero", "idle", nullptr, true);
  sys->UpdateAnimation("ghost", "idle", nullptr, true);
  // curSpineName holds the name last asked for, even when nothing was found for it. What is really
  // on screen has to be read from skeletonDataAsset.
  EXPECT_EQ(sys->curSpineName, "ghost");
  ASSERT_TRUE(element->skeletonDataAsset);
  EXPECT_EQ(element->skeletonDataAsset->name(), "hero_SkeletonData");
  EXPECT_EQ(element->material->name(), "hero_Material");
  EXPECT_EQ(Playing(), "idle") << "the same skeleton, played afresh";
}

// Covers both forms of PlayAnimation. With a bool it leaves an animation of that name running if
// it is current; with a callback it starts over, without looping, even when the name is the same.
TEST_F(SpineSys, PlayAnimationSwitchesOrPlaysOnceAndTells) {
  sys->UpdateAnimation("hero", "idle", nullptr, true);
  sys->PlayAnimation("wave", true);
  EXPECT_EQ(Playing(), "wave");
  EXPECT_EQ(sys->curAnimationName, "wave");
  Frames(10);
  // No frame passes between this reading and the next, so exact equality is fair: a restart would
  // have put the time back to 0.
  const float time = element->animationState()->GetCurrent(0)->trackTime;
  sys->PlayAnimation("wave", true);
  EXPECT_EQ(element->animationState()->GetCurrent(0)->trackTime, time) << "the animation playing is left alone";

  int told = 0;
  sys->PlayAnimation("wave", [&] { ++told; });
  EXPECT_FALSE(element->animationState()->GetCurrent(0)->loop);
  EXPECT_EQ(element->animationState()->GetCurrent(0)->trackTime, 0) << "once, from its start";
  // 40 frames are 0.67 s, past the 0.5 s of "wave". The next 40 would contain another end if it
  // were looping.
  Frames(40);
  EXPECT_EQ(told, 1);
  Frames(40);
  EXPECT_EQ(told, 1);
}

TEST_F(SpineSys, StopClearsTheTrackAndAnInactiveObjectIgnoresRequests) {
  sys->UpdateAnimation("hero", "idle", nullptr, true);
  sys->StopAnimation();
  EXPECT_EQ(Playing(), "");
  sys->gameObject()->SetActive(false);
  sys->PlayAnimation("wave", true);
  sys->UpdateAnimation("coin", "spin", nullptr, true);
  // Unlike the request for a missing skeleton, one made while the object is inactive is turned
  // away before its name is recorded. curAnimationName likewise stays as StopAnimation left it,
  // empty.
  EXPECT_EQ(sys->curSpineName, "hero");
  EXPECT_EQ(sys->curAnimationName, "");
  EXPECT_EQ(element->skeletonDataAsset->name(), "hero_SkeletonData");
  sys->gameObject()->SetActive(true);
  // StopAnimation emptied the track but kept the skeleton, so "wave" can play again without
  // another UpdateAnimation.
  sys->PlayAnimation("wave", true);
  EXPECT_EQ(Playing(), "wave");
}

}  // namespace
