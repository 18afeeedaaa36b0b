// The files the benchmarks read, generated the same way at every run.
#pragma once
#include <cstdint>
#include <string>

namespace nBench {

// A system description of `chassisCount` chassis as the configuration
// utility writes it: a byte-order mark, CR LF line ends, comments, a
// [Chassis<N>] section and a [Chassis<N>Slot<M>] section of 3 to 6 items
// for every one of its 18 slots. With `slipEach`, about one finding per
// chassis: the address key of each slot-1 section is misspelt AdressInfo,
// a near miss that check names and fix --bring-up repairs.
std::string systemDescription(int chassisCount, bool slipEach = false);
// One section [Items] of `itemCount` items Item<K> = value.
std::string oneSection(int itemCount);
// `count` sections [Chassis<N>Slot1] with one AddressInfo each.
std::string chassisWithOneAddress(int count);

// A file written under the system's temporary folder, removed at the end.
class tBenchFile {
 public:
  tBenchFile(const std::string& name, const std::string& bytes);
  ~tBenchFile();
  tBenchFile(const tBenchFile&) = delete;
  tBenchFile& operator=(const tBenchFile&) = delete;
  const std::string& path() const { return _path; }
  uint64_t size() const { return _size; }

 private:
  std::string _path;
  uint64_t _size;
};

}  // namespace nBench
