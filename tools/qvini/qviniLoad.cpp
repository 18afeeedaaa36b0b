#include "tools/qvini/qviniLoad.h"

#include "ini/ini.h"
#include "ini/iniHeap.h"

namespace nQvini {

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
      return "the file cannot be positioned after its byte-order mark";
    default:
      return "load failed with result " + std::to_string(result);
  }
}

tLoadedDocument loadDocument(const tQviniOptions& options) {
  tIniDocumentOwner document(iniCreateDocument());
  if (document) {
    document->flags = options.flags;
    document->mergeDuplicateSections = options.noMerge ? 0 : 1;
    document->caseSensitive = options.caseSensitive ? 1 : 0;
  }
  // Without a document the load reports -12 itself.
  const int32_t result = iniLoadFile(document.get(), options.positional[0].c_str());
  return {std::move(document), result};
}

tAllocationRefusal::tAllocationRefusal(uint64_t number) {
  iniHeapResetCounters();
  iniHeapRefuse(number);
}

tAllocationRefusal::~tAllocationRefusal() { iniHeapResetCounters(); }

}  // namespace nQvini
