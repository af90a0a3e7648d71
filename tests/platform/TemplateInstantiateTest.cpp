/*
 * Tests how templates and live objects are turned into new object trees. A JSON text is parsed
 * into a GameObjectTemplate, and Instantiate builds the objects, fills in fields and references,
 * and only then wakes the active ones. The same function, given a live object, copies its current
 * values and points references within the tree at the copy. Most problems in a template cost just
 * the faulty part and log an error with its path, while text that is no JSON object gives no
 * template. The test components record what they saw when they woke, which makes the order of
 * these steps visible.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Assets/BuiltinTemplates.h"
#include "Platform/Assets/GameObjectTemplate.h"
#include "Platform/Assets/Instantiate.h"
#include "Platform/Assets/Resources.h"
#include "Platform/Assets/TemplateAssets.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/World.h"
#include "TemplateProbe.h"
#include "TestSupport.h"

using namespace Platform;
using template_test::E_Mood;
using template_test::Marker;
using template_test::Probe;
using template_test::Stray;

namespace {

// Registers the test components before a test body runs, since a template can only name types that
// are registered. Clearing the resolver afterwards matters because it is shared by the whole
// process: one test installs a lambda that refers to its local variables, and other tests rely on
// no resolver being there.
class TemplateInstantiate : public EngineTest {
 protected:
  TemplateInstantiate() { template_test::RegisterTestComponents(); }
  ~TemplateInstantiate() override { TemplateAssets::SetResolver(nullptr); }

  // The name given here is the one that errors quote, as in "Template 'Panel': ...", even where
  // the JSON calls its object "P".
  static std::shared_ptr<GameObjectTemplate> Make(const std::string& json, const std::string& name = "Panel") {
    return GameObjectTemplate::FromJson(name, json);
  }
  // Gives null when a step of the path is missing. Several tests use the result without a check,
  // so they rely on the tree having been built as the template describes.
  static GameObject* Child(GameObject* object, const std::string& path) {
    Transform* found = object->transform()->Find(path);
    return found ? found->gameObject() : nullptr;
  }
  // Looks for a part of a line among the errors collected so far in this test, so a message left
  // by an earlier step of the same test would match too.
  bool Logged(const std::string& part) const {
    for (const std::string& line : log.errors())
      if (line.find(part) != std::string::npos) return true;
    return false;
  }
  std::string Errors() const {
    std::string all;
    for (const std::string& line : log.errors()) all += line + "\n";
    return all;
  }
};

// The tree behind most tests here. The root's Probe refers to Close and Close's Probe refers back
// to the root through ".:Probe", so the references can only be completed once both objects exist.
// Paths start at the root of the template, not at the object that holds the field. "offset" and
// "tint" give only some of their values on purpose, Hidden starts inactive, and the root's Marker
// starts disabled.
constexpr const char* kPanel = R"({
  "name": "Panel", "tag": "UI",
  "components": [
    {"type": "Transform", "fields": {"localPosition": [1, 2, 3], "localRotation": 30, "localScale": [2, 2, 1]}},
    {"type": "Probe", "fields": {
      "label": "root", "flag": true, "count": 7, "ratio": 0.25, "mood": "Angry",
      "size": [10, 20], "offset": {"z": 5}, "tint": [0.5, 0.25], "steps": [1, 2, 3],
      "target": "Frame/Close", "buddy": "Frame/Close", "base": "Frame/Close", "anchor": "Frame", "marks": ["", "Frame", "Hidden"],
      "speed": 4.5}},
    {"type": "Marker", "enabled": false}
  ],
  "children": [
    {"name": "Frame", "components": [{"type": "Transform"}, {"type": "Marker"}], "children": [
      {"name": "Close", "components": [{"type": "Probe", "fields": {"count": 1, "buddy": ".:Probe"}}]}
    ]},
    {"name": "Hidden", "active": false, "components": [{"type": "Probe", "fields": {"count": 2}}]}
  ]
})";

TEST_F(TemplateInstantiate, BuildsTheTreeWithNamesFlagsAndEveryKindOfFieldValue) {
  const auto panel = Make(kPanel);
  ASSERT_TRUE(panel);
  GameObject* parent = GameObject::Create("Holder");
  // Takes sibling index 0, so that index 1 for the new root shows it was added behind the children
  // already there.
  GameObject::Create("Earlier", parent->transform());
  GameObject* root = Instantiate(*panel, parent->transform());
  ASSERT_TRUE(root);
  EXPECT_TRUE(log.errors().empty()) << Errors();

  EXPECT_EQ(root->name(), "Panel(Clone)");
  EXPECT_EQ(root->tag(), "UI");
  EXPECT_EQ(root->transform()->parent(), parent->transform());
  EXPECT_EQ(root->transform()->GetSiblingIndex(), 1) << "placed as the last child";
  EXPECT_EQ(root->transform()->localPosition(), Vector3(1, 2, 3));
  EXPECT_FLOAT_EQ(root->transform()->localRotation(), 30);
  EXPECT_EQ(root->transform()->localScale(), Vector3(2, 2, 1));

  ASSERT_EQ(root->transform()->childCount(), 2);
  EXPECT_EQ(root->transform()->GetChild(0)->gameObject()->name(), "Frame");
  EXPECT_EQ(root->transform()->GetChild(1)->gameObject()->name(), "Hidden");
  GameObject* close = Child(root, "Frame/Close");
  GameObject* hidden = Child(root, "Hidden");
  ASSERT_TRUE(close && hidden);
  EXPECT_TRUE(close->activeInHierarchy());
  EXPECT_FALSE(hidden->activeSelf());

  // The expected values below are those written in kPanel. "speed" differs from the plain fields
  // in that it is applied through a setter, so the number of calls is checked along with the
  // value.
  const Probe* probe = root->GetComponent<Probe>();
  ASSERT_TRUE(probe);
  EXPECT_EQ(probe->label, "root") << "a field of the base class's table";
  EXPECT_TRUE(probe->flag);
  EXPECT_EQ(probe->count, 7);
  EXPECT_FLOAT_EQ(probe->ratio, 0.25f);
  EXPECT_EQ(probe->mood, E_Mood::Angry);
  EXPECT_EQ(probe->size, Vector2(10, 20));
  EXPECT_EQ(probe->offset, Vector3(0, 0, 5)) << "an object sets only the fields it names";
  EXPECT_FLOAT_EQ(probe->tint.r, 0.5f);
  EXPECT_FLOAT_EQ(probe->tint.g, 0.25f);
  EXPECT_FLOAT_EQ(probe->tint.a, 1) << "a list sets the first fields in order";
  EXPECT_EQ(probe->steps, (std::vector<int>{1, 2, 3}));
  EXPECT_FLOAT_EQ(probe->speed(), 4.5f);
  EXPECT_EQ(probe->speedSets, 1) << "the setter ran once";
  EXPECT_EQ(probe->target.Get(), close);
  EXPECT_EQ(probe->buddy.Get(), close->GetComponent<Probe>()) << "a path alone gives the first fitting component";
  EXPECT_EQ(probe->base.Get(), close->GetComponent<Probe>()) << "a reference to a base class takes a derived one";
  EXPECT_EQ(probe->anchor.Get(), Child(root, "Frame")->transform());
  ASSERT_EQ(probe->marks.size(), 3u);
  EXPECT_EQ(probe->marks[0].Get(), root) << "\"\" is the root";
  EXPECT_EQ(probe->marks[2].Get(), hidden);
  EXPECT_EQ(close->GetComponent<Probe>()->buddy.Get(), probe) << "\".:Probe\" is the root's Probe";

  // The Transform counts as a component and comes first, followed by the Probe and then the
  // Marker, so index 2 is the one the template disables.
  const auto& components = root->components();
  ASSERT_EQ(components.size(), 3u);
  EXPECT_FALSE(components[2]->enabled()) << "\"enabled\": false";
  EXPECT_TRUE(Child(root, "Frame")->GetComponent<Marker>());
}

// Both trees come from one template object. Each root's "target" must lead to the Close of its own
// tree; a reference resolved once and kept in the template would send the second root into the
// first tree.
TEST_F(TemplateInstantiate, EachInstanceGetsItsOwnObjectsAndReferences) {
  const auto panel = Make(kPanel);
  GameObject* first = Instantiate(*panel);
  GameObject* second = Instantiate(*panel);
  ASSERT_TRUE(first && second);
  EXPECT_NE(first, second);
  EXPECT_EQ(first->transform()->parent(), nullptr);
  EXPECT_EQ(second->GetComponent<Probe>()->target.Get(), Child(second, "Frame/Close"));
  EXPECT_EQ(first->GetComponent<Probe>()->target.Get(), Child(first, "Frame/Close"));
  EXPECT_EQ(panel->root().name, "Panel") << "the template itself is untouched";
}

// "seen" holds what a Probe found at the moment it woke, not what is true now. The two Probes
// refer to each other, which shows the order: the root finds its buddy set but still asleep, and
// Close, woken later, finds the root awake already.
TEST_F(TemplateInstantiate, AwakeRunsAfterEveryObjectAndFieldOfTheCopyIsThere) {
  const auto panel = Make(kPanel);
  GameObject* root = Instantiate(*panel);
  const Probe* rootProbe = root->GetComponent<Probe>();
  const Probe* closeProbe = Child(root, "Frame/Close")->GetComponent<Probe>();
  EXPECT_EQ(rootProbe->seen->calls, 1);
  EXPECT_EQ(rootProbe->seen->childCount, 2);
  EXPECT_EQ(rootProbe->seen->count, 7);
  EXPECT_TRUE(rootProbe->seen->buddySet) << "the reference is set before the root wakes";
  EXPECT_FALSE(rootProbe->seen->buddyAwake) << "parents wake before their children";
  EXPECT_EQ(closeProbe->seen->count, 1);
  EXPECT_TRUE(closeProbe->seen->buddyAwake);
  const Probe* hiddenProbe = Child(root, "Hidden")->GetComponent<Probe>();
  EXPECT_EQ(hiddenProbe->seen->calls, 0) << "an inactive child sleeps until it is activated";
  // The fields were filled in while the object was inactive, so waking it now must show the count
  // of 2 from the template.
  Child(root, "Hidden")->SetActive(true);
  EXPECT_EQ(hiddenProbe->seen->calls, 1);
  EXPECT_EQ(hiddenProbe->seen->count, 2);
}

// An inactive root holds back its own components too. They exist and can be fetched straight away,
// but wake exactly once, when the root is activated, with their values in place.
TEST_F(TemplateInstantiate, AnInactiveRootWakesNothingUntilActivated) {
  const auto sleeper =
      Make(R"({"name": "Sleeper", "active": false, "components": [{"type": "Probe", "fields": {"count": 3}}]})");
  GameObject* root = Instantiate(*sleeper);
  ASSERT_TRUE(root);
  EXPECT_FALSE(root->activeSelf());
  const Probe* probe = root->GetComponent<Probe>();
  EXPECT_EQ(probe->seen->calls, 0);
  root->SetActive(true);
  EXPECT_EQ(probe->seen->calls, 1);
  EXPECT_EQ(probe->seen->count, 3);
}

// The same [5, 0, 0] is read in two ways under a parent at x = 10. By default it is local, giving
// a world x of 10 + 5 = 15; with the flag it is the world position itself, so x stays 5 below the
// same parent.
TEST_F(TemplateInstantiate, WorldPositionStaysTakesTheRootValuesAsWorldValues) {
  const auto item =
      Make(R"({"name": "Item", "components": [{"type": "Transform", "fields": {"localPosition": [5, 0, 0]}}]})");
  GameObject* parent = GameObject::Create("Parent");
  parent->transform()->SetLocalPosition({10, 0, 0});
  GameObject* local = Instantiate(*item, parent->transform());
  GameObject* world = Instantiate(*item, parent->transform(), true);
  EXPECT_EQ(local->transform()->position(), Vector3(15, 0, 0));
  EXPECT_EQ(world->transform()->position(), Vector3(5, 0, 0));
}

TEST_F(TemplateInstantiate, AssetsComeFromTheResolverOncePerTemplate) {
  int asked = 0;
  // The resolver is told both the reference and the asset type the field wants. The atlas
  // reference in the JSON names no bundle, yet arrives here with "spriteatlas" filled in.
  // Returning null is how the resolver says that it has no such asset.
  TemplateAssets::SetResolver([&](const TemplateAssetRef& ref, const AssetType& type) -> std::shared_ptr<Asset> {
    ++asked;
    EXPECT_EQ(type.name, "Sprite");
    if (ref.bundle == "spriteatlas" && ref.asset == "UIAtlas" && ref.sprite == "btn")
      return std::make_shared<template_test::Sprite>("btn");
    return nullptr;
  });
  const auto button = Make(R"({"name": "Button", "components": [
      {"type": "Probe", "fields": {"sprite": {"atlas": "UIAtlas", "sprite": "btn"}}}]})");
  GameObject* first = Instantiate(*button);
  GameObject* second = Instantiate(*button);
  ASSERT_TRUE(first->GetComponent<Probe>()->sprite);
  EXPECT_EQ(first->GetComponent<Probe>()->sprite->name(), "btn");
  // Both instances hold the very same sprite, which fits the single question counted below: the
  // result is kept with the template and shared, not loaded for each instance.
  EXPECT_EQ(first->GetComponent<Probe>()->sprite, second->GetComponent<Probe>()->sprite);
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(log.errors().empty()) << Errors();
}

// Each bad template still gives an object, with the bad part left out and one error that names
// the template, the object's path and the problem.
TEST_F(TemplateInstantiate, BadPartsAreLoggedWithTheirPathAndLeftOut) {
  struct Case {
    const char* json;
    std::vector<const char*> logged;
  };
  // Each entry pairs a template with message parts that must be logged. The count 4000000000 is a
  // whole number but above 2147483647, the largest signed 32-bit value, so it has a message of its
  // own apart from 1.5. In "size" and "steps" the path goes down to the element at fault, as in
  // "size.y" and "steps[1]". The atlas case depends on no resolver being installed.
  const std::vector<Case> cases = {
      {R"({"name": "P", "components": [{"type": "Probee"}]})",
       {"Template 'Panel': (root): unknown component type 'Probee'"}},
      {R"({"name": "P", "children": [{"name": "A", "components": [{"type": "Probe", "fields": {"cuont": 1}}]}]})",
       {"Template 'Panel': A: Probe: unknown field 'cuont'"}},
      {R"({"name": "P", "components": [{"type": "Probe", "fields": {"flag": "yes"}}]})",
       {"(root): Probe.flag: expected true or false, got \"yes\""}},
      {R"({"name": "P", "components": [{"type": "Probe", "fields": {"count": 1.5}}]})",
       {"Probe.count: expected a whole number, got 1.5"}},
      {R"({"name": "P", "components": [{"type": "Probe", "fields": {"count": 4000000000}}]})",
       {"Probe.count: the number 4000000000 does not fit in 32 bits"}},
      {R"({"name": "P", "components": [{"type": "Probe", "fields": {"mood": "Sleepy"}}]})",
       {"Probe.mood: \"Sleepy\" is not a value of E_Mood"}},
      {R"({"name": "P", "components": [{"type": "Probe", "fields": {"size": [1, "2"]}}]})",
       {"Probe.size.y: expected a number, got \"2\""}},
      {R"({"name": "P", "components": [{"type": "Probe", "fields": {"steps": [1, true]}}]})",
       {"Probe.steps[1]: expected a whole number, got true"}},
      {R"({"name": "P", "components": [{"type": "Probe", "fields": {"tint": {"red": 1}}}]})",
       {"Probe.tint: Tint has no field 'red'"}},
      {R"({"name": "P", "components": [{"type": "Probe", "fields": {"target": "Frame/Gone"}}]})",
       {"Probe.target: no object 'Frame/Gone' in the template"}},
      {R"({"name": "P", "children": [{"name": "A"}], "components": [{"type": "Probe", "fields": {"buddy": "A"}}]})",
       {"Probe.buddy: 'A' has no Probe"}},
      {R"({"name": "P", "children": [{"name": "A", "components": [{"type": "Marker"}]}],
           "components": [{"type": "Probe", "fields": {"buddy": "A:Marker"}}]})",
       {"Probe.buddy: 'A:Marker' is not a Probe"}},
      {R"({"name": "P", "components": [{"type": "Probe", "fields": {"buddy": ".:Nope"}}]})",
       {"Probe.buddy: '.:Nope' names an unknown component type"}},
      {R"({"name": "P", "components": [{"type": "Probe", "fields": {"target": "A//B"}}]})",
       {"Probe.target: the path has an empty step"}},
      {R"({"name": "P", "components": [{"type": "Probe", "fields": {"target": 5}}]})",
       {"Probe.target: a reference is a path string or null, not 5"}},
      {R"({"name": "P", "components": [{"type": "Probe", "fields": {"sprite": {"atlas": "A", "sprite": "b"}}}]})",
       {"Probe.sprite: no loader is installed for the sprite 'b' of atlas 'A'"}},
      {R"({"name": "P", "components": [{"type": "Probe", "fields": {"sprite": "btn"}}]})",
       {"Probe.sprite: an asset is {\"atlas\", \"sprite\"}, {\"bundle\", \"asset\"} or {\"resource\"}, not \"btn\""}},
      {R"({"name": "P", "components": [{"type": "Probe"}, {"type": "Transform"}]})",
       {"(root): Transform is a transform type and only the first component may be one; left out"}},
      {R"({"name": "P", "components": [{"type": "SkewTransform", "fields": {"sizeDelta": [1, 1]}}]})",
       {"(root): unknown component type 'SkewTransform'; a plain Transform is used"}},
      {R"({"name": "P", "children": [7, {"name": "B"}]})", {"(root): child 0 is not an object but 7; left out"}},
      {R"({"name": "P", "components": {"type": "Probe"}})", {"(root): \"components\" must be a list"}},
      {R"({"name": "P", "components": [{"fields": {}}]})", {"(root): component 0 has no \"type\"; left out"}},
      {R"({"name": "P", "childs": []})", {"(root): an object has no key \"childs\""}},
      {R"({"name": "P", "children": [{"name": "A/B"}]})", {"A/B: the name 'A/B' has a '/' or ':'"}},
      {R"({"name": "P", "active": "no"})", {"(root): \"active\" must be true or false, not \"no\""}},
  };
  for (const Case& c : cases) {
    // A fresh recorder for each case keeps a message of one template from satisfying the next.
    LogRecorder recorder;
    const auto made = Make(c.json);
    // Both the template and its object must exist in spite of the error, since a bad part is
    // dropped and the rest is still built.
    ASSERT_TRUE(made) << c.json;
    GameObject* root = Instantiate(*made);
    ASSERT_TRUE(root) << c.json;
    // Read after both steps, so it does not matter whether the problem is logged while the text is
    // parsed or while the object is built.
    const auto errors = recorder.errors();
    for (const char* part : c.logged) {
      bool found = false;
      for (const std::string& line : errors) found = found || line.find(part) != std::string::npos;
      std::string all;
      for (const std::string& line : errors) all += "  " + line + "\n";
      EXPECT_TRUE(found) << c.json << "\nwanted: " << part << "\ngot:\n" << all;
    }
  }
}

// Two of the four fields are wrong. In "steps" the first element is valid, yet the list must stay
// empty instead of ending up as {1}. The fields before and after the wrong ones keep their given
// values.
TEST_F(TemplateInstantiate, AWrongValueLeavesItsFieldAndTheOthersStillApply) {
  const auto made = Make(R"({"name": "P", "components": [{"type": "Probe", "fields":
      {"count": 5, "steps": [1, "x"], "speed": "fast", "flag": true}}]})");
  const Probe* probe = Instantiate(*made)->GetComponent<Probe>();
  EXPECT_EQ(probe->count, 5);
  EXPECT_TRUE(probe->flag);
  EXPECT_TRUE(probe->steps.empty()) << "the list is checked in full before it is written";
  EXPECT_EQ(probe->speedSets, 0) << "no setter call for a wrong value";
}

// The limit of the tolerance shown above: when the text does not parse, or parses to something
// other than an object, there is nothing to build from and the result is null.
TEST_F(TemplateInstantiate, TextThatIsNoTemplateGivesNothingAndSaysWhy) {
  EXPECT_FALSE(Make("{\"name\": \"P\",,}"));
  EXPECT_TRUE(Logged("Template 'Panel': not JSON: ")) << Errors();
  EXPECT_FALSE(Make("[1, 2]"));
  EXPECT_TRUE(Logged("Template 'Panel': a template is a JSON object, not [1,2]")) << Errors();
}

TEST_F(TemplateInstantiate, CopiesALiveObjectWithItsChildrenComponentsAndValues) {
  // The temporary template is gone after this statement, and the tree is used throughout the test,
  // so an instance must not depend on its template staying alive.
  GameObject* original = Instantiate(*Make(kPanel));
  original->SetTag("Copied");
  Probe* probe = original->GetComponent<Probe>();
  // These values differ from kPanel, so the copy can only have them by reading the live object.
  // "target" is moved to an object outside the tree, and "marks" gains it as a fourth entry, which
  // puts inner and outer references in one list.
  probe->count = 42;
  probe->steps = {9};
  probe->SetSpeed(2);
  GameObject* outside = GameObject::Create("Outside");
  probe->target = outside;
  probe->marks.push_back(outside);
  // Stray is not registered, so the copy has no way to reproduce it. It is left out with an error,
  // and the rest of the object is copied as usual.
  original->AddComponent<Stray>();
  GameObject* parent = GameObject::Create("Parent");

  GameObject* copy = Instantiate(original, parent->transform());
  ASSERT_TRUE(copy);
  // The suffix is added to the name the original has now, which already ends in "(Clone)".
  EXPECT_EQ(copy->name(), "Panel(Clone)(Clone)");
  EXPECT_EQ(copy->tag(), "Copied");
  EXPECT_EQ(copy->transform()->parent(), parent->transform());
  EXPECT_EQ(copy->transform()->localPosition(), Vector3(1, 2, 3));
  EXPECT_TRUE(
      Logged("Instantiate 'Panel(Clone)': (root): a component of unregistered type template_test::Stray is left out"))
      << Errors();
  EXPECT_FALSE(copy->GetComponent<Stray>());

  const Probe* copied = copy->GetComponent<Probe>();
  ASSERT_TRUE(copied);
  EXPECT_NE(copied, probe);
  EXPECT_EQ(copied->count, 42);
  EXPECT_EQ(copied->steps, (std::vector<int>{9}));
  EXPECT_FLOAT_EQ(copied->speed(), 2);
  EXPECT_EQ(copied->mood, E_Mood::Angry);
  EXPECT_EQ(copied->target.Get(), outside) << "a reference outside the copied tree stays";
  EXPECT_EQ(copied->buddy.Get(), Child(copy, "Frame/Close")->GetComponent<Probe>())
      << "one inside points into the copy";
  EXPECT_EQ(copied->anchor.Get(), Child(copy, "Frame")->transform());
  // Three marks come from the template and one was added above. The first three are turned to the
  // matching objects of the copy, and the fourth still leads to the outside object.
  ASSERT_EQ(copied->marks.size(), 4u);
  EXPECT_EQ(copied->marks[0].Get(), copy);
  EXPECT_EQ(copied->marks[2].Get(), Child(copy, "Hidden"));
  EXPECT_EQ(copied->marks[3].Get(), outside);
  // The way back is redirected too: the copied Close refers to the copied root, not to the
  // original's Probe.
  EXPECT_EQ(Child(copy, "Frame/Close")->GetComponent<Probe>()->buddy.Get(), copied);
  EXPECT_FALSE(Child(copy, "Hidden")->activeSelf());
  EXPECT_FALSE(copy->components()[2]->enabled());
  // One call shows that the copy woke by itself and did not take over the record of the original,
  // which had woken earlier.
  EXPECT_EQ(copied->seen->calls, 1);
  EXPECT_EQ(copied->seen->count, 42) << "the copy wakes with its values in place";

  // Turning the references around must happen on the copy alone, so the original's buddy still has
  // to be its own Close.
  EXPECT_EQ(probe->buddy.Get(), Child(original, "Frame/Close")->GetComponent<Probe>()) << "the original is untouched";
}

// Mixed has an interface part next to its component part. A field written at the wrong place
// within the object could land in "heard", which is why that is checked to be 0 as well as "level"
// to be 5.
TEST_F(TemplateInstantiate, FieldsReachTheComponentWhereverItsComponentPartSits) {
  const auto made = Make(R"({"name": "M", "components": [{"type": "Mixed", "fields": {"level": 5, "other": "A"}}],
      "children": [{"name": "A", "components": [{"type": "Mixed", "fields": {"level": 6}}]}]})");
  GameObject* root = Instantiate(*made);
  const auto* mixed = root->GetComponent<template_test::Mixed>();
  ASSERT_TRUE(mixed);
  EXPECT_EQ(mixed->level, 5);
  EXPECT_EQ(mixed->heard, 0) << "the interface part is untouched";
  EXPECT_EQ(mixed->other.Get(), Child(root, "A")->GetComponent<template_test::Mixed>());
  // The copy of a live object has to both read and write these fields, so it is tested separately
  // from building by template. The root's "other" must lead to the copy's own A, recognised by its
  // level of 6 and by being a different component from the original's.
  const auto* copied = Instantiate(root)->GetComponent<template_test::Mixed>();
  EXPECT_EQ(copied->level, 5);
  EXPECT_EQ(copied->other->level, 6);
  EXPECT_NE(copied->other.Get(), mixed->other.Get());
  EXPECT_TRUE(log.errors().empty()) << Errors();
}

// The original has a local x of 1 below a parent at 10, so its world x is 11. Under the parent at
// -5 the copy keeps the local value and lands at -5 + 1 = -4, or keeps the world value 11 when the
// flag is set. Without a parent, the local 1 becomes the world position.
TEST_F(TemplateInstantiate, ACopyKeepsTheWorldPoseWhenAskedAndRefusesAMissingOriginal) {
  GameObject* parent = GameObject::Create("Parent");
  parent->transform()->SetLocalPosition({10, 0, 0});
  GameObject* original = GameObject::Create("Thing", parent->transform());
  original->transform()->SetLocalPosition({1, 0, 0});
  GameObject* elsewhere = GameObject::Create("Elsewhere");
  elsewhere->transform()->SetLocalPosition({-5, 0, 0});
  EXPECT_EQ(Instantiate(original, elsewhere->transform())->transform()->position(), Vector3(-4, 0, 0));
  EXPECT_EQ(Instantiate(original, elsewhere->transform(), true)->transform()->position(), Vector3(11, 0, 0));
  EXPECT_EQ(Instantiate(original)->transform()->position(), Vector3(1, 0, 0));

  // The cast gives the null pointer the type of the live-object overload. A missing original is
  // answered with null and an error.
  EXPECT_EQ(Instantiate(static_cast<GameObject*>(nullptr)), nullptr);
  EXPECT_TRUE(Logged("Instantiate: the original object is missing or was destroyed"));
}

TEST_F(TemplateInstantiate, BuiltInTemplatesAreResourcesAndBuildTheirTrees) {
  // The built-in templates are registered first, since the loads below find them by path through
  // Resources.
  RegisterBuiltinTemplates();
  EXPECT_EQ(BuiltinTemplatePaths(),
            (std::vector<std::string>{"Sound/SoundObj", "UI/Canvas", "UI/EventSystem", "UI/UICamera"}));
  // Loading and building each path shows that the listed names lead to usable templates; the trees
  // themselves are looked at more closely only for the canvas and the sound object.
  for (const std::string& path : BuiltinTemplatePaths()) {
    const auto made = Resources::Load<GameObjectTemplate>(path);
    ASSERT_TRUE(made) << path;
    EXPECT_TRUE(Instantiate(*made)) << path;
  }
  const auto canvas = Resources::Load<GameObjectTemplate>("UI/Canvas");
  GameObject* root = Instantiate(*canvas);
  // The order of the names is tested along with the names, since children() follows the sibling
  // order in which the layers were built.
  std::vector<std::string> layers;
  for (Transform* child : root->transform()->children()) layers.push_back(child->gameObject()->name());
  EXPECT_EQ(layers, (std::vector<std::string>{"Bottom", "Middle", "Top", "System"}));

  GameObject* sound = Instantiate(*Resources::Load<GameObjectTemplate>("Sound/SoundObj"));
  EXPECT_TRUE(sound->GetComponent<AudioSource>());
  // The sound object must come with looping off, so code that wants a repeating sound has to
  // switch it on.
  EXPECT_FALSE(sound->GetComponent<AudioSource>()->loop());
}

}  // namespace
