/*
 * Tests the checking of object templates at three depths. TemplateChecker judges the JSON text
 * alone, ContentTemplateValidator also looks up the assets a template names in a map of content
 * files, and BundlePacker runs that validator over a templates folder on disk and writes no bundle
 * when it finds a problem. The fixtures follow the same steps: the base one registers the test
 * components, without which their types would be reported as unknown, and the two derived ones add
 * content in memory or folders on disk. Expected messages start with the path of the object at
 * fault, "(root)" standing for the top one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BundleBuilder.h"
#include "Platform/Assets/AssetBundle.h"
#include "Platform/Assets/GameObjectTemplate.h"
#include "Platform/Assets/TemplateChecker.h"
#include "TemplateProbe.h"
#include "tools/bundler/BundlePacker.h"
#include "tools/bundler/ContentTemplateValidator.h"

using namespace Platform;

namespace {

std::vector<unsigned char> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// An empty list gives "", so comparing the result with "" tests for no problems and prints the
// unexpected ones when it fails.
std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& line : lines) all += "  " + line + "\n";
  return all;
}

// The test framework builds a fixture object per test, so the registration runs again before each
// one and has to bear being repeated.
class TemplateCheck : public ::testing::Test {
 protected:
  TemplateCheck() { template_test::RegisterTestComponents(); }
};

// Covers the forms a reference can take: a path alone, a path with ":Type", "." for the root, and
// null inside a list. No atlas is set up for the test that uses this, so the checker looks only at
// the shape of the sprite value, not at whether the sprite exists.
constexpr const char* kSound = R"({"name": "Panel",
  "components": [{"type": "Transform"}, {"type": "Probe", "fields": {"buddy": "Frame/Close:Probe", "target": "Frame",
                 "anchor": "Frame/Close", "marks": [".", null], "sprite": {"atlas": "UIAtlas", "sprite": "btn"}}}],
  "children": [{"name": "Frame", "children": [{"name": "Close", "components": [{"type": "Probe"}]}]}]})";

TEST_F(TemplateCheck, ASoundTemplateHasNoProblems) { EXPECT_EQ(Joined(TemplateChecker::Check(kSound)), ""); }

TEST_F(TemplateCheck, EachProblemNamesThePathInsideTheTemplate) {
  struct Case {
    const char* json;
    const char* problem;
  };
  // The number 11e308 is beyond the range of a double, which ends at about 1.8e308, so the parser
  // refuses the whole text and no field path can be given. The "buddy" cases keep two failures
  // apart: "A" or "A:Probe" finds no such component on the object, while "A:Marker" finds one of
  // the wrong type.
  const std::vector<Case> cases = {
      {"{\"name\": ", "not JSON: "},
      {R"({"components": [{"type": "Probe", "fields": {"ratio": 11e308}}]})", "not JSON: "},
      {R"({"components": [{"type": "Nope"}]})", "(root): unknown component type 'Nope'"},
      {R"({"children": [{"name": "A", "components": [{"type": "Probe", "fields": {"nope": 1}}]}]})",
       "A: Probe: unknown field 'nope'"},
      {R"({"children": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Probe", "fields": {"ratio": "x"}}]}]}]})",
       "A/B: Probe.ratio: expected a number, got \"x\""},
      {R"({"components": [{"type": "Probe", "fields": {"target": "Missing"}}]})",
       "(root): Probe.target: no object 'Missing' in the template"},
      {R"({"children": [{"name": "A"}], "components": [{"type": "Probe", "fields": {"buddy": "A"}}]})",
       "(root): Probe.buddy: 'A' has no Probe"},
      {R"({"children": [{"name": "A", "components": [{"type": "Marker"}]}], "components": [{"type": "Probe", "fields": {"buddy": "A:Marker"}}]})",
       "(root): Probe.buddy: 'A:Marker' is not a Probe"},
      {R"({"children": [{"name": "A"}], "components": [{"type": "Probe", "fields": {"buddy": "A:Probe"}}]})",
       "(root): Probe.buddy: 'A' has no Probe"},
      {R"({"components": [{"type": "Probe", "fields": {"marks": ["Nowhere"]}}]})",
       "(root): Probe.marks[0]: no object 'Nowhere' in the template"},
      {R"({"components": [{"type": "Marker"}, {"type": "Transform"}]})",
       "(root): Transform is a transform type and only the first component may be one"},
      {R"({"components": [{"type": "Probe", "fields": {"sprite": {"atlas": "UIAtlas"}}}]})",
       "(root): Probe.sprite: an atlas sprite is {\"atlas\", \"sprite\"}"},
      {R"({"children": "none"})", "(root): \"children\" must be a list of objects"},
  };
  for (const Case& c : cases) {
    const auto problems = TemplateChecker::Check(c.json);
    // It is enough that one of the problems contains the wanted text, so a case may report others
    // besides.
    bool found = false;
    for (const std::string& problem : problems) found = found || problem.find(c.problem) != std::string::npos;
    EXPECT_TRUE(found) << c.json << "\nwanted: " << c.problem << "\ngot:\n" << Joined(problems);
  }
}

TEST_F(TemplateCheck, AReferenceTakesComponentsDerivedFromItsTypeAndThePlainTransform) {
  struct Case {
    const char* fields;
    bool sound;
  };
  // A carries a Probe and a Marker, B no components at all. "base" therefore accepts "A", where
  // the Probe fits, but neither "A:Marker" nor "B". "anchor" accepts B because an object has a
  // Transform even when its JSON lists none.
  const std::vector<Case> cases = {
      {R"({"base": "A"})", true},          {R"({"base": "A:Probe"})", true}, {R"({"base": "A:Marker"})", false},
      {R"({"base": "B"})", false},         {R"({"anchor": "B"})", true},     {R"({"anchor": "A:Transform"})", true},
      {R"({"anchor": "A:Probe"})", false}, {R"({"target": "B"})", true},
  };
  for (const Case& c : cases) {
    const std::string json =
        std::string(R"({"children": [{"name": "A", "components": [{"type": "Probe"}, {"type": "Marker"}]},
        {"name": "B"}], "components": [{"type": "Probe", "fields": )") +
        c.fields + "}]}";
    const auto problems = TemplateChecker::Check(json);
    // Compared both ways: a sound reference must bring no problem, and an unsound one must bring
    // at least one.
    EXPECT_EQ(problems.empty(), c.sound) << c.fields << "\n" << Joined(problems);
  }
}

// Content for the validator: an atlas with one frame, a loose asset, and a template folder.
class TemplateValidation : public TemplateCheck {
 protected:
  // "btn" is the only frame of the atlas. The image entries hold just the letters "png", which is
  // enough because these tests turn on the names of the entries and not on pixels.
  TemplateValidation() {
    content["spriteatlas"]["UIAtlas.json"] = Bytes(R"({"frames": {"btn": {"x": 0, "y": 0, "w": 4, "h": 4}}})");
    content["spriteatlas"]["UIAtlas.png"] = Bytes("png");
    content["particlesprite"]["juice1_1_1.png"] = Bytes("png");
  }
  // Stores the text in the "ui" bundle under the given file name and validates that entry. Using
  // the same name again overwrites the earlier text, so the cases of a loop do not pile up. The
  // result is "" when the file passes.
  std::string Validate(const std::string& json, const std::string& file = "Panel.json") {
    content["ui"][file] = Bytes(json);
    return Tools::ContentTemplateValidator().Validate(content, "ui", file);
  }
  // Maps a bundle name to its files, and a file name to its bytes.
  Tools::RawContent content;
};

TEST_F(TemplateValidation, AssetsMustBeInTheContent) {
  struct Case {
    const char* sprite;
    const char* problem;  // empty: passes
  };
  // An atlas without a "bundle" is looked for in "spriteatlas", as the message for "Other" shows.
  // A loose asset is named without its extension, so "juice1_1_1" finds "juice1_1_1.png". A
  // "resource" passes although the content holds nothing of that name.
  const std::vector<Case> cases = {
      {R"({"atlas": "UIAtlas", "sprite": "btn"})", ""},
      {R"({"atlas": "UIAtlas", "sprite": "btn_red"})",
       "(root): Probe.sprite: the sprite 'btn_red' of atlas 'UIAtlas' is missing: the atlas has no such frame"},
      {R"({"atlas": "Other", "sprite": "btn"})",
       "(root): Probe.sprite: the sprite 'btn' of atlas 'Other' is missing: there is no atlas 'spriteatlas/Other.json'"},
      {R"({"atlas": "UIAtlas", "sprite": "btn", "bundle": "nowhere"})", "there is no bundle 'nowhere'"},
      {R"({"bundle": "particlesprite", "asset": "juice1_1_1"})", ""},
      {R"({"bundle": "particlesprite", "asset": "juice9_9_9"})",
       "the asset 'juice9_9_9' of bundle 'particlesprite' is missing: the bundle has no such entry"},
      {R"({"resource": "UI/Knob"})", ""},
  };
  for (const Case& c : cases) {
    const std::string problem = Validate(
        std::string(R"({"name": "P", "components": [{"type": "Probe", "fields": {"sprite": )") + c.sprite + "}}]}");
    // Passing needs a comparison of its own: find("") matches at position 0 of every string, so a
    // search would accept whatever problem came back.
    if (std::string(c.problem).empty())
      EXPECT_EQ(problem, "") << c.sprite;
    else
      EXPECT_NE(problem.find(c.problem), std::string::npos) << c.sprite << "\ngot: " << problem;
  }
}

// The validator is built without a templates folder here, so text that does not look like a
// template is let through, even when it is no JSON. The last check shows that a file in the same
// bundle that does look like one is still judged.
TEST_F(TemplateValidation, FilesThatAreNoTemplatesPass) {
  EXPECT_EQ(Tools::ContentTemplateValidator().Validate(content, "spriteatlas", "UIAtlas.json"), "");
  EXPECT_EQ(Validate("{\"frames\": {}}", "Layout.json"), "");
  EXPECT_EQ(Validate("not json at all", "Notes.json"), "") << "only the templates folder's files must be templates";
  EXPECT_NE(Validate(R"({"name": "P", "children": [{"name": "A", "components": [{"type": "Gone"}]}]})")
                .find("A: unknown component type 'Gone'"),
            std::string::npos);
}

TEST_F(TemplateValidation, EveryProblemOfAFileIsReported) {
  const std::string problem =
      Validate(R"({"components": [{"type": "Gone"}, {"type": "Probe", "fields": {"count": "x"}}]})");
  // The problems come back as one string, joined by "; " in the order of the components.
  EXPECT_NE(problem.find("(root): unknown component type 'Gone'; (root): Probe.count: expected a whole number"),
            std::string::npos)
      << problem;
}

class TemplateBundling : public TemplateCheck {
 protected:
  // The parent folders are made first because ofstream does not create them, and a file name such
  // as "sub/Item.json" has a folder of its own.
  void Template(const std::string& bundle, const std::string& file, const std::string& json) {
    const auto path = templates() / bundle / file;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << json;
  }
  std::filesystem::path templates() const { return bundles.raw().parent_path() / "Templates"; }
  // The options keep only a pointer to the validator, so it is a local that lives until Pack
  // returns. The validator and the packer are given the same templates folder; "ui/Broken.json"
  // counts as a broken template because it lies there.
  bool Pack(std::vector<std::string>& errors) {
    const Tools::ContentTemplateValidator validator(templates().string());
    Tools::BundlePacker::Options options{bundles.raw().string(), "", bundles.out().string(), &validator};
    options.templatesRoot = templates().string();
    return Tools::BundlePacker::Pack(options, errors);
  }
  BundleBuilder bundles;
};

TEST_F(TemplateBundling, TemplatesJoinTheBundleOfTheirFolder) {
  bundles.File("spriteatlas", "UIAtlas.json", R"({"frames": {"btn": {}}})");
  Template(
      "ui", "Panel.json",
      R"({"name": "Panel", "components": [{"type": "Probe", "fields": {"sprite": {"atlas": "UIAtlas", "sprite": "btn"}}}]})");
  Template("ui", "sub/Item.json", R"({"name": "Item"})");
  std::vector<std::string> errors;
  ASSERT_TRUE(Pack(errors)) << Joined(errors);
  const auto ui = AssetBundle::LoadFromFile(bundles.BundlePath("ui"));
  ASSERT_TRUE(ui);
  // An entry keeps its path below the bundle's folder, so "sub" stays part of the name.
  EXPECT_EQ(ui->GetAllAssetNames(), (std::vector<std::string>{"Panel.json", "sub/Item.json"}));
}

// Two files are broken in different ways, and the errors of both must come from a single pack, so
// the first does not hide the second.
TEST_F(TemplateBundling, ABrokenTemplateFailsThePackNamingTheFileAndThePath) {
  bundles.File("spriteatlas", "UIAtlas.json", R"({"frames": {"btn": {}}})");
  Template("ui", "Panel.json", R"({"name": "Panel", "children": [{"name": "Frame", "children": [{"name": "Close",
      "components": [{"type": "Probe", "fields": {"target": "Frame/Missing", "sprite": {"atlas": "UIAtlas", "sprite": "nope"}}}]}]}]})");
  Template("ui", "Broken.json", "{");
  std::vector<std::string> errors;
  EXPECT_FALSE(Pack(errors));
  const std::string all = Joined(errors);
  EXPECT_NE(all.find("ui/Panel.json: Frame/Close: Probe.target: no object 'Frame/Missing' in the template"),
            std::string::npos)
      << all;
  EXPECT_NE(all.find("Frame/Close: Probe.sprite: the sprite 'nope' of atlas 'UIAtlas' is missing"), std::string::npos)
      << all;
  EXPECT_NE(all.find("ui/Broken.json: not JSON"), std::string::npos) << all;
  EXPECT_FALSE(std::filesystem::exists(bundles.BundlePath("ui"))) << "nothing is written";
}

// Both folders supply "ui/Panel.json". The texts are identical, and the pack must still fail,
// because the clash is one of names and not of contents.
TEST_F(TemplateBundling, ATemplateMayNotShadowAContentFile) {
  bundles.File("ui", "Panel.json", R"({"name": "Panel"})");
  Template("ui", "Panel.json", R"({"name": "Panel"})");
  std::vector<std::string> errors;
  EXPECT_FALSE(Pack(errors));
  EXPECT_NE(Joined(errors).find("template ui/Panel.json is also a file of the content folder"), std::string::npos)
      << Joined(errors);
}

}  // namespace
