// The program's heap and its DOS-like figures.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

// The program's heap: a fixed budget (400 000 bytes) less the blocks the
// program holds. Blocks count in units of 8 bytes, as the old heap gave them.
// What counts: GetMem, New, NewStr and every object of a class derived from
// HeapObject; other C++ allocations do not.
int32_t MemAvail();
// The largest block to be had (the heap does not fragment here).
int32_t MaxAvail();
void SetHeapBudget(uint32_t bytes);
// A counted block; nullptr when the budget does not allow it (size 0 too).
void* HeapAlloc(size_t size);
// Frees a block of HeapAlloc (nullptr: nothing).
void HeapFree(void* p);
// GetMem: a counted block; beyond the budget run-time error 203.
void GetMem(void*& p, size_t size);
template <class T>
void GetMem(T*& p, size_t size) {
  void* v = nullptr;
  GetMem(v, size);
  p = static_cast<T*>(v);
}
// FreeMem: frees a block of GetMem (nil: nothing; a pointer that is no block:
// run-time error 204). The block's own size counts, whatever size is given.
void FreeMem(void* p, size_t size);
// New and Dispose of a record or object (counted as sizeof(T)).
template <class T, class... A>
T* New(A&&... args) {
  void* p = nullptr;
  GetMem(p, sizeof(T));
  return ::new (p) T(static_cast<A&&>(args)...);
}
template <class T>
void Dispose(T* p) {
  if (!p) return;
  p->~T();
  FreeMem(p, sizeof(T));
}
// Base of classes whose objects count on the heap when made with new.
struct HeapObject {
  static void* operator new(size_t size);  // beyond the budget: run-time error 203
  static void* operator new(size_t size, const std::nothrow_t&) noexcept;
  static void operator delete(void* p) noexcept;
  static void operator delete(void* p, const std::nothrow_t&) noexcept;
};
