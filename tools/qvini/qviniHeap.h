// qvini's heap requests and --refuse-allocation: one count over a command's
// work, of the INI library's requests (its heap seam) and of qvini's own
// (operator new, replaced in qviniHeap.cpp), in the order they are made.
#pragma once
#include <cstdint>

namespace nQVIni {

// --refuse-allocation for one command: from here to the end of the object's
// life, requests are numbered from 1 and the one numbered `number` is
// refused (0 refuses none). A refused request of the library is its -12; one
// of qvini's own is std::bad_alloc, or null from a nothrow new.
class tAllocationRefusal {
 public:
  explicit tAllocationRefusal(uint64_t number);
  ~tAllocationRefusal();
  tAllocationRefusal(const tAllocationRefusal&) = delete;
  tAllocationRefusal& operator=(const tAllocationRefusal&) = delete;
};

// The requests the last command with a refusal set made, counted as the
// refusal counts them (0 before any): how far a sweep of refusals must go.
uint64_t lastCommandRequests();

}  // namespace nQVIni
