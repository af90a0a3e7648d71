// Sprites named by templates come from the atlases in the bundles, through ABMgr.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "BundleBuilder.h"
#include "Platform/Assets/BuiltinTemplates.h"
#include "Platform/Assets/GameObjectTemplate.h"
#include "Platform/Assets/Instantiate.h"
#include "Platform/Assets/TemplateAssets.h"
#include "Platform/Host/PlatformComponents.h"
#include "Platform/Render/RenderAssetTypes.h"
#include "Platform/Render/SoftwareRenderer.h"
#include "Platform/UI/Image.h"
#include "Scripts/Framework/Res/ABMgr.h"
#include "Scripts/Framework/Res/TemplateAssetLoader.h"
#include "TestSupport.h"

using namespace Platform;

namespace {

// Reads in binary mode so that PNG bytes pass unchanged. A file that cannot be opened gives an
// empty string.
std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class TemplateAssetLoading : public EngineTest {
 protected:
  // Registers the component and asset types, installs the resolver, and packs two bundles. The
  // atlas page is rendered here and saved to the data folder, then read back as bytes for the
  // bundle entry.
  TemplateAssetLoading() {
    RegisterPlatformComponents();
    RegisterBuiltinTemplates();
    RenderAssetTypes::Register();
    TemplateAssetLoader::Install();
    SoftwareRenderer page(64, 32);
    page.Clear(Color::Hex(0x00ff00));
    page.Present();
    const std::string png = dataFolder.File("page.png");
    EXPECT_TRUE(page.SavePng(png));
    // The 64 by 32 page holds "go" in its left half and "stop" in the top 16 rows of its right
    // half. The panel's root uses "stop", child "Go" uses "go", and child "Gone" names a sprite
    // with no frame. The "ui" bundle declares its dependency on the atlas bundle.
    bundles.File("spriteatlas", "UIAtlas.png", Bytes(png))
        .File("spriteatlas", "UIAtlas.json",
              R"({"frames": {"go": {"x": 0, "y": 0, "w": 32, "h": 32}, "stop": {"x": 32, "y": 0, "w": 32, "h": 16}},)"
              R"( "width": 64, "height": 32})")
        .File("ui", "Panel.json", R"({"name": "Panel", "components": [{"type": "RectTransform"},
              {"type": "Image", "fields": {"sprite": {"atlas": "UIAtlas", "sprite": "stop"}}}],
              "children": [{"name": "Go", "components": [{"type": "RectTransform"},
                {"type": "Image", "fields": {"sprite": {"atlas": "UIAtlas", "sprite": "go"}}}]},
              {"name": "Gone", "components": [{"type": "RectTransform"},
                {"type": "Image", "fields": {"sprite": {"atlas": "UIAtlas", "sprite": "nope"}}}]}]})")
        .DependsOn("ui", {"spriteatlas"});
    bundles.Pack();
  }
  // The resolver is static state, so it is cleared to keep it from reaching tests that run after
  // this fixture.
  ~TemplateAssetLoading() override { TemplateAssets::SetResolver(nullptr); }

  // Steps eight frames for the asynchronous load and returns null if the template did not arrive
  // by then.
  std::shared_ptr<GameObjectTemplate> LoadPanel() {
    std::shared_ptr<GameObjectTemplate> panel;
    ABMgr::Instance()->LoadResAsync<GameObjectTemplate>(
        "ui", "Panel", [&](std::shared_ptr<GameObjectTemplate> asset) { panel = std::move(asset); });
    Frames(8);
    return panel;
  }

  BundleBuilder bundles;
};

TEST_F(TemplateAssetLoading, ImagesGetTheirSpritesFromTheAtlas) {
  const auto panel = LoadPanel();
  ASSERT_TRUE(panel);
  GameObject* first = Instantiate(*panel);
  // A reference into the first instance's Image, so that instance has to stay alive for the
  // comparisons below.
  const auto& stop = first->GetComponent<Image>()->sprite();
  ASSERT_TRUE(stop);
  EXPECT_EQ(stop->name(), "stop");
  // Width 32 and height 16 come from the "stop" frame, not from the 64 by 32 page.
  EXPECT_EQ(stop->rect().width, 32);
  EXPECT_EQ(stop->rect().height, 16);
  const auto& go = first->transform()->Find("Go")->gameObject()->GetComponent<Image>()->sprite();
  ASSERT_TRUE(go);
  EXPECT_EQ(go->texture(), stop->texture()) << "one atlas page for both";
  GameObject* second = Instantiate(*panel);
  EXPECT_EQ(second->GetComponent<Image>()->sprite(), stop) << "the template keeps what it resolved";
}

TEST_F(TemplateAssetLoading, ASpriteTheAtlasLacksIsLoggedAndLeftEmpty) {
  // The temporary shared pointer keeps the template alive until Instantiate has returned. A
  // missing sprite does not stop the object tree from being made.
  GameObject* root = Instantiate(*LoadPanel());
  EXPECT_FALSE(root->transform()->Find("Gone")->gameObject()->GetComponent<Image>()->sprite());
  bool logged = false;
  // Looks for the exact line among all errors, so its position in the log does not matter. The
  // text leads from the template through the child and field to the missing sprite.
  for (const std::string& line : log.errors())
    logged =
        logged || line == "Template 'Panel': Gone: Image.sprite: the sprite 'nope' of atlas 'UIAtlas' cannot be found";
  EXPECT_TRUE(logged);
}

}  // namespace
