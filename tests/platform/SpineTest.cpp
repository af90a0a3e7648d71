// The skeletal-animation stand-in: the skeleton format, tracks and their completion events, the
// pose between keys, and the element reading its data and material from a bundle.
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "BundleBuilder.h"
#include "Platform/Assets/AssetBundle.h"
#include "Platform/Render/NullRenderer.h"
#include "Platform/Render/RenderAssetTypes.h"
#include "Platform/Render/SoftwareRenderer.h"
#include "Platform/Spine/AnimationState.h"
#include "Platform/Spine/SkeletonData.h"
#include "Platform/Spine/SkeletonGraphic.h"
#include "Platform/Spine/SkeletonMaterial.h"
#include "Platform/Spine/SpineComponents.h"
#include "Platform/UI/CanvasDrawer.h"
#include "UiTestSupport.h"

using namespace Platform;

namespace {

// The tests below take their expected numbers from these keys. A key is a time in seconds followed
// by its values, so [0.5, 0, 40] puts the body at (0, 40) after half a second. "bounce" gives no
// duration and gets 1 from its last key, while "wave" asks for 2 although its keys end at 0.5. The
// body must stand before the hat, because a parent has to be listed before the parts that name it.
constexpr const char* kHero = R"({
  "parts": [
    {"name": "body", "region": [0, 0, 2, 2], "size": [200, 100]},
    {"name": "hat", "parent": "body", "position": [0, 80], "size": [60, 60], "alpha": 0.5}
  ],
  "animations": {
    "bounce": {"parts": {"body": {"position": [[0, 0, 0], [0.5, 0, 40], [1, 0, 0]], "scale": [[0, 1, 1], [1, 2, 1]]},
                         "hat": {"rotation": [[0, 0], [1, 90]], "alpha": [[0, 1], [1, 0]]}}},
    "wave": {"duration": 2, "parts": {"hat": {"rotation": [[0, 0], [0.5, 30]]}}}
  }
})";

std::shared_ptr<const SkeletonData> Hero() { return SkeletonData::FromJson("hero", kHero); }

TEST(SkeletonData, PartsAndAnimationsAreRead) {
  const auto data = Hero();
  ASSERT_TRUE(data);
  ASSERT_EQ(data->parts().size(), 2u);
  EXPECT_EQ(data->parts()[1].parent, 0);
  EXPECT_EQ(data->parts()[1].position.y, 80);
  ASSERT_TRUE(data->FindAnimation("bounce"));
  EXPECT_FLOAT_EQ(data->FindAnimation("bounce")->duration, 1) << "the last key's time";
  EXPECT_FLOAT_EQ(data->FindAnimation("wave")->duration, 2) << "as given";
  EXPECT_EQ(data->FindAnimation("jump"), nullptr);
}

// A refused text must give both a null pointer and exactly one logged error; the wording of the
// reason is not compared here.
TEST(SkeletonData, WhatIsNoSkeletonIsRefusedWithAReason) {
  LogRecorder log;
  struct Case {
    const char* what;
    const char* json;
  };
  for (const Case& c : {
           Case{"not JSON", "{\"parts\": "},
           Case{"no parts", R"({"animations": {}})"},
           Case{"a part without a name", R"({"parts": [{"size": [1, 1]}]})"},
           Case{"a twice-used name", R"({"parts": [{"name": "a"}, {"name": "a"}]})"},
           Case{"a parent that comes later", R"({"parts": [{"name": "a", "parent": "b"}, {"name": "b"}]})"},
           Case{"a size that is no pair", R"({"parts": [{"name": "a", "size": 3}]})"},
           Case{"an animation of a missing part",
                R"({"parts": [{"name": "a"}], "animations": {"x": {"parts": {"b": {}}}}})"},
           Case{"keys out of order",
                R"({"parts": [{"name": "a"}], "animations": {"x": {"parts": {"a": {"alpha": [[1, 0], [0, 1]]}}}}})"},
       }) {
    // One recorder serves the whole loop and its errors add up, so each case is measured against
    // the count just before it.
    const size_t before = log.errors().size();
    EXPECT_FALSE(SkeletonData::FromJson("bad", c.json)) << c.what;
    EXPECT_EQ(log.errors().size(), before + 1) << c.what;
  }
}

TEST(AnimationState, CompletesEachLoopOrOnceAndHoldsTheLastPose) {
  AnimationState state(Hero());
  std::vector<std::string> heard;
  state.AddCompleteListener([&](TrackEntry& entry) { heard.push_back(entry.animationName()); });
  state.SetAnimation(0, "bounce", true);
  // Small steps carry the looping 1 s "bounce" past its end at about 1 s and 2 s and stop halfway
  // through the third round, hence two events.
  for (int i = 0; i < 150; ++i) state.Update(1.0f / 60);  // 2.5 s
  EXPECT_EQ(heard, (std::vector<std::string>{"bounce", "bounce"}));
  heard.clear();
  state.SetAnimation(0, "bounce", false);
  for (int i = 0; i < 150; ++i) state.Update(1.0f / 60);
  EXPECT_EQ(heard, std::vector<std::string>{"bounce"});
  std::vector<AnimationState::PartPose> pose;
  // Apply fills the poses in the order of parts(), so index 0 is the body and index 1 the hat.
  state.Apply(pose);
  EXPECT_FLOAT_EQ(pose[0].scale.x, 2) << "held at its end";
  heard.clear();
  state.SetEmptyAnimation(0, 0);
  for (int i = 0; i < 150; ++i) state.Update(1.0f / 60);
  EXPECT_TRUE(heard.empty()) << "the empty animation never completes";
  // The body gives no scale in the JSON, so its setup scale is 1; a 2 here would mean that the
  // held pose of "bounce" was still applied.
  state.Apply(pose);
  EXPECT_FLOAT_EQ(pose[0].scale.x, 1) << "the setup pose";
}

TEST(AnimationState, PosesAreInterpolatedBetweenKeysOnTheSetupPose) {
  AnimationState state(Hero());
  state.SetAnimation(0, "bounce", false);
  state.Update(0.25f);
  std::vector<AnimationState::PartPose> pose;
  state.Apply(pose);
  // At 0.25 s the body is halfway between its position keys at 0 and 0.5, so y is 40 * 0.5 = 20.
  // The other keys span the full second and are a quarter along: 1 + 0.25, 90 * 0.25 and 1 - 0.25.
  EXPECT_FLOAT_EQ(pose[0].position.y, 20);
  EXPECT_FLOAT_EQ(pose[0].scale.x, 1.25f);
  EXPECT_FLOAT_EQ(pose[1].rotation, 22.5f);
  EXPECT_FLOAT_EQ(pose[1].alpha, 0.5f * 0.75f) << "the setup alpha times the key's";
  EXPECT_FLOAT_EQ(pose[1].position.y, 80) << "no position keys: the setup position";
}

TEST(AnimationState, ListenersMayLeaveOrChangeTheTrackWhileTold) {
  LogRecorder log;
  AnimationState state(Hero());
  int first = 0, second = 0;
  // The id is known only once AddCompleteListener returns, when the lambda is already built, so
  // the lambda captures this variable by reference and reads it when called.
  int firstId = 0;
  firstId = state.AddCompleteListener([&](TrackEntry&) {
    ++first;
    state.RemoveCompleteListener(firstId);
    state.SetAnimation(0, "wave", false);
  });
  state.AddCompleteListener([&](TrackEntry&) { ++second; });
  state.SetAnimation(0, "bounce", true);
  // This goes just past the end of "bounce" once. Within that one event the first listener removes
  // itself and puts "wave" on the track, so both the listener list and the track change while the
  // event is being delivered.
  state.Update(1.01f);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1) << "the event reaches the others too";
  EXPECT_EQ(state.completeListenerCount(), 1);
  ASSERT_TRUE(state.GetCurrent(0));
  EXPECT_EQ(state.GetCurrent(0)->animationName(), "wave");
  // "wave" lasts 2 s and does not loop, so 2.5 s ends it once, with only the second listener left
  // to count it.
  state.Update(2.5f);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);
  EXPECT_EQ(state.SetAnimation(0, "jump", false), nullptr) << "no such animation";
  EXPECT_TRUE(log.Contains("Skeleton 'hero' has no animation 'jump'"));
  EXPECT_EQ(state.GetCurrent(0)->animationName(), "wave") << "the track is left as it was";
  state.ClearTracks();
  EXPECT_EQ(state.GetCurrent(0), nullptr);
}

class SkeletonElement : public UiTest {
 protected:
  SkeletonElement() {
    RenderAssetTypes::Register();
    RegisterSpineComponents();
  }

  // A 4 x 4 red texture, as PNG bytes.
  std::string RedPng() {
    SoftwareRenderer page(4, 4);
    page.Clear(Color::Hex(0xff0000));
    page.Present();
    const std::string path = dataFolder.File("hero.png");
    EXPECT_TRUE(page.SavePng(path));
    // Binary mode keeps the PNG bytes as they are; text mode may translate line endings on some
    // platforms.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
};

TEST_F(SkeletonElement, ReadsItsDataAndMaterialFromABundleAndDrawsEveryPart) {
  BundleBuilder bundles;
  // The materials name their texture by file name. "hero.png" is packed beside them and
  // "missing.png" is not, so the second material must fail to load as a whole.
  bundles.File("spine", "hero_SkeletonData.json", kHero)
      .File("spine", "hero_Material.json", R"({"texture": "hero.png", "color": [1, 1, 1, 1]})")
      .File("spine", "broken_Material.json", R"({"texture": "missing.png"})")
      .File("spine", "hero.png", RedPng());
  bundles.Pack();
  auto bundle = AssetBundle::LoadFromFile(bundles.BundlePath("spine"));
  ASSERT_TRUE(bundle);
  auto data = bundle->LoadAsset<SkeletonData>("hero_SkeletonData");
  auto material = bundle->LoadAsset<SkeletonMaterial>("hero_Material");
  ASSERT_TRUE(data);
  ASSERT_TRUE(material);
  ASSERT_TRUE(material->mainTexture());
  EXPECT_EQ(material->mainTexture()->width(), 4);
  EXPECT_FALSE(bundle->LoadAsset<SkeletonMaterial>("broken_Material"));

  GameObject* object = CreateUIObject("Hero", canvas->transform());
  auto* element = object->AddComponent<SkeletonGraphic>();
  EXPECT_FALSE(element->IsValid());
  // The data, material and starting animation are set before Initialize, which builds the
  // animation state from them.
  element->skeletonDataAsset = data;
  element->material = material;
  element->startingAnimation = "bounce";
  element->startingLoop = true;
  element->Initialize(false);
  ASSERT_TRUE(element->animationState());
  EXPECT_EQ(element->animationState()->GetCurrent(0)->animationName(), "bounce");
  Frames(15);
  EXPECT_NEAR(element->animationState()->GetCurrent(0)->trackTime, 0.25f, 1e-4f) << "it runs with the frames";

  // NullRenderer records the draw calls, so geometry is counted instead of pixels: three indices
  // make a triangle, and two quads of two triangles give 4.
  NullRenderer renderer(1080, 1920);
  CanvasDrawer::DrawAll(renderer);
  int triangles = 0;
  for (const auto& call : renderer.calls()) triangles += static_cast<int>(call.indices.size() / 3);
  EXPECT_EQ(triangles, 4) << "two parts, a quad each";
}

}  // namespace
