// The test program's own heap, with a refusal that can be armed: the global
// operator new of this program throws std::bad_alloc at its n-th request,
// as it would when memory runs out. It replaces the allocator of this
// program only; the module keeps its own.
#pragma once
#include <cstdint>

namespace nQVTest {

// Refuses the nth request from now (1 is the next one); 0 refuses none and
// leaves heapRequestRefused as it is.
void refuseHeapRequest(uint64_t nth);
// Whether the armed refusal has been made since it was armed.
bool heapRequestRefused();

}  // namespace nQVTest
