// What the harness saw, in the order it happened. Entries are appended from
// listeners and from the tracer's trap handler, so appending never
// allocates: the journal has a fixed capacity and counts what it drops.
#pragma once
#include <atomic>
#include <cstdint>

namespace nQVHost {

// A message entry's event is the index of the message the harness kept.
enum tJournalKind { kJournalPackageLog, kJournalDelivery, kJournalMessage };

struct tJournalEntry {
  tJournalKind kind;
  int32_t event;
};

class tJournal {
 public:
  static const uint32_t kCapacity = 8192;

  tJournal() : _count(0), _dropped(0) {}
  void append(tJournalKind kind, int32_t event) {
    const uint32_t index = _count.fetch_add(1);
    if (index >= kCapacity) {
      _count.fetch_sub(1);
      _dropped.fetch_add(1);
      return;
    }
    _entries[index].kind = kind;
    _entries[index].event = event;
  }
  uint32_t size() const { return _count.load(); }
  uint32_t dropped() const { return _dropped.load(); }
  const tJournalEntry& at(uint32_t index) const { return _entries[index]; }

 private:
  tJournalEntry _entries[kCapacity];
  std::atomic<uint32_t> _count;
  std::atomic<uint32_t> _dropped;
};

}  // namespace nQVHost
