// qvini's heap requests and --refuse-allocation: one count over a command's
// work, of the INI library's requests (its heap seam) and of qvini's own
// (operator new, replaced in qviniHeap.cpp), in the order they are made.
#pragma once
#include <cstdint>

namespace nQVIni {

// --refuse-allocation for one command: from here to the end of the object's
// life, requests are numbered from 1 and the one numbered `number` is
// refused (0 refuses none). A refused request of the library is its -12; one
// of qvini's own is std::bad_alloc, or null from a nothrow new. A refusal of
// 0 made while another one counts leaves that one as it is, so that a test
// can count a whole run, its command line included.
class tAllocationRefusal {
 public:
  explicit tAllocationRefusal(uint64_t number);
  ~tAllocationRefusal();
  tAllocationRefusal(const tAllocationRefusal&) = delete;
  tAllocationRefusal& operator=(const tAllocationRefusal&) = delete;

 private:
  bool _counts;  // this one set the count, and ends it
};

// The requests made while the last refusal other than 0 counted, as it
// counted them (0 before any): how far a sweep of refusals must go.
uint64_t lastCommandRequests();

}  // namespace nQVIni
