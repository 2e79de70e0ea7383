// Replaces the program's operator new and delete so that a test can count allocations, the
// library's included (its operator new binds to the executable's), or make one fail.
// Include in one source file of a test program only. ThreadSanitizer brings its own
// operators, so there nothing is replaced and kCountsAllocations is false.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define WEXAL_OWN_OPERATOR_NEW 1
#endif
#endif

namespace {
std::atomic<bool> gCounting{false};
std::atomic<int> gAllocations{0};
std::atomic<int> gFrees{0};
std::atomic<int> gFailAt{0};  // 1-based allocation within the count that throws; 0: none

#if defined(WEXAL_OWN_OPERATOR_NEW)
constexpr bool kCountsAllocations = false;
#else
constexpr bool kCountsAllocations = true;

void* CountedAlloc(std::size_t size) {
  if (gCounting) {
    const int k = ++gAllocations;
    if (k == gFailAt) throw std::bad_alloc();
  }
  void* p = std::malloc(size ? size : 1);
  if (!p) throw std::bad_alloc();
  return p;
}
void CountedFree(void* p) {
  if (p && gCounting) ++gFrees;
  std::free(p);
}
#endif
}  // namespace

#if !defined(WEXAL_OWN_OPERATOR_NEW)
void* operator new(std::size_t size) { return CountedAlloc(size); }
void* operator new[](std::size_t size) { return CountedAlloc(size); }
void operator delete(void* p) noexcept { CountedFree(p); }
void operator delete[](void* p) noexcept { CountedFree(p); }
void operator delete(void* p, std::size_t) noexcept { CountedFree(p); }
void operator delete[](void* p, std::size_t) noexcept { CountedFree(p); }
#endif
