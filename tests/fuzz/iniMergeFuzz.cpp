// Builds sections of items from arbitrary bytes and joins their
// continuation runs with the library, holding every result and every item
// against the plain model of the merge (mergeModel.h): tags of any length,
// null and empty values, numbers with leading zeros, 0 or out of range,
// " Line" more than once; memory refused at any step; every block given back.
//
// Input: byte 0 bit 0 set: the run functions are called directly on the
// first section, with the start and the bounds from bytes 2 to 4 (each less
// 2, so that 0 and -1 occur), bit 1 set: the bounds found are used instead;
// bit 0 clear: the whole document is merged. Byte 1: the allocation of the
// merge to refuse (0: none). The rest: one record a line: "[" begins a
// section, any other line is an item, its tag up to the first '=' and its
// value after it, or a null value without '='. Byte 0x01 stands for 64
// letters, for long tags; NUL bytes are dropped.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ini/ini.h"
#include "ini/internal/iniHeap.h"
#include "ini/internal/iniHeapSeam.h"
#include "tests/fuzz/fuzzCheck.h"
#include "tests/fuzz/mergeModel.h"

namespace {

using nQVMergeModel::tSection;

char* copyText(const std::string& text) {
  char* copy = static_cast<char*>(iniHeapAllocate(text.size() + 1));
  FUZZ_CHECK(copy);
  std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

// The records of the input, as the model holds them.
std::vector<tSection> decode(const uint8_t* data, size_t size) {
  std::vector<tSection> sections(1);
  std::string line;
  int32_t ordinal = 0;
  auto finish = [&]() {
    if (!line.empty() && line[0] == '[') {
      sections.emplace_back();
    } else {
      nQVMergeModel::tItem item;
      const size_t separator = line.find('=');
      item.hasValue = separator != std::string::npos;
      item.tag = line.substr(0, separator);
      if (item.hasValue) item.value = line.substr(separator + 1);
      item.line = ++ordinal;
      item.quote = ordinal % 3 == 0 ? '"' : 0;
      sections.back().push_back(item);
    }
    line.clear();
  };
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == '\n') {
      finish();
    } else if (data[i] == 0x01) {
      line.append(64, 'a');
    } else if (data[i] != 0) {
      line += static_cast<char>(data[i]);
    }
  }
  if (!line.empty()) finish();
  return sections;
}

// The same records as the library's: items made directly, so that their
// tags and values are exactly the input's.
tIniDocument* build(const std::vector<tSection>& sections) {
  tIniDocument* document = iniCreateDocument();
  FUZZ_CHECK(document);
  for (const tSection& model : sections) {
    tIniSection* section = iniCreateSection("S");
    FUZZ_CHECK(section && recordListAppend(document->sections, &section));
    for (const nQVMergeModel::tItem& record : model) {
      tIniItem* item = static_cast<tIniItem*>(iniHeapAllocateZeroed(1, sizeof(tIniItem)));
      FUZZ_CHECK(item);
      item->tag = copyText(record.tag);
      item->value = record.hasValue ? copyText(record.value) : nullptr;
      item->line = record.line;
      item->quote = record.quote;
      FUZZ_CHECK(recordListAppend(section->items, &item));
    }
  }
  return document;
}

bool sameSection(const tIniSection* section, const tSection& model) {
  if (recordListCount(section->items) != static_cast<int32_t>(model.size())) return false;
  for (size_t i = 0; i < model.size(); ++i) {
    const tIniItem* item = iniItemAt(section->items, static_cast<int32_t>(i + 1));
    const nQVMergeModel::tItem& expected = model[i];
    if (!item || !item->tag || expected.tag != item->tag) return false;
    if (expected.hasValue != (item->value != nullptr)) return false;
    if (item->value && expected.value != item->value) return false;
    if (item->line != expected.line || item->quote != expected.quote) return false;
  }
  return true;
}

bool sameDocument(const tIniDocument* document, const std::vector<tSection>& model) {
  if (recordListCount(document->sections) != static_cast<int32_t>(model.size())) return false;
  for (size_t s = 0; s < model.size(); ++s)
    if (!sameSection(iniSectionAt(document->sections, static_cast<int32_t>(s + 1)), model[s]))
      return false;
  return true;
}

// What the library says of every tag is what the model says.
void checkSuffixes(const std::vector<tSection>& sections) {
  for (const tSection& section : sections) {
    for (const nQVMergeModel::tItem& item : section) {
      const nQVMergeModel::tSuffix expected = nQVMergeModel::parseSuffix(item.tag);
      int32_t isContinuation = -1;
      int32_t number = -1;
      char base[iniBaseTagSize];
      std::memset(base, 'x', sizeof base);
      const int32_t length =
          iniParseLineSuffix(item.tag.c_str(), &isContinuation, &number, base, sizeof base);
      FUZZ_CHECK(isContinuation == (expected.isContinuation ? 1 : 0));
      if (!expected.isContinuation) {
        FUZZ_CHECK(length == -1 && number == -1 && base[0] == 'x');
        continue;
      }
      FUZZ_CHECK(length == static_cast<int32_t>(expected.baseLength));
      FUZZ_CHECK(number == expected.number);
      // Cut to the buffer, always terminated.
      const size_t kept =
          expected.baseLength < sizeof base - 1 ? expected.baseLength : sizeof base - 1;
      FUZZ_CHECK(item.tag.compare(0, kept, base) == 0 && base[kept] == '\0');
    }
  }
}

// Calls `merge` with the numbered allocation refused; true when the refusal
// was reached.
template <class tMerge>
bool refusing(uint64_t refused, int32_t& result, tMerge merge) {
  iniHeapResetCounters();
  iniHeapRefuse(refused);
  result = merge();
  const bool reached = refused != 0 && refused <= iniHeapAllocationCount();
  iniHeapResetCounters();
  return reached;
}

void mergeDocument(const std::vector<tSection>& sections, uint64_t refused) {
  tIniDocument* document = build(sections);
  int32_t result = 0;
  const bool reached = refusing(refused, result, [&] { return iniMergeContinuations(document); });
  if (!reached) {
    std::vector<tSection> expected = sections;
    FUZZ_CHECK(nQVMergeModel::mergeAll(expected) == result);
    FUZZ_CHECK(sameDocument(document, expected));
  } else {
    // Some runs were merged, in order; the refused one and those after it
    // are as they were.
    FUZZ_CHECK(result == iniErrOutOfMemory);
    bool matched = false;
    for (int64_t runs = 0; !matched; ++runs) {
      std::vector<tSection> expected = sections;
      const int32_t modelResult = nQVMergeModel::mergeAll(expected, runs);
      matched = sameDocument(document, expected);
      if (modelResult == 0) break;
    }
    FUZZ_CHECK(matched);
  }
  iniDisposeDocument(document);
}

void mergeDirectly(const std::vector<tSection>& sections, const uint8_t* bounds, bool found,
                   uint64_t refused) {
  tIniDocument* document = build(sections);
  tIniSection* section = iniSectionAt(document->sections, 1);
  const int32_t start = bounds[0] - 2;
  int32_t first = 0;
  int32_t last = 0;
  int32_t expectedFirst = 0;
  int32_t expectedLast = 0;
  const bool modelFound = nQVMergeModel::findRun(sections[0], start, expectedFirst, expectedLast);
  FUZZ_CHECK(iniFindContinuationRun(section, start, &first, &last) == (modelFound ? 1 : 0));
  if (modelFound) FUZZ_CHECK(first == expectedFirst && last == expectedLast);
  if (!(found && modelFound)) {
    first = bounds[1] - 2;
    last = bounds[2] - 2;
  }
  std::vector<tSection> expected = sections;
  const int32_t modelResult = nQVMergeModel::mergeRun(expected[0], first, last);
  int32_t result = 0;
  const bool reached =
      refusing(refused, result, [&] { return iniMergeContinuationRun(section, first, last); });
  if (reached) {
    FUZZ_CHECK(result == iniErrOutOfMemory);
    FUZZ_CHECK(sameDocument(document, sections));
  } else {
    FUZZ_CHECK(result == modelResult);
    FUZZ_CHECK(sameDocument(document, modelResult == 0 ? expected : sections));
  }
  iniDisposeDocument(document);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 5) return 0;
  const uint8_t mode = data[0];
  const uint64_t refused = data[1];
  const std::vector<tSection> sections = decode(data + 5, size - 5);
  const int64_t liveAtStart = iniHeapLiveBlocks();

  checkSuffixes(sections);
  if (mode & 1)
    mergeDirectly(sections, data + 2, (mode & 2) != 0, refused);
  else
    mergeDocument(sections, refused);
  // A null document is no document to merge.
  FUZZ_CHECK(iniMergeContinuations(nullptr) == iniErrOutOfMemory);

  FUZZ_CHECK(iniHeapLiveBlocks() == liveAtStart);
  return 0;
}
