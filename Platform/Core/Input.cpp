/*
 * Collects pointer and key events from the host and turns them into one state per frame. The Queue
 * functions append under a mutex; the first query of a frame swaps the queues out in Synced and
 * replays the pointer events in order. Later queries in that frame read the same result, and
 * anything queued meanwhile waits for the next frame.
 */
#include "Platform/Core/Input.h"

#include <mutex>

#include "Platform/Core/Time.h"

namespace Platform {
namespace {

// A stalled frame must not let the queue grow without end; old moves are the least missed.
constexpr size_t kMaxQueued = 1024;

struct InputState {
  std::mutex mutex;
  std::vector<PointerEvent> queued;
  std::vector<KeyCode> queuedKeys;
  // Frame whose events are in `frame`; -1 before the first.
  int64_t frame = -1;
  std::vector<PointerEvent> frameEvents;
  std::vector<KeyCode> frameKeys;
  Vector2 position;
  bool held = false;
  bool wentDown = false;
  bool cameUp = false;
};

InputState& State() {
  static InputState state;
  return state;
}

// Takes what was queued, once per frame.
InputState& Synced() {
  InputState& s = State();
  const int64_t now = Time::frameCount();
  // Already synced in this frame: newer events stay queued.
  if (s.frame == now) return s;
  s.frame = now;
  s.frameEvents.clear();
  s.frameKeys.clear();
  {
    std::lock_guard lock(s.mutex);
    // Swapping keeps the lock short and hands the cleared vector back with its capacity.
    s.frameEvents.swap(s.queued);
    s.frameKeys.swap(s.queuedKeys);
  }
  // The edge flags last one frame, while held and position carry over from earlier frames.
  s.wentDown = false;
  s.cameUp = false;
  for (const PointerEvent& e : s.frameEvents) {
    s.position = e.position;
    if (e.type == PointerEvent::Type::Down) {
      // A Down and an Up in the same frame leave held false but both edge flags true, so a quick
      // tap is still seen.
      s.held = true;
      s.wentDown = true;
    } else if (e.type == PointerEvent::Type::Up) {
      s.held = false;
      s.cameUp = true;
    }
  }
  return s;
}

void Queue(const PointerEvent& event) {
  InputState& s = State();
  std::lock_guard lock(s.mutex);
  // When full, the oldest Move makes room. If the queue holds no Move, the new event is dropped
  // instead, so a queued Down or Up is never pushed out.
  if (s.queued.size() >= kMaxQueued) {
    for (auto it = s.queued.begin(); it != s.queued.end(); ++it)
      if (it->type == PointerEvent::Type::Move) {
        s.queued.erase(it);
        break;
      }
    if (s.queued.size() >= kMaxQueued) return;
  }
  s.queued.push_back(event);
}

}  // namespace

Vector2 Input::mousePosition() { return Synced().position; }
bool Input::GetMouseButton(int button) { return button == 0 && Synced().held; }
bool Input::GetMouseButtonDown(int button) { return button == 0 && Synced().wentDown; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && Synced().cameUp; }

bool Input::GetKeyDown(KeyCode key) {
  for (KeyCode k : Synced().frameKeys)
    if (k == key) return true;
  return false;
}

int Input::touchCount() { return Synced().held ? 1 : 0; }

// The reference is to shared state: its contents are replaced by the first query of a later frame.
const std::vector<PointerEvent>& Input::FrameEvents() { return Synced().frameEvents; }

void Input::QueuePointer(PointerEvent::Type type, Vector2 screenPosition) {
  PointerEvent event;
  event.type = type;
  event.position = screenPosition;
  Queue(event);
}

void Input::QueueScroll(Vector2 screenPosition, Vector2 delta) {
  PointerEvent event;
  event.type = PointerEvent::Type::Scroll;
  event.position = screenPosition;
  event.scrollDelta = delta;
  Queue(event);
}

void Input::QueueKey(KeyCode key) {
  InputState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.queuedKeys.size() < kMaxQueued) s.queuedKeys.push_back(key);
}

void Input::Reset() {
  InputState& s = State();
  std::lock_guard lock(s.mutex);
  s.queued.clear();
  s.queuedKeys.clear();
  // With no frame matching -1, the next query syncs even if the frame count hasn't moved.
  s.frame = -1;
  s.frameEvents.clear();
  s.frameKeys.clear();
  s.position = {};
  s.held = false;
  s.wentDown = false;
  s.cameUp = false;
}

}  // namespace Platform
