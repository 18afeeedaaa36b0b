#include "tools/qvini/qviniLoad.h"

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <memory>

#include "ini/ini.h"
#include "ini/internal/iniHeapSeam.h"

namespace nQVIni {

std::string errorText(int32_t result) {
  switch (result) {
    case 0:
      return std::string();
    case iniErrNoFile:
      return "file not found";
    case iniErrOpenFailed:
      return "file exists but cannot be opened";
    case iniErrReadFailed:
      return "reading the file failed";
    case iniErrOutOfMemory:
      return kOutOfMemoryText;
    case iniErrUnsupportedEncoding:
      return "unsupported encoding: the file begins with a UTF-16 or UTF-32 byte-order mark";
    case -1:
      return "the file cannot be positioned at its start, where its byte-order mark is read";
    default:
      return "load failed with result " + std::to_string(result);
  }
}

namespace {

tIniDocumentOwner createDocument(const tQviniOptions& options) {
  tIniDocumentOwner document(iniCreateDocument());
  if (document) {
    document->flags = options.flags;
    document->mergeDuplicateSections = options.noMerge ? 0 : 1;
    document->caseSensitive = options.caseSensitive ? 1 : 0;
  }
  return document;
}

// Standard input, which cannot be positioned: the bytes read for the
// byte-order check are handed to the line reader before the rest.
struct tStandardInput {
  FILE* file;
  unsigned char probe[iniByteOrderProbeSize];
  size_t next;
  size_t end;
};

int32_t readStandardInput(void* source, int32_t maximum, int32_t* delivered, void* buffer) {
  tStandardInput& input = *static_cast<tStandardInput*>(source);
  if (input.next < input.end) {
    const size_t count = std::min(input.end - input.next, static_cast<size_t>(maximum));
    std::memcpy(buffer, input.probe + input.next, count);
    input.next += count;
    *delivered = static_cast<int32_t>(count);
    return 0;
  }
  return lineReaderFileRead(input.file, maximum, delivered, buffer);
}

struct tReaderDisposer {
  void operator()(tLineReader* reader) const { lineReaderDispose(reader); }
};

int32_t loadStandardInput(tIniDocument* document, const tIniObserver* observer) {
  if (!document) return iniErrOutOfMemory;
  tStandardInput input = {stdin, {}, 0, 0};
  input.end = std::fread(input.probe, 1, sizeof input.probe, stdin);
  if (std::ferror(stdin)) return iniErrReadFailed;
  const long offset = iniContentOffset(input.probe, input.end);
  if (offset < 0) return iniErrUnsupportedEncoding;
  input.next = static_cast<size_t>(offset);
  const std::unique_ptr<tLineReader, tReaderDisposer> reader(
      lineReaderCreateWithCallback(&input, readStandardInput));
  if (!reader) return iniErrOutOfMemory;
  return iniParseObserved(document, reader.get(), observer);
}

}  // namespace

tLoadedDocument loadDocument(const tQviniOptions& options) {
  tIniDocumentOwner document = createDocument(options);
  // Without a document the load reports -12 itself.
  const int32_t result = iniLoadFile(document.get(), options.positional[0].c_str());
  return {std::move(document), result};
}

tLoadedDocument loadObserved(const tQviniOptions& options, const std::string& path,
                             const tIniObserver* observer) {
  tIniDocumentOwner document = createDocument(options);
  const int32_t result = path == kStandardInput
                             ? loadStandardInput(document.get(), observer)
                             : iniLoadFileObserved(document.get(), path.c_str(), observer);
  return {std::move(document), result};
}

// Without a number the heap is left alone, so that it keeps no counts.
tAllocationRefusal::tAllocationRefusal(uint64_t number) {
  if (number == 0) return;
  iniHeapResetCounters();
  iniHeapRefuse(number);
}

tAllocationRefusal::~tAllocationRefusal() { iniHeapRefuse(0); }

}  // namespace nQVIni
