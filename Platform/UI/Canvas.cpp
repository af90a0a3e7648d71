/*
 * Fits each canvas to the screen and decides which canvases are roots and in what order they draw.
 * Resize works out the scale factor first, because the camera size, the canvas size and the point
 * conversions all depend on it; Refresh and RefreshChanged then update the layout below. Enabled
 * canvases register in a shared list, from which GetRootCanvases picks and sorts the roots that
 * ForceUpdateCanvases refreshes.
 */
#include "Platform/UI/Canvas.h"

#include <algorithm>

#include "Platform/Core/Application.h"
#include "Platform/Core/GameObject.h"
#include "Platform/UI/CanvasScaler.h"
#include "Platform/UI/RectTransform.h"

namespace Platform {
namespace {

constexpr float kCanvasRootScale = 1 / Canvas::kCanvasUnitsPerWorldUnit;

struct Registry {
  std::vector<Canvas*> enabled;
  std::vector<Canvas*> roots;
  uint64_t serial = 0;
};

Registry& Canvases() {
  static Registry registry;
  return registry;
}

float ScreenW() { return static_cast<float>(Application::screenWidth()); }
float ScreenH() { return static_cast<float>(Application::screenHeight()); }

}  // namespace

RectTransform* Canvas::rectTransform() const { return RectTransform::Of(transform()); }

Vector2 Canvas::WorldToScreenPoint(Vector3 world) const {
  const float ppu = pixelsPerWorldUnit();
  return {ScreenW() / 2 + world.x * ppu, ScreenH() / 2 + world.y * ppu};
}

Vector3 Canvas::ScreenToWorldPoint(Vector2 screen) const {
  const float ppu = pixelsPerWorldUnit();
  return {(screen.x - ScreenW() / 2) / ppu, (screen.y - ScreenH() / 2) / ppu, 0};
}

// Canvas units count from the screen centre: at a scale factor of 2 on a screen 1920 wide, x =
// 1160 gives (1160 - 960) / 2 = 100.
Vector2 Canvas::ScreenToCanvasPoint(Vector2 screen) const {
  return {(screen.x - ScreenW() / 2) / scaleFactor_, (screen.y - ScreenH() / 2) / scaleFactor_};
}

Vector2 Canvas::CanvasToScreenPoint(Vector2 canvas) const {
  return {ScreenW() / 2 + canvas.x * scaleFactor_, ScreenH() / 2 + canvas.y * scaleFactor_};
}

void Canvas::Awake() { Refresh(); }

void Canvas::Refresh() {
  if (RectTransform* rect = Resize()) rect->UpdateLayout();
}

void Canvas::RefreshChanged() {
  if (RectTransform* rect = Resize()) rect->UpdateChangedLayout();
}

RectTransform* Canvas::Resize() {
  const auto* scaler = gameObject()->GetComponent<CanvasScaler>();
  scaleFactor_ = scaler && scaler->isActiveAndEnabled() ? scaler->ScaleFactorFor(ScreenW(), ScreenH()) : 1;
  // The conversions and the sizes below divide by the factor, so it must stay positive.
  if (scaleFactor_ <= 0) scaleFactor_ = 1;
  // Matches the camera to the canvas: a height of 1080 at factor 1 gives a size of 5.4, and the
  // camera then also computes 100 pixels per world unit.
  if (Camera* camera = worldCamera()) camera->orthographicSize = ScreenH() / (2 * pixelsPerWorldUnit());
  RectTransform* rect = rectTransform();
  if (!rect) return nullptr;
  // Only a canvas without a parent is pinned to the centre and sized to the screen; one under a
  // parent keeps its own placement.
  if (!rect->parent()) {
    rect->SetLocalPosition({0, 0, rect->localPosition().z});
    rect->SetLocalRotation(0);
    rect->SetLocalScale({kCanvasRootScale, kCanvasRootScale, kCanvasRootScale});
    // Each setter lays the whole tree out again; this runs every frame, so only what differs.
    constexpr Vector2 kCentre{0.5f, 0.5f};
    if (rect->anchorMin() != kCentre || rect->anchorMax() != kCentre) rect->SetAnchors(kCentre, kCentre);
    if (rect->pivot() != kCentre) rect->SetPivot(kCentre);
    if (rect->anchoredPosition() != Vector2{0, 0}) rect->SetAnchoredPosition({0, 0});
    // A 1920 x 1080 screen at factor 1.5 gives a canvas of 1280 x 720 units.
    const Vector2 size{ScreenW() / scaleFactor_, ScreenH() / scaleFactor_};
    if (rect->sizeDelta() != size) rect->SetSizeDelta(size);
  }
  return rect;
}

// Climbs from the component's own object to the first enabled canvas, then repeats from that
// canvas's parent, so the result is the outermost enabled one. A null component gives null.
Canvas* Canvas::Of(const Component* component) {
  for (Transform* at = component ? component->transform() : nullptr; at; at = at->parent()) {
    Canvas* found = nullptr;
    for (const auto& c : at->gameObject()->components())
      if (auto* canvas = ComponentAs<Canvas>(c.get()); canvas && canvas->isActiveAndEnabled()) found = canvas;
    if (found) {
      // The root of nested canvases draws them all.
      Canvas* outer = Of(at->parent() ? at->parent() : nullptr);
      return outer ? outer : found;
    }
  }
  return nullptr;
}

// Disabled ancestors do not count, so a canvas whose only outer canvases are disabled is itself a
// root, in agreement with Of.
void Canvas::GetRootCanvases(std::vector<Canvas*>& out) {
  Registry& r = Canvases();
  out.clear();
  for (Canvas* canvas : r.enabled) {
    bool nested = false;
    for (Transform* at = canvas->transform()->parent(); at && !nested; at = at->parent())
      for (const auto& c : at->gameObject()->components())
        if (auto* outer = ComponentAs<Canvas>(c.get()); outer && outer->isActiveAndEnabled()) nested = true;
    if (!nested) out.push_back(canvas);
  }
  // The enabling serial breaks ties, so the order is total and a plain sort (which needs no
  // buffer, unlike a stable one) gives the same result every frame.
  std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    // Lower orders come first; of two canvases with order 0 and serials 5 and 2, the one with
    // serial 2 is drawn first.
    return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder
                                              : a->enabledSerial_ < b->enabledSerial_;
  });
}

void Canvas::ForceUpdateCanvases() {
  // The list lives in the registry so that its capacity is reused from call to call.
  std::vector<Canvas*>& roots = Canvases().roots;
  GetRootCanvases(roots);
  for (Canvas* canvas : roots) canvas->RefreshChanged();
}

void Canvas::OnEnable() {
  Registry& r = Canvases();
  // Each enabling takes a new, higher serial, so a canvas switched off and on again sorts after
  // others of equal order.
  enabledSerial_ = ++r.serial;
  r.enabled.push_back(this);
  // The screen may have changed size while the canvas was disabled, since ForceUpdateCanvases
  // covers enabled ones only.
  Refresh();
}

void Canvas::OnDisable() {
  auto& list = Canvases().enabled;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

const FieldTable& Canvas::Fields() {
  using C = Canvas;
  // worldCamera is held as a weak reference, so the table reaches it through its getter and setter
  // instead of a member pointer.
  static const RecordFields<C> table =
      RecordFields<C>().Add("sortingOrder", &C::sortingOrder).Add("worldCamera", &C::worldCamera, &C::SetWorldCamera);
  return table;
}

}  // namespace Platform
