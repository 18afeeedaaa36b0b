/*
 * Keeps a list of fixed-size elements in one heap block, a header followed directly by the slots,
 * reached through a small handle that also records the block's size in bytes. An append to a full
 * list grows the block by a single slot, while removals close the gap and leave the capacity as it
 * is, so later appends reuse the room. Positions count from 1, which leaves 0 free to mean not
 * found. Growth may move the block, so a slot's address must not be kept across an append.
 */
#include "ini/recordList.h"

#include <cassert>
#include <cstring>

#include "ini/internal/iniHeap.h"
#include "ini/internal/iniLimits.h"
#include "ini/internal/recordListGrow.h"

namespace {
constexpr uint32_t recordListHeaderSize = static_cast<uint32_t>(sizeof(tRecordListBlock));

unsigned char* slots(tRecordListBlock* block) {
  return reinterpret_cast<unsigned char*>(block) + recordListHeaderSize;
}
}  // namespace

tRecordList* recordListCreate() {
  tRecordList* list = static_cast<tRecordList*>(iniHeapAllocateZeroed(1, sizeof(tRecordList)));
  tRecordListBlock* block =
      static_cast<tRecordListBlock*>(iniHeapAllocateZeroed(1, recordListHeaderSize));
  // Both allocations are tried before this check, so when just one fails the other still has to be
  // released.
  if (!list || !block) {
    iniHeapRelease(block);
    iniHeapRelease(list);
    return nullptr;
  }
  block->signature = recordListSignature;
  block->capacity = 0;
  block->elementSize = recordListElementSize;
  block->count = 0;
  list->block = block;
  list->blockSize = recordListHeaderSize;
  return list;
}

// Frees the block and the handle only; whatever the elements refer to stays with the caller.
void recordListDispose(tRecordList* list) {
  if (!list) return;
  iniHeapRelease(list->block);
  iniHeapRelease(list);
}

int32_t recordListGrow(tRecordList* list) {
  assert(list && "append grows the list it was given");
  tRecordListBlock* old = list->block;
  const uint32_t capacity = old ? static_cast<uint32_t>(old->capacity) : 0;
  const uint32_t elementSize = old ? old->elementSize : recordListElementSize;
  // The size field is 32 bits wide; the limit keeps the header and the slots
  // of every list within it.
  assert(elementSize == recordListElementSize);
  if (capacity + 1 > iniListCapacityLimit()) return 0;
  const uint32_t newSize = recordListHeaderSize + (capacity + 1) * elementSize;
  // The result stays in a local until it is known to be good: a failed reallocation leaves the old
  // block valid and still owned by the list.
  tRecordListBlock* block = static_cast<tRecordListBlock*>(iniHeapReallocate(old, newSize));
  if (!block) return 0;
  // Without an old block this is 0, so the clearing below covers the header too, and the count
  // starts at 0.
  const uint32_t oldSize = old ? list->blockSize : 0;
  unsigned char* added = reinterpret_cast<unsigned char*>(block) + oldSize;
  if (newSize - oldSize == sizeof(void*)) {
    // The one slot that every growth but a list's first adds, zeroed by a
    // copy of a known size rather than a call.
    const void* const none = nullptr;
    std::memcpy(added, &none, sizeof none);
  } else {
    std::memset(added, 0, newSize - oldSize);
  }
  if (!old) {
    block->signature = recordListSignature;
    block->elementSize = elementSize;
  }
  list->block = block;
  list->blockSize = newSize;
  block->capacity = static_cast<int32_t>(capacity + 1);
  return 1;
}

int32_t recordListAppend(tRecordList* list, const void* source) {
  if (!list) return 0;
  if (!list->block || list->block->count >= list->block->capacity) {
    if (!recordListGrow(list)) return 0;
  }
  tRecordListBlock* block = list->block;
  assert(block->elementSize == recordListElementSize);
  unsigned char* slot = slots(block) + static_cast<size_t>(block->count) * recordListElementSize;
  // A removal leaves old bytes in the slots past the count, so a null source must zero the slot
  // even though growth delivered it zeroed.
  if (source)
    std::memcpy(slot, source, recordListElementSize);
  else
    std::memset(slot, 0, recordListElementSize);
  block->count += 1;
  return 1;
}

void recordListRemove(tRecordList* list, int32_t position, void* destination) {
  assert(destination && "the element taken out goes somewhere");
  unsigned char* slot = static_cast<unsigned char*>(recordListSlot(list, position));
  if (!slot) return;
  tRecordListBlock* block = list->block;
  if (destination) std::memcpy(destination, slot, block->elementSize);
  // With 5 elements and position 2, the 5 - 2 = 3 elements behind the slot move down by one; for
  // the last position nothing moves.
  const size_t after = static_cast<size_t>(block->count - position) * block->elementSize;
  std::memmove(slot, slot + block->elementSize, after);
  block->count -= 1;
}

void recordListRemoveRange(tRecordList* list, int32_t position, int32_t count) {
  unsigned char* slot = static_cast<unsigned char*>(recordListSlot(list, position));
  // A range that runs past the end removes nothing rather than being cut short: with 5 elements,
  // position 2 allows a count of at most 4.
  if (!slot || count < 1 || count > list->block->count - position + 1) return;
  tRecordListBlock* block = list->block;
  const size_t removed = static_cast<size_t>(count) * block->elementSize;
  const size_t after =
      static_cast<size_t>(block->count - position + 1 - count) * block->elementSize;
  std::memmove(slot, slot + removed, after);
  block->count -= count;
}

int32_t recordListCompareBytes(const void* key, const void* slot) {
  assert(key && slot);
  // Only the default comparison of a list of references uses this, so the
  // width is that of one reference.
  const int diff = std::memcmp(key, slot, recordListElementSize);
  return diff < 0 ? -1 : diff > 0 ? 1 : 0;
}

int32_t recordListFind(const tRecordList* list, const void* key, tRecordListCompare compare) {
  if (!list || !key || recordListCount(list) == 0) return 0;
  if (!compare) compare = recordListCompareBytes;
  // The count is read afresh after every call, so a comparison that changes
  // the list can never lead the scan past its end.
  for (int32_t position = 1; position <= recordListCount(list); ++position) {
    if (compare(key, recordListSlot(list, position)) == 0) return position;
  }
  return 0;
}
