#include "Scripts/Game/UI/BoxFit.h"

#include <algorithm>

#include "Platform/Core/GameObject.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/Game/Data/GameDataMgr.h"

namespace {

Platform::RectTransform* RectOf(const Platform::WeakRef<Platform::Transform>& ref) {
  Platform::Transform* t = ref.Get();
  return t ? Platform::RectTransformOf(t->gameObject()) : nullptr;
}

// A rectangle anchored to its parent's top edge: its lower edge, down from that edge.
float LowerEdgeBelowTop(const Platform::RectTransform& rect) {
  return -(rect.anchoredPosition().y - rect.pivot().y * rect.sizeDelta().y);
}

}  // namespace

const Platform::FieldTable& BoxFit::Fields() {
  static const Platform::RecordFields<BoxFit> table = Platform::RecordFields<BoxFit>()
                                                          .Add("failLine", &BoxFit::failLine)
                                                          .Add("spawnPos", &BoxFit::spawnPos)
                                                          .Add("scoreRow", &BoxFit::scoreRow)
                                                          .Add("floor", &BoxFit::floor)
                                                          .Add("floorParts", &BoxFit::floorParts)
                                                          .Add("onFloor", &BoxFit::onFloor)
                                                          .Add("waitingRoom", &BoxFit::waitingRoom)
                                                          .Add("floorMin", &BoxFit::floorMin)
                                                          .Add("referenceHeight", &BoxFit::referenceHeight);
  return table;
}

BoxFit::Layout BoxFit::TemplateLayout() const {
  Layout layout;
  if (const Platform::RectTransform* line = RectOf(failLine)) layout.topBand = LowerEdgeBelowTop(*line);
  if (const Platform::RectTransform* spawn = RectOf(spawnPos)) layout.spawn = -spawn->anchoredPosition().y;
  if (const Platform::RectTransform* ground = RectOf(floor))
    layout.floor = ground->anchoredPosition().y + (1 - ground->pivot().y) * ground->sizeDelta().y;
  return layout;
}

float BoxFit::TopBandMin() const {
  const Platform::RectTransform* row = RectOf(scoreRow);
  const Platform::RectTransform* line = RectOf(failLine);
  return (row ? LowerEdgeBelowTop(*row) : 0) + waitingRoom + (line ? line->sizeDelta().y : 0);
}

BoxFit::Layout BoxFit::LayoutFor(float canvasHeight, float fruitscale) const {
  const Layout reference = TemplateLayout();
  const float topMin = std::min(TopBandMin(), reference.topBand);
  const float floorLeast = std::min(floorMin, reference.floor);
  // The same room in fruits: the box is as wide as the canvas on every shape, and a fruit's
  // size goes with `fruitscale`, so the box's height in canvas units goes with its square.
  const float referenceBox = referenceHeight - reference.topBand - reference.floor;
  const float box = referenceBox * fruitscale * fruitscale;
  // What the template gives the band above the line beyond its least, of all it gives beyond
  // the least of both bands.
  const float templateSpare = reference.topBand - topMin + reference.floor - floorLeast;
  const float topShare = templateSpare > 0 ? (reference.topBand - topMin) / templateSpare : 0.5f;
  const float spare = std::max(0.0f, canvasHeight - box - topMin - floorLeast);
  Layout layout;
  layout.topBand = topMin + spare * topShare;
  layout.floor = floorLeast + spare * (1 - topShare);
  // The waiting fruit keeps its distance above the line, but never rises into the score row.
  const Platform::RectTransform* row = RectOf(scoreRow);
  const float highest = (row ? LowerEdgeBelowTop(*row) : 0) + waitingRoom / 2;
  layout.spawn = std::max(reference.spawn + layout.topBand - reference.topBand, highest);
  return layout;
}

void BoxFit::Awake() {
  // Runs before the box's own components wake (they are its children), so the colliders that
  // fit themselves to their rectangles see the fitted ones.
  const Platform::RectTransform* field = Platform::RectTransformOf(gameObject());
  if (!field) return;
  const Layout reference = TemplateLayout();
  const Layout fitted = LayoutFor(field->rect().height, GameDataMgr::Instance()->fruitscale);
  const float floorRise = fitted.floor - reference.floor;
  if (Platform::RectTransform* line = RectOf(failLine)) {
    Platform::Vector2 at = line->anchoredPosition();
    at.y -= fitted.topBand - reference.topBand;
    line->SetAnchoredPosition(at);
  }
  if (Platform::RectTransform* spawn = RectOf(spawnPos)) {
    Platform::Vector2 at = spawn->anchoredPosition();
    at.y = -fitted.spawn;
    spawn->SetAnchoredPosition(at);
  }
  for (const auto& part : floorParts)
    if (Platform::RectTransform* rect = RectOf(part)) {
      Platform::Vector2 size = rect->sizeDelta();
      size.y += floorRise;
      rect->SetSizeDelta(size);
    }
  for (const auto& part : onFloor)
    if (Platform::RectTransform* rect = RectOf(part)) {
      Platform::Vector2 at = rect->anchoredPosition();
      at.y += floorRise;
      rect->SetAnchoredPosition(at);
    }
}
