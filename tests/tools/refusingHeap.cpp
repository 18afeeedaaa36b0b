/*
 * Replaces the program's global operator new and delete with forms on malloc and free. The
 * throwing forms share one counter, kept in this file's variables, which decides whether a request
 * is refused; arming resets it, and a test reads afterwards whether the refusal happened.
 */
#include "tests/tools/refusingHeap.h"

#include <cstdlib>
#include <new>

// The replacements below pair malloc with free; GCC, seeing them inlined
// into the standard library's allocators, takes that for a mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
uint64_t gRefused = 0;  // 0: none
std::size_t gLeastSize = 0;
uint64_t gRequests = 0;
bool gMet = false;
}  // namespace

namespace nQVTest {

void armRefusal(uint64_t refused, std::size_t leastSize) {
  gRequests = 0;
  gMet = false;
  gLeastSize = leastSize;
  gRefused = refused;
}

// Leaves gMet as it is, so refusalMet can still be asked once the heap serves everything again.
void disarmRefusal() { gRefused = 0; }

bool refusalMet() { return gMet; }

}  // namespace nQVTest

void* operator new(std::size_t size) {
  // The size test stands before the increment, so smaller requests are not counted: with refused 2
  // and least size 100, requests of 50, 200 and 300 bytes lose the third. The count then moves
  // past the number, and later requests are served.
  if (gRefused != 0 && size >= gLeastSize && ++gRequests == gRefused) {
    gMet = true;
    throw std::bad_alloc();
  }
  // malloc(0) may return null, which the next line would take for a heap that ran out.
  void* block = std::malloc(size == 0 ? 1 : size);
  if (!block) throw std::bad_alloc();
  return block;
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return std::malloc(size == 0 ? 1 : size);
}
// Passes through the single form, so an array request is counted once, like any other.
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new[](std::size_t size, const std::nothrow_t& nothrow) noexcept {
  return operator new(size, nothrow);
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }
