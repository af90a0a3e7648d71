/*
 * Checks that a registered asset is made on its first load, shared by later loads and made again
 * once it has been released. The fixture registers one path with a factory that counts its runs,
 * which tells a kept asset from a rebuilt one. Asynchronous loads and releases need a frame to
 * pass before their results can be checked.
 */
#include <gtest/gtest.h>

#include "Platform/Assets/Resources.h"
#include "Platform/Core/TextAsset.h"
#include "TestSupport.h"

namespace {

using Platform::AssetType;
using Platform::Resources;
using Platform::TextAsset;

class ResourcesTest : public EngineTest {
 protected:
  ResourcesTest() {
    Resources::Clear();
    Resources::Register<TextAsset>("UI/Canvas", [this] {
      ++made;
      return std::make_shared<TextAsset>("Canvas", "canvas");
    });
  }
  // The factory captures this fixture, so it must not run after the fixture is gone.
  ~ResourcesTest() override { Resources::Clear(); }
  int made = 0;
};

TEST_F(ResourcesTest, EveryLoadOfAPathGivesTheSameAssetUntilReleased) {
  const auto first = Resources::Load<TextAsset>("UI/Canvas");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->text(), "canvas");
  EXPECT_EQ(Resources::Load("UI/Canvas", AssetType::Of<TextAsset>()), first);
  EXPECT_EQ(made, 1);
  Resources::UnloadAsset(first);
  // `first` still holds the old asset, so the new one cannot reuse its address and the comparison
  // is reliable.
  EXPECT_NE(Resources::Load<TextAsset>("UI/Canvas"), first);
  EXPECT_EQ(made, 2);
  EXPECT_EQ(first->text(), "canvas");  // its holder keeps it
}

TEST_F(ResourcesTest, AWrongTypeOrUnknownPathGivesNothing) {
  class Other : public Platform::Asset {};
  // A type mismatch yields null silently, while an unknown path also logs an error.
  EXPECT_FALSE(Resources::Load("UI/Canvas", AssetType::Of<Other>()));
  EXPECT_TRUE(log.errors().empty());
  EXPECT_FALSE(Resources::Load("UI/Nothing"));
  EXPECT_EQ(log.errors(), std::vector<std::string>{"No built-in resource 'UI/Nothing'"});
}

TEST_F(ResourcesTest, AsyncLoadsAndReleasesCompleteOnTheNextFrame) {
  auto request = Resources::LoadAsync("UI/Canvas", AssetType::Of<TextAsset>());
  EXPECT_FALSE(request->isDone);
  Frames(1);
  ASSERT_TRUE(request->isDone);
  // Weak, so that the test itself does not keep the asset in use.
  std::weak_ptr<Platform::Asset> loaded = request->asset;
  EXPECT_EQ(loaded.lock(), Resources::Load("UI/Canvas"));

  // Held by the request: kept.
  auto unload = Resources::UnloadUnusedAssets();
  Frames(1);
  EXPECT_TRUE(unload->isDone);
  EXPECT_EQ(Resources::Load("UI/Canvas"), loaded.lock());
  EXPECT_EQ(made, 1);

  // Held by nobody else: released.
  request.reset();
  unload = Resources::UnloadUnusedAssets();
  Frames(1);
  EXPECT_TRUE(loaded.expired());
  Resources::Load("UI/Canvas");
  EXPECT_EQ(made, 2);
}

}  // namespace
