/*
 * Loads an INI document from bytes in memory. The loader pulls them through a read callback that
 * keeps its place in a small cursor, and the caller gets the document together with the loader's
 * result, also when that result is a failure.
 */
#include "tools/qvini/loadBytes.h"

#include <algorithm>
#include <cstring>

#include "ini/ini.h"

namespace nQVIni {
namespace nLsp {

namespace {

struct tByteSource {
  const char* next;
  size_t left;
};

// With 10 bytes left and a `maximum` of 4, successive calls deliver 4, 4, 2 and then 0, each
// returning 0.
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

tLoadedBytes loadBytes(std::string_view bytes, const tDocumentSettings& settings,
                       const tIniObserver* observer) {
  tIniDocumentOwner document(iniCreateDocument());
  if (!document) return {nullptr, iniErrOutOfMemory};
  // The settings go onto the document before the load starts.
  document->flags = settings.flags;
  document->mergeDuplicateSections = settings.merges ? 1 : 0;
  document->caseSensitive = settings.caseSensitive ? 1 : 0;
  tByteSource source = {bytes.data(), bytes.size()};
  const int32_t result = iniLoadRead(document.get(), &source, readBytes, observer);
  return {std::move(document), result};
}

}  // namespace nLsp
}  // namespace nQVIni
