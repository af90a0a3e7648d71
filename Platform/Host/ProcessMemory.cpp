#include "Platform/Host/ProcessMemory.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

namespace Platform {

namespace {
// glibc's largest threshold for mapping a block on its own: bigger blocks are still mapped.
constexpr int kLargestHeapBlock = 32 << 20;
// Free memory at the heap's top beyond this goes back to the system.
constexpr int kKeptFreeBytes = 64 << 20;
}  // namespace

void ProcessMemory::KeepLargeBlocks() {
#if defined(M_MMAP_THRESHOLD) && defined(M_TRIM_THRESHOLD)
  // Setting either threshold also stops glibc from moving them itself.
  mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
  mallopt(M_TRIM_THRESHOLD, kKeptFreeBytes);
#endif
}

}  // namespace Platform
