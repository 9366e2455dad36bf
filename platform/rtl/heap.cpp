// The counted heap behind GetMem, New, HeapObject and MemAvail.
#include <cstdlib>
#include <unordered_map>

#include "platform/rtl/rtl.h"

namespace {

constexpr uint32_t kDefaultBudget = 400000;
constexpr size_t kGranule = 8;

struct Heap {
  uint32_t budget = kDefaultBudget;
  // Sum of the counted sizes in blocks; HeapAlloc and Release must change the two together.
  uint64_t held = 0;
  std::unordered_map<void*, size_t> blocks;  // block -> counted size
};

Heap& TheHeap() {
  static Heap* heap = new Heap;  // never destroyed: objects may be freed at exit
  return *heap;
}

// Rounds up to a multiple of 8, so 13 bytes count as 16.
size_t Counted(size_t size) { return (size + kGranule - 1) / kGranule * kGranule; }

}  // namespace

int32_t MemAvail() {
  Heap& h = TheHeap();
  // SetHeapBudget can put the budget below what is held; the test keeps the unsigned subtraction
  // from wrapping.
  return h.held >= h.budget ? 0 : int32_t(h.budget - h.held);
}

int32_t MaxAvail() { return MemAvail(); }

void SetHeapBudget(uint32_t bytes) { TheHeap().budget = bytes; }

void* HeapAlloc(size_t size) {
  if (size == 0) return nullptr;
  Heap& h = TheHeap();
  size_t counted = Counted(size);
  // The budget refuses a block even when the host has memory left; a null result leaves the counts
  // as they were.
  if (h.held + counted > h.budget) return nullptr;
  void* p = std::malloc(size);
  if (!p) return nullptr;
  h.blocks.emplace(p, counted);
  h.held += counted;
  return p;
}

namespace {

bool Release(void* p) {
  Heap& h = TheHeap();
  auto it = h.blocks.find(p);
  // A pointer that HeapAlloc did not give, or that was freed already, is not in the map; HeapFree
  // turns this into error 204.
  if (it == h.blocks.end()) return false;
  h.held -= it->second;
  h.blocks.erase(it);
  std::free(p);
  return true;
}

}  // namespace

void HeapFree(void* p) {
  if (p && !Release(p)) RunError(204);
}

void GetMem(void*& p, size_t size) {
  p = nullptr;
  if (size == 0) return;
  p = HeapAlloc(size);
  if (!p) RunError(203);
}

void FreeMem(void* p, size_t /*size*/) { HeapFree(p); }

void* HeapObject::operator new(size_t size) {
  // HeapAlloc answers null for 0 bytes, which would be taken here for a full heap.
  void* p = HeapAlloc(size ? size : 1);
  if (!p) RunError(203);
  return p;
}

void* HeapObject::operator new(size_t size, const std::nothrow_t&) noexcept {
  return HeapAlloc(size ? size : 1);
}

void HeapObject::operator delete(void* p) noexcept { HeapFree(p); }

void HeapObject::operator delete(void* p, const std::nothrow_t&) noexcept { HeapFree(p); }
