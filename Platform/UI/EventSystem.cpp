/*
 * Turns the frame's pointer events into calls on UI components. ProcessInput thins out the moves
 * and passes each remaining event to Down, Move, Up or Scroll, which raycast at its position, take
 * a PointerEventData snapshot of the stored state and send it to the nearest object up the
 * hierarchy that takes that kind of event. Press, drag and hover targets live on between events in
 * weak references that are checked on use, because a handler may destroy objects. A component
 * takes an event by implementing its interface or by being an EventTrigger that handles the kind.
 */
#include "Platform/UI/EventSystem.h"

#include <algorithm>
#include <typeinfo>
#include <unordered_map>

#include "Platform/Core/Engine.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Time.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/EventTrigger.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/PointerHandlers.h"
#include "Platform/UI/RectMask2D.h"
#include "Platform/UI/RectTransform.h"

namespace Platform {
namespace {

EventSystem* instance = nullptr;
// Two clicks closer than this count as a double click.
constexpr double kMultiClickSeconds = 0.3;

// Whether a component takes events of this interface (or kind, for triggers).
template <class H>
bool Takes(Component* c, EventTriggerType kind) {
  // A disabled component doesn't count, so the search for a handler carries on to the ancestors.
  if (!c->isActiveAndEnabled()) return false;
  if (dynamic_cast<H*>(c)) return true;
  const auto* trigger = dynamic_cast<EventTrigger*>(c);
  return trigger && trigger->Handles(kind);
}

template <class H>
bool HasHandler(const GameObject* object, EventTriggerType kind) {
  for (const auto& c : object->components())
    if (Takes<H>(c.get(), kind)) return true;
  return false;
}

// The nearest object from `from` up the hierarchy that takes the event, or null.
template <class H>
GameObject* FindHandler(GameObject* from, EventTriggerType kind) {
  for (Transform* at = from ? from->transform() : nullptr; at; at = at->parent())
    if (HasHandler<H>(at->gameObject(), kind)) return at->gameObject();
  return nullptr;
}

// Sends the event to every component of `target` that takes it.
template <class H, class Call>
void Execute(GameObject* target, EventTriggerType kind, PointerEventData& data, Call call) {
  // A target recorded earlier, such as the pressed object, may have gone inactive since; it is
  // then sent nothing.
  if (!target || !target->activeInHierarchy()) return;
  // Handlers may add components; walk a copy.
  std::vector<WeakRef<Component>> takers;
  for (const auto& c : target->components())
    if (Takes<H>(c.get(), kind)) takers.emplace_back(c.get());
  for (const WeakRef<Component>& ref : takers) {
    Component* c = ref.Get();
    // Checked again because a handler called earlier in this loop may have destroyed or disabled
    // this one.
    if (!c || !c->isActiveAndEnabled()) continue;
    if (H* handler = dynamic_cast<H*>(c)) {
      call(*handler);
    } else if (auto* trigger = dynamic_cast<EventTrigger*>(c)) {
      trigger->Invoke(kind, data);
    }
  }
}

template <class H, class Call>
GameObject* ExecuteHierarchy(GameObject* from, EventTriggerType kind, PointerEventData& data, Call call) {
  // Only the nearest taker is served and the event climbs no further. The return value tells the
  // caller who that was, which Down uses to record the press.
  GameObject* target = FindHandler<H>(from, kind);
  if (target) Execute<H>(target, kind, data, call);
  return target;
}

// A mask's rectangle in screen pixels (the box around its corners).
Rect ScreenBox(const Canvas& canvas, const RectTransform& rect) {
  // For a rotated mask this box is larger than the mask itself, just as the drawer's clip box is.
  Vector3 corners[4];
  rect.GetWorldCorners(corners);
  Vector2 min = canvas.WorldToScreenPoint(corners[0]);
  Vector2 max = min;
  for (const Vector3& corner : corners) {
    const Vector2 p = canvas.WorldToScreenPoint(corner);
    min = {std::min(min.x, p.x), std::min(min.y, p.y)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y)};
  }
  return Rect::MinMax(min.x, min.y, max.x, max.y);
}

// What a raycast asks of a component's type.
struct RaycastKind {
  bool group = false;
  bool mask = false;
  bool graphic = false;
};

// Worked out once per type: a dynamic_cast of every component under the canvas, three times,
// was most of a press.
const RaycastKind& RaycastKindOf(const Component& c) {
  static std::unordered_map<const std::type_info*, RaycastKind> kinds;
  // The key is the object's dynamic type, so derived classes get entries of their own.
  const std::type_info* type = &typeid(c);
  auto it = kinds.find(type);
  if (it == kinds.end())
    it = kinds
             .emplace(type, RaycastKind{dynamic_cast<const CanvasGroup*>(&c) != nullptr,
                                        dynamic_cast<const RectMask2D*>(&c) != nullptr,
                                        dynamic_cast<const Graphic*>(&c) != nullptr})
             .first;
  // References into an unordered_map survive later insertions, so callers may hold this one while
  // the map grows.
  return it->second;
}

void CollectHits(const Transform& at, const Canvas& canvas, Vector2 point, std::vector<GameObject*>& hits) {
  GameObject* object = at.gameObject();
  if (!object->activeInHierarchy()) return;
  // One pass over the components: a group or mask that stops the ray stops it for the whole
  // object, so a graphic's hit counts only once the pass has ended.
  bool hit = false;
  for (const auto& c : object->components()) {
    if (!c->isActiveAndEnabled()) continue;
    const RaycastKind& kind = RaycastKindOf(*c);
    // The static_cast relies on the flag, which a dynamic_cast set for this exact type. Returning
    // here drops the children too.
    if (kind.group && !static_cast<const CanvasGroup*>(c.get())->blocksRaycasts) return;
    if (kind.mask)
      if (const auto* rect = RectTransform::Of(&at); rect && !ScreenBox(canvas, *rect).Contains(point)) return;
    // One hit is enough to list the object, so its remaining graphics are not tested.
    if (kind.graphic && !hit) {
      const auto* graphic = static_cast<const Graphic*>(c.get());
      hit = graphic->raycastTarget && graphic->Raycast(point, canvas);
    }
  }
  // Parents go in before their children, which is drawing order; RaycastAll reverses the list to
  // put the topmost first.
  if (hit) hits.push_back(object);
  for (const Transform* child : at.children()) CollectHits(*child, canvas, point, hits);
}

void CollectBackHandlers(const Transform& at, std::vector<WeakRef<Component>>& out) {
  const GameObject* object = at.gameObject();
  if (!object->activeInHierarchy()) return;
  for (const auto& c : object->components())
    if (c->isActiveAndEnabled() && dynamic_cast<IBackKeyHandler*>(c.get())) out.emplace_back(c.get());
  for (const Transform* child : at.children()) CollectBackHandlers(*child, out);
}

}  // namespace

EventSystem::EventSystem() {
  // The first event system holds the slot. One made while it lives does not replace it, and the
  // destructor clears the slot only for its holder.
  if (!instance) instance = this;
  events_.reserve(16);
}

EventSystem::~EventSystem() {
  if (instance == this) instance = nullptr;
}

EventSystem* EventSystem::current() { return instance; }

EventSystem* EventSystem::Ensure() {
  if (instance) return instance;
  if (!Engine::Exists()) return nullptr;
  // The constructor fills `instance`, so the next call returns early.
  return Engine::Current().AddSubsystem(std::make_unique<EventSystem>());
}

void EventSystem::ProcessInput() {
  // Raycasts read the rectangles of the canvases, so these are brought up to date before any event
  // is handled.
  Canvas::ForceUpdateCanvases();
  // Moves between other events count once each, at their last position: the pointer is
  // sampled once per frame like on a phone.
  const std::vector<PointerEvent>& frame = Input::FrameEvents();
  events_.clear();
  for (size_t i = 0; i < frame.size(); ++i) {
    // Move, Move, Move, Up becomes the last Move and the Up. Move measures its delta from the last
    // delivered position, so the one kept carries the whole distance.
    if (frame[i].type == PointerEvent::Type::Move && i + 1 < frame.size() &&
        frame[i + 1].type == PointerEvent::Type::Move)
      continue;
    events_.push_back(frame[i]);
  }
  for (const PointerEvent& event : events_) HandlePointer(event);
  if (Input::GetKeyDown(KeyCode::Escape)) HandleBackKey();
}

void EventSystem::HandlePointer(const PointerEvent& event) {
  switch (event.type) {
    case PointerEvent::Type::Down:
      Down(event.position);
      break;
    case PointerEvent::Type::Move:
      Move(event.position);
      break;
    case PointerEvent::Type::Up:
      Up(event.position);
      break;
    case PointerEvent::Type::Scroll:
      Scroll(event.position, event.scrollDelta);
      break;
  }
}

void EventSystem::HandleBackKey() {
  Canvas::GetRootCanvases(canvases_);
  std::vector<WeakRef<Component>> handlers;
  for (const Canvas* canvas : canvases_) CollectBackHandlers(*canvas->transform(), handlers);
  // Handlers were collected in drawing order, so the last one is topmost. The first still alive
  // takes the key and the rest hear nothing.
  for (auto it = handlers.rbegin(); it != handlers.rend(); ++it)
    if (Component* c = it->Get()) {
      // Can't be null: only components that passed this cast were collected.
      dynamic_cast<IBackKeyHandler*>(c)->OnBackKey();
      return;
    }
}

void EventSystem::RaycastAll(Vector2 screenPoint, std::vector<GameObject*>& hits) const {
  hits.clear();
  Canvas::GetRootCanvases(canvases_);
  // The roots come from the same call the drawer uses, so hits pile up in the order things are
  // drawn.
  for (const Canvas* canvas : canvases_) CollectHits(*canvas->transform(), *canvas, screenPoint, hits);
  std::reverse(hits.begin(), hits.end());
}

GameObject* EventSystem::RaycastTop(Vector2 screenPoint) const {
  static std::vector<GameObject*> hits;
  RaycastAll(screenPoint, hits);
  return hits.empty() ? nullptr : hits.front();
}

bool EventSystem::IsPointerOverGameObject() const { return RaycastTop(position_) != nullptr; }

// Handlers get this copy, so what they write to it doesn't reach the event system, except for the
// drag threshold flag that KeepFromData takes back.
PointerEventData EventSystem::MakeData(GameObject* current) const {
  PointerEventData data;
  data.position = position_;
  data.delta = delta_;
  data.pressPosition = pressPosition_;
  data.pointerCurrentRaycast = current;
  data.pointerEnter = enter_.Get();
  data.pointerPress = press_.Get();
  data.rawPointerPress = rawPress_.Get();
  data.pointerDrag = drag_.Get();
  data.dragging = dragging_;
  data.eligibleForClick = eligibleForClick_;
  data.useDragThreshold = useDragThreshold_;
  data.clickCount = clickCount_;
  data.clickTime = clickTime_;
  return data;
}

void EventSystem::KeepFromData(const PointerEventData& data) { useDragThreshold_ = data.useDragThreshold; }

void EventSystem::Hover(GameObject* current, PointerEventData& data) {
  // Hover follows the nearest enter handler, not the graphic hit, so moving between two children
  // of one handler sends nothing.
  GameObject* entered = FindHandler<IPointerEnterHandler>(current, EventTriggerType::PointerEnter);
  GameObject* before = enter_.Get();
  if (entered == before) return;
  if (before) {
    // Sent before `enter_` changes, so the data still names the object being left.
    ExecuteHierarchy<IPointerExitHandler>(before, EventTriggerType::PointerExit, data,
                                          [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
  }
  enter_ = entered;
  data.pointerEnter = entered;
  if (entered)
    Execute<IPointerEnterHandler>(entered, EventTriggerType::PointerEnter, data,
                                  [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
}

void EventSystem::Down(Vector2 position) {
  if (down_) Up(position_);  // a lost release: finish the old press first
  // Taken before `position_` is overwritten, as it needs the old position.
  delta_ = position - position_;
  position_ = position;
  pressPosition_ = position;
  GameObject* current = RaycastTop(position);
  PointerEventData data = MakeData(current);
  Hover(current, data);

  // Set in the fields and again in `data`, because the snapshot was taken before this and still
  // holds the values of the previous press.
  eligibleForClick_ = true;
  useDragThreshold_ = true;
  dragging_ = false;
  data.eligibleForClick = true;
  data.useDragThreshold = true;
  data.dragging = false;
  data.pressPosition = position;

  GameObject* pressed = ExecuteHierarchy<IPointerDownHandler>(current, EventTriggerType::PointerDown, data,
                                                              [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
  // An object that handles clicks but not downs must still become the press, or Up would have
  // nothing to click.
  if (!pressed) pressed = FindHandler<IPointerClickHandler>(current, EventTriggerType::PointerClick);
  const double now = Time::unscaledTime();
  // Measured from the last click's release to this press, on the same object: a click at 10.0 s
  // and a press at 10.2 s count 2, while a press at 10.5 s starts again at 1.
  clickCount_ = pressed && pressed == lastClicked_.Get() && now - clickTime_ < kMultiClickSeconds ? clickCount_ + 1 : 1;
  press_ = pressed;
  rawPress_ = current;
  data.pointerPress = pressed;
  data.rawPointerPress = current;
  data.clickCount = clickCount_;

  // Looked up apart from the press, so a control can hold the press while an ancestor waits for
  // the drag.
  GameObject* dragTarget = FindHandler<IDragHandler>(current, EventTriggerType::Drag);
  drag_ = dragTarget;
  data.pointerDrag = dragTarget;
  if (dragTarget)
    Execute<IInitializePotentialDragHandler>(
        dragTarget, EventTriggerType::InitializePotentialDrag, data,
        [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
  // Comes after the handlers, so that one which cleared useDragThreshold makes the drag begin on
  // the first move.
  KeepFromData(data);
  down_ = true;
}

void EventSystem::Move(Vector2 position) {
  delta_ = position - position_;
  position_ = position;
  GameObject* current = RaycastTop(position);
  PointerEventData data = MakeData(current);
  Hover(current, data);
  GameObject* dragTarget = drag_.Get();
  // Without a press or a drag target a move only updates the hover.
  if (!down_ || !dragTarget) return;
  if (!dragging_) {
    const float moved = (position - pressPosition_).Length();
    // Measured from the press and not from the last move, so slow movement adds up: with a
    // threshold of 10, a move to 6 pixels away waits and the next, to 12, begins the drag.
    if (useDragThreshold_ && moved < pixelDragThreshold) return;
    data.dragging = true;
    Execute<IBeginDragHandler>(dragTarget, EventTriggerType::BeginDrag, data,
                               [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    // Set once the begin handlers have returned; until then draggedObject() is still null.
    dragging_ = true;
  }
  // The drag takes over: a press held by someone else lets go and cannot click.
  if (GameObject* pressed = press_.Get(); pressed && pressed != dragTarget) {
    // A press held by the drag target itself skips this block, so it can still end in a click.
    Execute<IPointerUpHandler>(pressed, EventTriggerType::PointerUp, data,
                               [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    eligibleForClick_ = false;
    press_ = nullptr;
    rawPress_ = nullptr;
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
  }
  data.dragging = true;
  Execute<IDragHandler>(dragTarget, EventTriggerType::Drag, data, [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::Up(Vector2 position) {
  delta_ = position - position_;
  position_ = position;
  GameObject* current = RaycastTop(position);
  PointerEventData data = MakeData(current);
  GameObject* pressed = press_.Get();
  if (pressed)
    Execute<IPointerUpHandler>(pressed, EventTriggerType::PointerUp, data,
                               [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
  // Searched from the object under the release, so letting go over something else cancels the
  // click.
  GameObject* clickTarget = FindHandler<IPointerClickHandler>(current, EventTriggerType::PointerClick);
  if (pressed && pressed == clickTarget && eligibleForClick_) {
    // Stored together with `lastClicked_` for the multi-click test in the next Down.
    clickTime_ = Time::unscaledTime();
    lastClicked_ = pressed;
    data.clickTime = clickTime_;
    Execute<IPointerClickHandler>(pressed, EventTriggerType::PointerClick, data,
                                  [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
  }
  if (GameObject* dragTarget = drag_.Get(); dragTarget && dragging_)
    Execute<IEndDragHandler>(dragTarget, EventTriggerType::EndDrag, data,
                             [&](IEndDragHandler& h) { h.OnEndDrag(data); });
  // Cleared only after the up, click and end-drag handlers, which can therefore still ask for the
  // pressed and dragged objects.
  down_ = false;
  dragging_ = false;
  eligibleForClick_ = false;
  press_ = nullptr;
  rawPress_ = nullptr;
  drag_ = nullptr;
  // A new snapshot, so the hover handlers see the pointer as released.
  PointerEventData after = MakeData(current);
  Hover(current, after);
}

void EventSystem::Scroll(Vector2 position, Vector2 delta) {
  // Scrolling moves the known position but leaves press, drag and hover as they are.
  position_ = position;
  GameObject* current = RaycastTop(position);
  PointerEventData data = MakeData(current);
  data.scrollDelta = delta;
  ExecuteHierarchy<IScrollHandler>(current, EventTriggerType::Scroll, data,
                                   [&](IScrollHandler& h) { h.OnScroll(data); });
}

}  // namespace Platform
