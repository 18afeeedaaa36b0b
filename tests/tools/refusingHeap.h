// A test program's own operator new, for tests that refuse the memory of
// a piece of qvini in this process without qvini's --refuse-allocation:
// while a refusal is armed it counts the requests and refuses the one
// numbered N, as a heap that runs out. A program that links this file must
// link no other replacement of operator new.
#pragma once
#include <cstddef>
#include <cstdint>

namespace nQVTest {

// From now on the request numbered `refused` (from 1; 0 refuses none) is
// refused, counting only requests of at least `leastSize` bytes. The nothrow
// forms are always served and never counted: their callers (the standard
// library's sorts, for one) do without the memory, and nothing would show.
void armRefusal(uint64_t refused, std::size_t leastSize = 0);
void disarmRefusal();
// Whether the armed refusal was met: false means the work needed fewer
// requests, and a sweep that refuses each in turn is through.
bool refusalMet();

}  // namespace nQVTest
