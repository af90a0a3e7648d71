/*
 * Loads object templates by two routes, from packed bundles through ABMgr and from the built-in
 * set through ResMgr, and instantiates the results to see that their components and fields arrive.
 * The fixture registers component types and built-in templates, then packs one good and one broken
 * template. Take turns a Delivery into a load callback, so a test can tell a callback that did not
 * run from one that ran with null. Asynchronous loads need Frames between the request and the
 * checks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "BundleBuilder.h"
#include "Platform/Assets/BuiltinTemplateSources.h"
#include "Platform/Assets/BuiltinTemplates.h"
#include "Platform/Assets/GameObjectTemplate.h"
#include "Platform/Assets/Instantiate.h"
#include "Platform/Assets/TemplateChecker.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/TextAsset.h"
#include "Platform/Host/PlatformComponents.h"
#include "Scripts/Framework/FrameworkComponents.h"
#include "Scripts/Framework/Music/SoundObj.h"
#include "Scripts/Framework/Pool/PoolObj.h"
#include "Scripts/Framework/Res/ABMgr.h"
#include "Scripts/Framework/Res/ResMgr.h"
#include "TestSupport.h"

using Platform::GameObjectTemplate;

namespace {

class TemplateLoad : public EngineTest {
 protected:
  // Framework types are registered beside the platform ones because the templates name PoolObj.
  // "Broken" is cut off after its first key, so it cannot be parsed. The atlas has no frames and
  // serves as the dependency of "ui".
  TemplateLoad() {
    Platform::RegisterPlatformComponents();
    RegisterFrameworkComponents();
    Platform::RegisterBuiltinTemplates();
    bundles
        .File("ui", "Panel.json", R"({"name": "Panel", "children": [{"name": "Item",
                   "components": [{"type": "Transform"}, {"type": "PoolObj", "fields": {"maxNum": 4}}]}]})")
        .File("ui", "Broken.json", "{\"name\": ")
        .File("spriteatlas", "UIAtlas.json", R"({"frames": {}})")
        .DependsOn("ui", {"spriteatlas"});
    bundles.Pack();
  }

  // What a load delivered, and on which frame.
  struct Delivery {
    int calls = 0;
    std::shared_ptr<GameObjectTemplate> asset;
    // Stays -1 until a callback runs, since 0 could be a real frame number.
    int64_t frame = -1;
  };
  // The returned callback holds a reference, so the Delivery must outlive the load. `calls` goes
  // up for a null asset too, which keeps a failed load apart from an unanswered one.
  std::function<void(std::shared_ptr<GameObjectTemplate>)> Take(Delivery& delivery) {
    return [&delivery](std::shared_ptr<GameObjectTemplate> asset) {
      ++delivery.calls;
      delivery.asset = std::move(asset);
      delivery.frame = Platform::Time::frameCount();
    };
  }

  BundleBuilder bundles;
};

TEST_F(TemplateLoad, ABundleTemplateArrivesThroughABMgrAndInstantiates) {
  Delivery delivery;
  ABMgr::Instance()->LoadResAsync<GameObjectTemplate>("ui", "Panel", Take(delivery));
  EXPECT_EQ(delivery.calls, 0) << "an asynchronous load delivers on a later frame";
  Frames(8);
  ASSERT_EQ(delivery.calls, 1);
  ASSERT_TRUE(delivery.asset);
  EXPECT_EQ(delivery.asset->name(), "Panel");
  Platform::GameObject* panel = Platform::Instantiate(*delivery.asset);
  ASSERT_TRUE(panel);
  const Platform::Transform* item = panel->transform()->Find("Item");
  ASSERT_TRUE(item);
  ASSERT_TRUE(item->gameObject()->GetComponent<PoolObj>());
  // The 4 is the "maxNum" in the bundle's JSON, carried through parsing and instantiation into the
  // component.
  EXPECT_EQ(item->gameObject()->GetComponent<PoolObj>()->maxNum, 4);
  // The streamed message is evaluated when the check fails, and then the list has an entry, so
  // front() is not called on an empty list.
  EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

TEST_F(TemplateLoad, ASynchronousLoadOfAnOpenBundleDeliversWithinTheCall) {
  Delivery first;
  // The final `true` asks for a synchronous load, so the result is checked without stepping a
  // frame.
  ABMgr::Instance()->LoadResAsync<GameObjectTemplate>("ui", "Panel", Take(first), true);
  EXPECT_EQ(first.calls, 1);
  ASSERT_TRUE(first.asset);
  // The same entry still reads as text when asked for text.
  std::shared_ptr<Platform::TextAsset> text;
  // The template argument decides what the entry is turned into: the same "Panel" gives a
  // GameObjectTemplate above and raw text here.
  ABMgr::Instance()->LoadResAsync<Platform::TextAsset>(
      "ui", "Panel", [&](std::shared_ptr<Platform::TextAsset> asset) { text = std::move(asset); }, true);
  ASSERT_TRUE(text);
  EXPECT_NE(text->text().find("\"PoolObj\""), std::string::npos);
}

TEST_F(TemplateLoad, ABrokenTemplateGivesTheCallbackNothingAndLogsWhy) {
  Delivery delivery;
  ABMgr::Instance()->LoadResAsync<GameObjectTemplate>("ui", "Broken", Take(delivery));
  Frames(8);
  // A failed parse still answers, once and with null, so a waiting caller is not left hanging.
  EXPECT_EQ(delivery.calls, 1);
  EXPECT_FALSE(delivery.asset);
  bool named = false;
  // rfind with position 0 tests for a prefix, which leaves the parser's own detail at the end of
  // the message free to vary.
  for (const std::string& line : log.errors()) named = named || line.rfind("Template 'Broken': not JSON", 0) == 0;
  EXPECT_TRUE(named);
}

TEST_F(TemplateLoad, ResMgrLoadsTheBuiltInTemplates) {
  const auto canvas = ResMgr::Instance()->Load<GameObjectTemplate>("UI/Canvas");
  ASSERT_TRUE(canvas);
  // The second load gives back the same object and adds a reference, so two loads make the count
  // 2.
  EXPECT_EQ(ResMgr::Instance()->Load<GameObjectTemplate>("UI/Canvas"), canvas);
  EXPECT_EQ(ResMgr::Instance()->GetRefCount<GameObjectTemplate>("UI/Canvas"), 2);
  const auto sound = ResMgr::Instance()->Load<GameObjectTemplate>("Sound/SoundObj");
  ASSERT_TRUE(sound);
  Platform::GameObject* player = Platform::Instantiate(*sound);
  ASSERT_TRUE(player->GetComponent<PoolObj>());
  EXPECT_GT(player->GetComponent<PoolObj>()->maxNum, 0);
}

TEST_F(TemplateLoad, BuiltInTemplatesPassTheCheckWithPlatformAndFrameworkTypes) {
  for (size_t i = 0; i < Platform::kBuiltinTemplateSourceCount; ++i) {
    const Platform::BuiltinTemplateSource& source = Platform::kBuiltinTemplateSources[i];
    // ADD_FAILURE does not end the test, so one run lists the problems of all the sources with
    // their paths.
    for (const std::string& problem : Platform::TemplateChecker::Check(source.json))
      ADD_FAILURE() << source.path << ": " << problem;
  }
  // Passing the check does not show that references between components get set, so the sound
  // template is also instantiated and its audioSource compared with the AudioSource on the same
  // object.
  Platform::GameObject* player = Platform::Instantiate(*ResMgr::Instance()->Load<GameObjectTemplate>("Sound/SoundObj"));
  ASSERT_TRUE(player->GetComponent<SoundObj>());
  EXPECT_EQ(player->GetComponent<SoundObj>()->audioSource.Get(), player->GetComponent<Platform::AudioSource>())
      << "SoundObj finds its player when it wakes";
  EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

}  // namespace
