/*
 * Replaces every global operator new and delete form so that each C++ allocation in the program
 * goes through one pair of counters. Allocations call allocate, which uses malloc or
 * aligned_alloc, and noted then adds the block's usable size to the live total and raises the
 * peak. Deletes call release, which subtracts the same usable size before free. Counting usable
 * size rather than the requested size keeps each add and its subtract equal, because most delete
 * forms are not given the size. Throwing forms wrap allocate in allocateOrThrow; the nothrow forms
 * return its null as is.
 */
#include "AllocationCounter.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace bench {

namespace {

// Relaxed order throughout: these are plain tallies that guard no other data, so only each single
// update must be atomic.
std::atomic<long long> gLive{0};
std::atomic<long long> gPeak{0};

void* noted(void* p) {
  if (!p) return p;
  // The usable size can exceed the request, so live bytes measure what the allocator handed out,
  // not what was asked for.
  const auto size = static_cast<long long>(malloc_usable_size(p));
  const long long live = gLive.fetch_add(size, std::memory_order_relaxed) + size;
  long long peak = gPeak.load(std::memory_order_relaxed);
  // On failure compare_exchange_weak reloads peak, so the loop ends once this thread stored live
  // or another thread stored a peak at least as large.
  while (live > peak && !gPeak.compare_exchange_weak(peak, live, std::memory_order_relaxed)) {
  }
  return p;
}

void release(void* p) noexcept {
  if (!p) return;
  gLive.fetch_sub(static_cast<long long>(malloc_usable_size(p)), std::memory_order_relaxed);
  std::free(p);
}

void* allocate(std::size_t n) noexcept {
  // A zero-byte new must still return a distinct non-null pointer, so the request becomes one
  // byte.
  return noted(std::malloc(n ? n : 1));
}

void* allocate(std::size_t n, std::align_val_t align) noexcept {
  const auto a = static_cast<std::size_t>(align);
  // aligned_alloc needs a size that is a multiple of the alignment: n=100, a=64 gives 163/64*64 =
  // 128, and n=0 gives 0+64 = 64 so a zero request still gets a block.
  return noted(std::aligned_alloc(a, (n + a - 1) / a * a + (n ? 0 : a)));
}

template <class... Align>
void* allocateOrThrow(std::size_t n, Align... align) {
  void* p = allocate(n, align...);
  if (!p) throw std::bad_alloc();
  return p;
}

}  // namespace

long long liveBytes() {
  return gLive.load();
}

long long peakBytes() {
  return gPeak.load();
}

void resetPeakBytes() {
  // Later peaks then measure growth above what is already live, not the earlier high-water mark.
  gPeak.store(gLive.load());
}

}  // namespace bench

void* operator new(std::size_t n) {
  return bench::allocateOrThrow(n);
}
void* operator new[](std::size_t n) {
  return bench::allocateOrThrow(n);
}
void* operator new(std::size_t n, std::align_val_t a) {
  return bench::allocateOrThrow(n, a);
}
void* operator new[](std::size_t n, std::align_val_t a) {
  return bench::allocateOrThrow(n, a);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  return bench::allocate(n);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
  return bench::allocate(n);
}
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
  return bench::allocate(n, a);
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
  return bench::allocate(n, a);
}
void operator delete(void* p) noexcept {
  bench::release(p);
}
void operator delete[](void* p) noexcept {
  bench::release(p);
}
void operator delete(void* p, std::size_t) noexcept {
  bench::release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  bench::release(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
  bench::release(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
  bench::release(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  bench::release(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
  bench::release(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  bench::release(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  bench::release(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
  bench::release(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
  bench::release(p);
}
