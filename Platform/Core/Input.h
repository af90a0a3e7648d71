#pragma once
#include <cstdint>
#include <vector>

#include "Platform/Core/Vector2.h"

namespace Platform {

// Keys the game listens for. Escape is the phone's back key.
enum class KeyCode { Escape };

// One thing the finger (or the mouse standing in for it) did, in screen pixels with the origin
// at the bottom left of the game area.
struct PointerEvent {
  enum class Type { Down, Move, Up, Scroll };
  Type type = Type::Move;
  Vector2 position;
  // Scroll only: wheel steps, y up.
  Vector2 scrollDelta;
};

// The pointer and key state the game reads, and the pointer events of the frame for the UI.
// Hosts queue what the platform reports between frames; the first question asked in a frame
// takes everything queued so far, so a frame sees one consistent state.
class Input {
 public:
  // Last known pointer position (screen pixels, origin bottom left).
  static Vector2 mousePosition();
  // Button 0 is the finger: held now, went down this frame, came up this frame.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  // Pressed during this frame.
  static bool GetKeyDown(KeyCode key);
  // 1 while the finger is down, else 0.
  static int touchCount();
  // The pointer events delivered in this frame, in the order they happened.
  static const std::vector<PointerEvent>& FrameEvents();

  // Host side.
  static void QueuePointer(PointerEvent::Type type, Vector2 screenPosition);
  static void QueueScroll(Vector2 screenPosition, Vector2 delta);
  static void QueueKey(KeyCode key);
  // Forgets everything (a new engine).
  static void Reset();
};

}  // namespace Platform
