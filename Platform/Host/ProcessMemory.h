#pragma once

namespace Platform {

// How the program's heap treats large blocks; the program sets it once, first thing in main.
class ProcessMemory {
 public:
  // Blocks of a few megabytes (decoded pages, the software renderer's surfaces and the scratch
  // pictures SDL makes while drawing) come from the heap and stay with the process when freed,
  // up to a bound, so the next one reuses pages already mapped. By default each is mapped anew
  // and handed back on free, and every page of it is faulted in again: on the lobby's first drawn
  // frame that was about a quarter of the page faults, and page faults most of the frame's time.
  static void KeepLargeBlocks();
};

}  // namespace Platform
