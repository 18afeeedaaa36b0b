/*
 * Feeds bytes in memory to the INI library through its read callback, so they take the same parse
 * as a stream. The document gets its settings before the load starts, and the caller receives it
 * together with the result, even when the load failed.
 */
#include "tools/qvini/analysis/documentLoad.h"

#include <algorithm>
#include <cstring>

namespace nQVIni {

namespace {

struct tByteSource {
  const char* next;
  size_t left;
};

// With 10 bytes left and a maximum of 4, successive calls deliver 4, 4, 2 and then 0, which is the
// end, not an error.
int32_t readBytes(void* source, int32_t maximum, int32_t* delivered, void* buffer) {
  tByteSource& bytes = *static_cast<tByteSource*>(source);
  const size_t count = std::min(bytes.left, static_cast<size_t>(maximum));
  std::memcpy(buffer, bytes.next, count);
  bytes.next += count;
  bytes.left -= count;
  *delivered = static_cast<int32_t>(count);
  return 0;
}

}  // namespace

tIniDocumentOwner createDocument(const tLoadSettings& settings) {
  tIniDocumentOwner document(iniCreateDocument());
  if (document) {
    document->flags = settings.flags;
    document->mergeDuplicateSections = settings.merges ? 1 : 0;
    document->caseSensitive = settings.caseSensitive ? 1 : 0;
  }
  return document;
}

tLoadedDocument loadBytes(std::string_view bytes, const tLoadSettings& settings,
                          const tIniObserver* observer) {
  tIniDocumentOwner document = createDocument(settings);
  if (!document) return {nullptr, iniErrOutOfMemory};
  tByteSource source = {bytes.data(), bytes.size()};
  const int32_t result = iniLoadRead(document.get(), &source, readBytes, observer);
  return {std::move(document), result};
}

}  // namespace nQVIni
