// A hash index over the names of records (sections, or items of their
// sections) for the lookups of one load. It answers what the plain scan of a
// record list answers, the first record in list order whose name matches,
// without walking the list: records are added in list order and found by the
// comparison the caller chooses. Its memory comes from the INI heap.
#pragma once
#include <cstddef>
#include <cstdint>

struct tIniIndexEntry {
  void* record;       // a section or an item: its first field is its name
  const void* owner;  // the section of an item; null for a section
  uint32_t hash;
};

struct tIniIndex {
  tIniIndexEntry* entries;  // `capacity` slots, a power of two; null until the first add
  uint32_t capacity;
  uint32_t count;
};

// A list with more records than this is worth indexing; up to it, a scan
// costs no more than hashing the name.
constexpr int32_t iniIndexFromCount = 8;

// The hash of a name's comparison key: the text without leading and
// trailing white space, upper-cased. Texts that iniCompareNoCase finds equal
// (and so texts that are equal byte by byte) have the same hash.
uint32_t iniIndexHash(const char* name);
// The same hash of a text already trimmed, `length` characters at `text`:
// the loader hashes a piece of a line once, for the lookup and the add.
uint32_t iniIndexHashTrimmed(const char* text, size_t length);

// Adds the record after every record added before it. 1, or 0 when memory
// is short: the index is then released and must not be used.
int32_t iniIndexAdd(tIniIndex* index, const void* owner, void* record);
// The same, given the hash of the record's name.
int32_t iniIndexAddHashed(tIniIndex* index, const void* owner, void* record, uint32_t hash);
// An add in two steps, for a loader that takes the table's memory when it
// always has but places records only once their lookups need them: reserve
// counts one record more and grows the table as an add would (1, or 0 when
// memory is short, the index then released); place puts a record counted
// before into its slot, after the records of its owner placed before it.
int32_t iniIndexReserve(tIniIndex* index);
void iniIndexPlace(tIniIndex* index, const void* owner, void* record, uint32_t hash);
// The first record added for `owner` whose name matches `name`, compared
// with iniCompareNoCase or, when `caseSensitive` is set, byte by byte; null
// for none.
void* iniIndexFind(const tIniIndex* index, const void* owner, const char* name,
                   int32_t caseSensitive);
// The same, given the hash of `name`.
void* iniIndexFindHashed(const tIniIndex* index, const void* owner, const char* name, uint32_t hash,
                         int32_t caseSensitive);
// iniIndexFindHashed, which also gives in *slot where its probe ended: the
// slot that an add of the same owner and hash takes while the table does
// not grow, so that the add after a lookup that found nothing need not
// probe again.
void* iniIndexFindSlot(const tIniIndex* index, const void* owner, const char* name, uint32_t hash,
                       int32_t caseSensitive, uint32_t* slot);
// iniIndexAddHashed into the slot that iniIndexFindSlot gave for this owner
// and hash, with no add since; probed afresh when the table grows.
int32_t iniIndexAddAt(tIniIndex* index, const void* owner, void* record, uint32_t hash,
                      uint32_t slot);
void iniIndexRelease(tIniIndex* index);
