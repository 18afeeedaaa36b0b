/*
 * Parses a document held in memory with the INI library, through a callback line reader instead of
 * an open file. The settings go onto a new document first, the byte-order probe then finds where
 * the content starts, and the reader pulls the rest through a cursor over the caller's bytes. A
 * load that stops early still hands back the document, if there is one, with its error code.
 */
#include "tools/qvini/lsp/lspDocumentLoad.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "ini/ini.h"

namespace nQVIni {
namespace nLsp {

namespace {

struct tByteSource {
  const char* next;
  size_t left;
};

int32_t readBytes(void* source, int32_t maximum, int32_t* delivered, void* buffer) {
  tByteSource& bytes = *static_cast<tByteSource*>(source);
  // At the end of the bytes this is 0, delivered with a success result.
  const size_t count = std::min(bytes.left, static_cast<size_t>(maximum));
  std::memcpy(buffer, bytes.next, count);
  bytes.next += count;
  bytes.left -= count;
  *delivered = static_cast<int32_t>(count);
  return 0;
}

struct tReaderDisposer {
  void operator()(tLineReader* reader) const { lineReaderDispose(reader); }
};

}  // namespace

tLoadedBytes loadBytes(std::string_view bytes, const tDocumentSettings& settings,
                       const tIniObserver* observer) {
  tIniDocumentOwner document(iniCreateDocument());
  if (!document) return {nullptr, iniErrOutOfMemory};
  document->flags = settings.flags;
  document->mergeDuplicateSections = settings.merges ? 1 : 0;
  document->caseSensitive = settings.caseSensitive ? 1 : 0;
  const size_t probed = std::min(bytes.size(), iniByteOrderProbeSize);
  const long offset =
      iniContentOffset(reinterpret_cast<const unsigned char*>(bytes.data()), probed);
  if (offset < 0) return {std::move(document), iniErrUnsupportedEncoding};
  tByteSource source = {bytes.data() + offset, bytes.size() - static_cast<size_t>(offset)};
  // Declared after `source`, which its callback reads through, so that it is disposed of first.
  const std::unique_ptr<tLineReader, tReaderDisposer> reader(
      lineReaderCreateWithCallback(&source, readBytes));
  if (!reader) return {std::move(document), iniErrOutOfMemory};
  const int32_t result = iniParseObserved(document.get(), reader.get(), observer);
  return {std::move(document), result};
}

}  // namespace nLsp
}  // namespace nQVIni
