// OutlineEx: the outline of a text, set from a template and following the component's state.
#include <gtest/gtest.h>

#include "Platform/Assets/GameObjectTemplate.h"
#include "Platform/Assets/Instantiate.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Host/PlatformComponents.h"
#include "Platform/UI/Text.h"
#include "Scripts/Framework/FrameworkComponents.h"
#include "Scripts/Framework/UI/OutlineEx.h"
#include "TestSupport.h"

namespace {

using Platform::Color;

// Builds labels from JSON templates, so the outline is set up the way a template sets it up and
// not by direct calls.
class Outline : public EngineTest {
 protected:
  // Templates name their components by string, so both sets of types are registered before a test
  // calls Make.
  Outline() {
    Platform::RegisterPlatformComponents();
    RegisterFrameworkComponents();
  }
  Platform::GameObject* Make(const char* json) {
    return Platform::Instantiate(*Platform::GameObjectTemplate::FromJson("Label", json));
  }
};

// OutlineEx stands before Text on purpose: when its fields are set, the text it has to reach comes
// later in the list.
constexpr const char* kLabel = R"({"name": "Label", "components": [{"type": "RectTransform"},
    {"type": "OutlineEx", "fields": {"outlineColor": [0, 0, 0, 0.3], "outlineWidth": 3}},
    {"type": "Text", "fields": {"text": "Again", "fontSize": 54}}]})";

TEST_F(Outline, ATemplatesOutlineReachesItsTextAndFollowsTheComponent) {
  Platform::GameObject* label = Make(kLabel);
  ASSERT_TRUE(log.errors().empty()) << log.errors().front();
  Platform::Text* text = label->GetComponent<Platform::Text>();
  OutlineEx* outline = label->GetComponent<OutlineEx>();
  ASSERT_TRUE(text && outline);
  EXPECT_FLOAT_EQ(text->outlineWidth, 3) << "listed before its text, it still reaches it";
  EXPECT_EQ(text->outlineColor, Color(0, 0, 0, 0.3f));

  struct Step {
    const char* what;
    void (*act)(OutlineEx&);
    float width;
  };
  // The steps build on each other, so their order matters. The 5 set while disabled shows as 0 and
  // appears only at the next step, when the component is enabled again.
  const Step steps[] = {
      {"disabled: no outline", [](OutlineEx& o) { o.SetEnabled(false); }, 0},
      {"a width set while disabled waits", [](OutlineEx& o) { o.SetOutlineWidth(5); }, 0},
      {"enabled again", [](OutlineEx& o) { o.SetEnabled(true); }, 5},
      {"a negative width is none", [](OutlineEx& o) { o.SetOutlineWidth(-2); }, 0},
      {"a new width at once", [](OutlineEx& o) { o.SetOutlineWidth(2); }, 2},
  };
  for (const Step& step : steps) {
    step.act(*outline);
    EXPECT_FLOAT_EQ(text->outlineWidth, step.width) << step.what;
  }
  outline->SetOutlineColor(Color::Hex(0xff0000));
  EXPECT_EQ(text->outlineColor, Color::Hex(0xff0000));
  // Switching off the whole object hides the outline as disabling the component does. The 2 from
  // the last step comes back on activation.
  label->SetActive(false);
  EXPECT_FLOAT_EQ(text->outlineWidth, 0);
  label->SetActive(true);
  EXPECT_FLOAT_EQ(text->outlineWidth, 2);
  // Only the outline component is destroyed. The frame lets the removal take effect, and the text
  // stays to be checked.
  Platform::Destroy(outline);
  Frames(1);
  EXPECT_FLOAT_EQ(text->outlineWidth, 0) << "removed: the text draws without it";
}

TEST_F(Outline, OnAnImageItChangesNothingAndATextKeepsNoOutlineFieldOfItsOwn) {
  Platform::GameObject* picture = Make(R"({"name": "Picture", "components": [{"type": "RectTransform"},
      {"type": "Image"}, {"type": "OutlineEx", "fields": {"outlineWidth": 4}}]})");
  EXPECT_TRUE(log.errors().empty());
  EXPECT_TRUE(picture->GetComponent<OutlineEx>());
  // The outline is the component's: a template that sets it on the text is refused.
  Make(
      R"({"name": "Old", "components": [{"type": "RectTransform"}, {"type": "Text", "fields": {"outlineWidth": 3}}]})");
  // Exactly one error in total: the picture above added none, and the refused field is named in
  // the line.
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_NE(log.errors().front().find("outlineWidth"), std::string::npos) << log.errors().front();
}

}  // namespace
