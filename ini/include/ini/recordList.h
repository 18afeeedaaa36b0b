// A growable array of fixed-size elements copied in and out as raw bytes. The
// document keeps its sections in one and every section its items; an element
// is one record reference, which the list stores but never owns.
#pragma once
#include <cassert>
#include <cstdint>
#include <cstring>

// 'L','I','S','T' with 'L' in the most significant byte.
constexpr uint32_t recordListSignature = 0x4C495354u;
// The size of one record reference: 4 in the 32-bit DLL, 8 on the 64-bit
// native build. Every element of every list is one such reference.
constexpr uint32_t recordListElementSize = static_cast<uint32_t>(sizeof(void*));

// One heap block: this header, then `capacity` slots of `elementSize` bytes.
struct tRecordListBlock {
  uint32_t signature;
  int32_t capacity;
  uint32_t elementSize;
  int32_t count;
};

// The handle stays put while the block behind it is reallocated.
struct tRecordList {
  tRecordListBlock* block;
  uint32_t blockSize;
};

// Key address and slot address; 0 means the slot matches the key.
typedef int32_t (*tRecordListCompare)(const void* key, const void* slot);

tRecordList* recordListCreate();
void recordListDispose(tRecordList* list);
inline int32_t recordListCount(const tRecordList* list);
// 1 when added; a null source appends a zero element.
int32_t recordListAppend(tRecordList* list, const void* source);
// Positions are 1-based; outside 1..count nothing is copied or removed.
inline void recordListGet(const tRecordList* list, int32_t position, void* destination);
void recordListRemove(tRecordList* list, int32_t position, void* destination);
// Removes `count` elements from `position` on, moving the ones after them
// once; nothing when any of them lies outside 1..count or `count` < 1.
void recordListRemoveRange(tRecordList* list, int32_t position, int32_t count);
// Position of the first slot the comparison matches with the key, 0 for none.
// Without a comparison the slot's bytes are compared with the key's.
int32_t recordListFind(const tRecordList* list, const void* key, tRecordListCompare compare);
int32_t recordListCompareBytes(const void* key, const void* slot);
// Address of the slot at a position, null outside 1..count.
inline void* recordListSlot(const tRecordList* list, int32_t position);

// Counting, reading and addressing slots are inline: the loader and the
// lookups call them for every record. Every block holds slots of
// recordListElementSize, so they are addressed and copied by that constant
// size, which needs no call.
inline int32_t recordListCount(const tRecordList* list) {
  return list && list->block ? list->block->count : 0;
}

inline void* recordListSlot(const tRecordList* list, int32_t position) {
  if (!list || !list->block || position < 1 || position > list->block->count) return nullptr;
  assert(list->block->elementSize == recordListElementSize);
  return reinterpret_cast<unsigned char*>(list->block) + sizeof(tRecordListBlock) +
         static_cast<size_t>(position - 1) * recordListElementSize;
}

inline void recordListGet(const tRecordList* list, int32_t position, void* destination) {
  assert(destination && "callers read the element into a reference of their own");
  const void* slot = recordListSlot(list, position);
  if (slot) std::memcpy(destination, slot, recordListElementSize);
}
