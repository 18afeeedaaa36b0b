// Feeds arbitrary bytes through the INI loader with settings taken from the
// first bytes, and checks what every document must satisfy whatever the
// input: trimmed non-empty names and tags, no continuation left unjoined,
// line numbers within the input, the same document whichever way the bytes
// arrive, and every C-heap block given back. The text is also loaded a
// second time into the document that already holds it.
//
// Input: byte 0 syntax flags (low 4 bits), bit 4 duplicates kept apart,
// bit 5 case-sensitive; byte 1 the size of each delivery (0: whole
// buffers); bytes 2-3 the allocation to refuse in each load (little-endian,
// 0: none); the rest is the file.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ini/ini.h"
#include "ini/iniChar.h"
#include "ini/internal/iniHeapSeam.h"
#include "tests/fuzz/fuzzCheck.h"
#include "tests/ini/iniDescribe.h"
#include "tests/ini/iniMemorySource.h"

namespace {

bool isSpace(char c) { return iniIsSpace(static_cast<unsigned char>(c)); }

bool hasLineEnd(const char* text) { return std::strpbrk(text, "\r\n") != nullptr; }

bool inLines(int32_t line, int32_t lineCount) { return line >= 1 && line <= lineCount; }

// `complete`: the load succeeded, so the merge has run and every value is
// there. `reloaded`: the text went in twice, so with duplicates kept apart
// the items before the first header have a section from each load.
// `earlierLines`: the lines of the load before this one (0 for none); a load
// keeps the replaced line that load left when it replaces none itself, so a
// reload refused early may hold a line beyond its own.
void checkDocument(tIniDocument* document, int32_t lineCount, bool complete, bool reloaded,
                   int32_t earlierLines) {
  FUZZ_CHECK(document->firstBadLine == -1 || inLines(document->firstBadLine, lineCount));
  FUZZ_CHECK(document->lastItemLine == -1 || inLines(document->lastItemLine, lineCount) ||
             inLines(document->lastItemLine, earlierLines));
  const int32_t sections = recordListCount(document->sections);
  for (int32_t s = 1; s <= sections; ++s) {
    tIniSection* section = iniSectionAt(document->sections, s);
    FUZZ_CHECK(section && section->name && section->items);
    const size_t nameLength = std::strlen(section->name);
    FUZZ_CHECK(nameLength > 0 && !isSpace(section->name[0]) &&
               !isSpace(section->name[nameLength - 1]));
    FUZZ_CHECK(!hasLineEnd(section->name));
    if (section->line == -1) {
      // Only the section of the items before the first header has no line.
      FUZZ_CHECK((s == 1 || (reloaded && !document->mergeDuplicateSections)) &&
                 (document->flags & iniFlagExtendedSyntax) &&
                 std::strcmp(section->name, "(null)") == 0);
    } else {
      FUZZ_CHECK(inLines(section->line, lineCount));
    }
    if (document->mergeDuplicateSections) {
      // Repeated headers continue their section, so names are unique.
      document->currentSection = nullptr;
      FUZZ_CHECK(iniFindSection(document, section->name) == section);
    }
    const int32_t items = recordListCount(section->items);
    for (int32_t i = 1; i <= items; ++i) {
      const tIniItem* item = iniItemAt(section->items, i);
      FUZZ_CHECK(item && item->tag);
      // A merged base tag keeps white space before its " Line", so only the
      // start of a tag is always trimmed.
      FUZZ_CHECK(item->tag[0] != '\0' && !isSpace(item->tag[0]));
      FUZZ_CHECK(!hasLineEnd(item->tag));
      FUZZ_CHECK(inLines(item->line, lineCount));
      FUZZ_CHECK(item->quote == 0 ||
                 (item->quote == '"' && (document->flags & iniFlagStripDoubleQuotes)) ||
                 (item->quote == '\'' && (document->flags & iniFlagStripSingleQuotes)));
      if (item->value) FUZZ_CHECK(!hasLineEnd(item->value));
      if (complete) {
        FUZZ_CHECK(item->value != nullptr);
        int32_t isContinuation = 0;
        int32_t number = 0;
        iniParseLineSuffix(item->tag, &isContinuation, &number, nullptr, 0);
        FUZZ_CHECK(!(isContinuation && number == 1));
      }
    }
  }
}

// Parses `text` into the document with the numbered allocation refused (0:
// none); the result must be 0, or -12 when the refusal was reached. A refused
// allocation of the loader's lookup index gives 0 instead, with the document
// of a load that was refused nothing, which the caller compares. Gives the
// result and the number of lines read.
int32_t parseRefusing(tIniDocument* document, const std::string& text, int32_t chunk,
                      uint64_t refused, int32_t& lineCount) {
  nQVTest::tMemorySource source;
  source.bytes = text;
  source.chunk = chunk;
  tLineReader* reader = lineReaderCreateWithCallback(&source, nQVTest::memoryRead);
  FUZZ_CHECK(reader);
  iniHeapResetCounters();
  iniHeapRefuse(refused);
  const int32_t result = iniParse(document, reader);
  const bool wasRefused = refused != 0 && refused <= iniHeapAllocationCount();
  iniHeapResetCounters();
  FUZZ_CHECK(result == 0 || (wasRefused && result == iniErrOutOfMemory));
  lineCount = reader->lineCount;
  lineReaderDispose(reader);
  return result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  const uint8_t settings = data[0];
  const int32_t chunk = data[1] ? data[1] : lineReaderBufferSize;
  const uint64_t refused = static_cast<uint64_t>(data[2]) | (static_cast<uint64_t>(data[3]) << 8);
  const uint8_t* file = data + 4;
  const size_t fileSize = size - 4;
  const int64_t liveAtStart = iniHeapLiveBlocks();

  // The content after any byte-order mark, delivered `chunk` bytes at a time;
  // then once more into the same document, which holds it already.
  const long start =
      iniContentOffset(file, fileSize < iniByteOrderProbeSize ? fileSize : iniByteOrderProbeSize);
  std::string reference;
  if (start >= 0) {
    const std::string text(reinterpret_cast<const char*>(file) + start,
                           fileSize - static_cast<size_t>(start));
    int32_t lineCount = 0;
    tIniDocument* document = iniCreateDocument();
    FUZZ_CHECK(document);
    nQVTest::applySettings(document, settings);
    FUZZ_CHECK(parseRefusing(document, text, chunk, 0, lineCount) == 0);
    reference = nQVTest::describeAll(document);
    iniDisposeDocument(document);

    document = iniCreateDocument();
    FUZZ_CHECK(document);
    nQVTest::applySettings(document, settings);
    int32_t result = parseRefusing(document, text, chunk, refused, lineCount);
    checkDocument(document, lineCount, result == 0, false, 0);
    if (result == 0) {
      FUZZ_CHECK(nQVTest::describeAll(document) == reference);
      const int32_t earlierLines = lineCount;
      result = parseRefusing(document, text, chunk, refused, lineCount);
      checkDocument(document, lineCount, result == 0, true, earlierLines);
    }
    iniDisposeDocument(document);
  }

  // The whole file through the stream loader and its byte-order check, with
  // the same allocation refused.
  FILE* stream = fileSize ? fmemopen(const_cast<uint8_t*>(file), fileSize, "rb") : nullptr;
  if (stream) {
    tIniDocument* document = iniCreateDocument();
    FUZZ_CHECK(document);
    nQVTest::applySettings(document, settings);
    iniHeapResetCounters();
    iniHeapRefuse(refused);
    const int32_t result = iniLoadStream(document, stream);
    const bool wasRefused = refused != 0 && refused <= iniHeapAllocationCount();
    iniHeapResetCounters();
    std::fclose(stream);
    if (start < 0) {
      FUZZ_CHECK(result == iniErrUnsupportedEncoding);
      FUZZ_CHECK(recordListCount(document->sections) == 0 && document->firstBadLine == -1);
    } else if (result != 0) {
      FUZZ_CHECK(wasRefused && result == iniErrOutOfMemory);
    } else {
      FUZZ_CHECK(nQVTest::describeAll(document) == reference);
    }
    iniDisposeDocument(document);
  }

  FUZZ_CHECK(iniHeapLiveBlocks() == liveAtStart);
  return 0;
}
