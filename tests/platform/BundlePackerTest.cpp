/*
 * Tests the packer that turns folders of raw content into bundle files plus a main bundle holding
 * the manifest. Dependency resolution is checked on plain maps without touching the disk. The
 * packing tests write raw files through BundleBuilder, pack them into an output folder, and then
 * look at the files there or load them back through AssetBundle. Refusals are checked by their
 * exact error text.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "BundleBuilder.h"
#include "Platform/Assets/AssetBundle.h"
#include "Platform/Assets/AssetBundleManifest.h"
#include "Platform/Core/TextAsset.h"
#include "TestSupport.h"
#include "tools/bundler/BundlePacker.h"

namespace {

using Tools::BundlePacker;

// Binary mode keeps line endings untouched, so packed files can be compared byte for byte. A file
// that cannot be opened reads as an empty string.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Tools::RawContent ContentOf(std::initializer_list<const char*> bundles) {
  Tools::RawContent content;
  // Indexing the map inserts an empty bundle. Resolving dependencies needs the bundle names and no
  // files.
  for (const char* bundle : bundles) content[bundle];
  return content;
}

// The resolved list is in loading order: a dependency stands before whatever needs it, and appears
// once. In the diamond, a needs b and c, which both need d, so a's list is d, b, c.
TEST(BundlePackerTest, AllDependenciesComeEachAfterItsOwn) {
  struct Case {
    const char* what;
    std::map<std::string, std::vector<std::string>> direct;
    std::map<std::string, std::vector<std::string>> all;
  };
  // The right-hand map has an entry for every content bundle, even one without dependencies. In
  // the last case "later" declares dependencies but has no folder, so it is left out without an
  // error.
  const Case cases[] = {
      {"none", {}, {{"a", {}}, {"b", {}}, {"c", {}}, {"d", {}}}},
      {"chain", {{"a", {"b"}}, {"b", {"c"}}}, {{"a", {"c", "b"}}, {"b", {"c"}}, {"c", {}}, {"d", {}}}},
      {"diamond",
       {{"a", {"b", "c"}}, {"b", {"d"}}, {"c", {"d"}}},
       {{"a", {"d", "b", "c"}}, {"b", {"d"}}, {"c", {"d"}}, {"d", {}}}},
      {"listed order kept", {{"a", {"c", "b"}}}, {{"a", {"c", "b"}}, {"b", {}}, {"c", {}}, {"d", {}}}},
      {"declared ahead of its folder", {{"later", {"a"}}}, {{"a", {}}, {"b", {}}, {"c", {}}, {"d", {}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> errors;
    const auto all = BundlePacker::AllDependencies(c.direct, ContentOf({"a", "b", "c", "d"}), errors);
    ASSERT_TRUE(all) << (errors.empty() ? "" : errors.front());
    EXPECT_EQ(*all, c.all);
  }
}

TEST(BundlePackerTest, BadDependenciesAreRefusedByName) {
  struct Case {
    std::map<std::string, std::vector<std::string>> direct;
    const char* message;
  };
  // An unknown name is an error on the right-hand side of a dependency. A cycle is reported as the
  // path that leads back to its first bundle, and a bundle that needs itself is the shortest such
  // path.
  const Case cases[] = {
      {{{"a", {"nothing"}}}, "bundle 'a' depends on 'nothing', which is not a bundle"},
      {{{"a", {"Android"}}}, "bundle 'a' depends on 'Android', which is not a bundle"},
      {{{"a", {"b"}}, {"b", {"a"}}}, "bundle dependencies form a cycle: a -> b -> a"},
      {{{"a", {"a"}}}, "bundle dependencies form a cycle: a -> a"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> errors;
    EXPECT_FALSE(BundlePacker::AllDependencies(c.direct, ContentOf({"a", "b"}), errors));
    EXPECT_EQ(errors, std::vector<std::string>{c.message});
  }
}

TEST(BundlePackerTest, PacksFoldersAndTheManifestTheSameWayEveryTime) {
  LogRecorder log;
  BundleBuilder first;
  BundleBuilder second;
  // Both builders get the same input but pack separately, so anything that varied between two runs
  // would show up as differing bytes.
  for (BundleBuilder* b : {&first, &second}) {
    b->File("ui", "MainPanel.json", "{}")
        .File("spriteatlas", "FruitAtlas.png", std::string(3000, '\x7f'))
        .File("font", "ui.ttf", "TTF")
        .DependsOn("ui", {"spriteatlas", "font"});
    b->Pack();
  }
  for (const char* bundle : {"Android", "ui", "spriteatlas", "font"})
    EXPECT_EQ(ReadAll(first.BundlePath(bundle)), ReadAll(second.BundlePath(bundle))) << bundle;

  auto main = Platform::AssetBundle::LoadFromFile(first.BundlePath("Android"));
  ASSERT_TRUE(main);
  EXPECT_EQ(main->GetAllAssetNames(), std::vector<std::string>{"AssetBundleManifest.json"});
  // The manifest is listed with its .json extension but loaded by the name without it.
  const auto manifest = main->LoadAsset<Platform::AssetBundleManifest>("AssetBundleManifest");
  ASSERT_TRUE(manifest);
  // Bundles come back in alphabetical order, while the dependencies on the next line keep the
  // order in which they were declared.
  EXPECT_EQ(manifest->GetAllAssetBundles(), (std::vector<std::string>{"font", "spriteatlas", "ui"}));
  EXPECT_EQ(manifest->GetAllDependencies("ui"), (std::vector<std::string>{"spriteatlas", "font"}));
  for (const char* bundle : {"ui", "spriteatlas", "font"}) {
    const auto checksum = manifest->GetChecksum(bundle);
    ASSERT_TRUE(checksum) << bundle;
    EXPECT_EQ(checksum->sha256, first.Checksum(bundle).sha256) << bundle;
    EXPECT_EQ(checksum->size, first.Checksum(bundle).size) << bundle;
  }
  // Each entry's sum is that of the file's bytes as they were packed.
  const std::string atlas(3000, '\x7f');
  // The extra parentheses keep the commas inside the map type from splitting the macro's
  // arguments. The std::less<> has to be spelled out because maps with different comparators are
  // different types and cannot be compared.
  EXPECT_EQ(manifest->GetChecksum("spriteatlas")->entries,
            (std::map<std::string, std::string, std::less<>>{
                {"FruitAtlas.png", Platform::BundleChecksum::OfBytes(atlas.data(), atlas.size()).sha256}}));
  EXPECT_EQ(manifest->GetChecksum("ui")->entries.size(), 1u);
  EXPECT_TRUE(log.errors().empty());
}

TEST(BundlePackerTest, ABundleWhoseFolderIsGoneLeavesTheOutput) {
  BundleBuilder bundles;
  bundles.File("ui", "A.json", "{}").File("old", "B.json", "{}");
  bundles.Pack();
  ASSERT_TRUE(std::filesystem::exists(bundles.BundlePath("old")));
  // A file that is not a bundle must survive the second packing into the same folder, which
  // removes the outdated bundle.
  std::ofstream(bundles.out() / "notes.txt") << "not a bundle";
  std::filesystem::remove_all(bundles.raw() / "old");
  bundles.Pack();
  EXPECT_FALSE(std::filesystem::exists(bundles.BundlePath("old")));
  EXPECT_TRUE(std::filesystem::exists(bundles.BundlePath("ui")));
  EXPECT_TRUE(std::filesystem::exists(bundles.out() / "notes.txt"));
}

TEST(BundlePackerTest, TheContentRootMayNotHoldAMainBundleFolder) {
  BundleBuilder bundles;
  // Android is the name of the bundle that holds the manifest, so a content folder with that name
  // would collide with it.
  bundles.File("Android", "x.json", "{}");
  std::vector<std::string> errors;
  EXPECT_FALSE(BundlePacker::Pack({bundles.raw().string(), "", bundles.out().string()}, errors));
  EXPECT_EQ(errors, std::vector<std::string>{"content folder Android is reserved for the manifest"});
}

// Refuses templates with the word "Broken" in them; counts what it was asked about.
class PickyValidator : public Tools::TemplateValidator {
 public:
  // An empty result accepts the file; other text is the reason for refusing it, which the packer
  // prefixes with the bundle and file name. at() throws if the packer asks about a file that is
  // not in the content.
  std::string Validate(const Tools::RawContent& content, const std::string& bundle,
                       const std::string& file) const override {
    asked.push_back(bundle + "/" + file);
    const auto& bytes = content.at(bundle).at(file);
    return std::string(bytes.begin(), bytes.end()).find("Broken") == std::string::npos
               ? ""
               : "component 'Broken' is unknown";
  }
  // Mutable because Validate is const but still has to record its calls.
  mutable std::vector<std::string> asked;
};

TEST(BundlePackerTest, EveryJsonFileIsValidatedAndARefusalWritesNothing) {
  BundleBuilder bundles;
  bundles.File("ui", "Good.json", "{}")
      .File("ui", "Bad.JSON", "{\"Broken\":1}")
      .File("ui", "Note.txt", "Broken")
      .File("spriteatlas", "Atlas.json", "{}");
  PickyValidator validator;
  std::vector<std::string> errors;
  EXPECT_FALSE(BundlePacker::Pack({bundles.raw().string(), "", bundles.out().string(), &validator}, errors));
  // Files are visited by bundle and then by name. Bad.JSON shows that the extension's case does
  // not matter, and Note.txt is not asked about although it contains the refused word. Good.json
  // still gets its turn after the refusal.
  EXPECT_EQ(validator.asked, (std::vector<std::string>{"spriteatlas/Atlas.json", "ui/Bad.JSON", "ui/Good.json"}));
  EXPECT_EQ(errors, std::vector<std::string>{"ui/Bad.JSON: component 'Broken' is unknown"});
  // Not even the output folder is created, so a refused packing leaves no partial result behind.
  EXPECT_FALSE(std::filesystem::exists(bundles.out()));
}

TEST(BundlePackerTest, TheShippedDependencyFileNamesKnownBundles) {
  std::vector<std::string> errors;
  const auto direct = BundlePacker::ReadDependencies(FRUITSTACK_SOURCE_DIR "/Content/bundles.json", errors);
  ASSERT_TRUE(direct) << (errors.empty() ? "" : errors.front());
  // This list is kept by hand. A bundle newly named as a dependency in bundles.json has to be
  // added here too, or it is reported as not being a bundle.
  const auto content =
      ContentOf({"ui", "uicontrol", "spriteatlas", "audiomusic", "particle", "particlesprite", "spine", "font"});
  EXPECT_TRUE(BundlePacker::AllDependencies(*direct, content, errors)) << (errors.empty() ? "" : errors.front());
  // The celebration panel throws confetti textured from the particle sprites.
  EXPECT_EQ(direct->at("ui"), (std::vector<std::string>{"spriteatlas", "font", "particlesprite"}));
}

}  // namespace
