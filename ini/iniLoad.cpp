#include "ini/iniLoad.h"

#include <cassert>
#include <cstring>

#include "ini/iniParse.h"
#include "ini/iniResult.h"
#include "ini/lineReader.h"
#include "platform/win/qvCrt.h"
#include "platform/win/qvWindows.h"
#if defined(_WIN32)
#include <io.h>
#endif

namespace {
// The length of UTF-8's mark, EF BB BF, after which the content starts.
constexpr long iniUtf8MarkLength = 3;
}  // namespace

long iniContentOffset(const unsigned char* bytes, size_t count) {
  assert((bytes || count == 0) && count <= iniByteOrderProbeSize);
  if (count == 4 && bytes[0] == 0x00 && bytes[1] == 0x00 && bytes[2] == 0xFE && bytes[3] == 0xFF)
    return -1;
  if (count == 4 && bytes[0] == 0xFF && bytes[1] == 0xFE && bytes[2] == 0x00 && bytes[3] == 0x00)
    return -1;
  if (count >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF)
    return iniUtf8MarkLength;
  if (count >= 2 &&
      ((bytes[0] == 0xFF && bytes[1] == 0xFE) || (bytes[0] == 0xFE && bytes[1] == 0xFF)))
    return -1;
  return 0;
}

namespace {
uint64_t fileTimeValue(const FILETIME& time) {
  return (static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

void copyPath(char* field, const char* path) {
  // Longer paths are cut: the field names the file for information only, and
  // a load must not fail for it.
  const size_t length = std::strlen(path);
  const size_t copied = length < iniPathSize - 1 ? length : iniPathSize - 1;
  std::memcpy(field, path, copied);
  field[copied] = '\0';
}

// Only a disk file is read: a device such as Z:\dev\zero never ends, the
// console waits for its user, and a FIFO for its writer. Opening them does
// not wait (Wine's server opens a FIFO without waiting; a socket and an
// absent console fail to open), so the check on the opened stream comes
// before any byte is read. Natively the Windows layer opens plain files only.
bool isDiskFile(FILE* file) {
#if defined(_WIN32)
  const intptr_t handle = _get_osfhandle(_fileno(file));
  return handle != -1 && GetFileType(reinterpret_cast<HANDLE>(handle)) == FILE_TYPE_DISK;
#else
  static_cast<void>(file);
  return true;
#endif
}

// The C runtime's default stream buffer is 4 KB on both flavours; with this
// one a system description takes a few reads from the system rather than
// one per 4 KB.
constexpr size_t iniStreamBufferSize = 16384;

// A file whose first bytes the byte-order check has already read: the line
// reader is given those after the mark, then the rest of the file, so that
// the block the check brought into the stream buffer is not read again.
struct tProbedFile {
  FILE* file;
  const unsigned char* pending;
  int32_t pendingCount;
};

int32_t probedFileRead(void* source, int32_t count, int32_t* delivered, void* buffer) {
  tProbedFile* probed = static_cast<tProbedFile*>(source);
  int32_t taken = 0;
  if (probed->pendingCount > 0 && count > 0) {
    taken = probed->pendingCount < count ? probed->pendingCount : count;
    std::memcpy(buffer, probed->pending, static_cast<size_t>(taken));
    probed->pending += taken;
    probed->pendingCount -= taken;
  }
  int32_t got = 0;
  const int32_t result = lineReaderFileRead(probed->file, count - taken, &got,
                                            static_cast<unsigned char*>(buffer) + taken);
  if (delivered) *delivered = taken + got;
  return result;
}

int32_t parseFrom(tIniDocument* document, void* source, tLineReadCallback read,
                  const tIniObserver* observer) {
  tLineReader* reader = lineReaderCreateWithCallback(source, read);
  if (!reader) return iniErrOutOfMemory;
  const int32_t result = iniParseObserved(document, reader, observer);
  lineReaderDispose(reader);
  return result;
}
}  // namespace

int32_t iniLoadStream(tIniDocument* document, FILE* file) {
  return iniLoadStreamObserved(document, file, nullptr);
}

int32_t iniLoadStreamObserved(tIniDocument* document, FILE* file, const tIniObserver* observer) {
  // No document, or the file that could not be opened, is what a load by
  // path reports for them.
  if (!document) return iniErrOutOfMemory;
  if (!file) return iniErrNoFile;
  // The mark is read from the start of the file, wherever the stream stands.
  // The stream is positioned every time, even when it reports the start:
  // that also clears an end-of-file flag and drops a byte pushed back with
  // ungetc, either of which would otherwise hide the file. One that cannot
  // be positioned gives the call's failure.
  const int positioned = std::fseek(file, 0, SEEK_SET);
  if (positioned < 0) return positioned;
  unsigned char bytes[iniByteOrderProbeSize];
  const size_t count = std::fread(bytes, 1, sizeof bytes, file);
  const long offset = iniContentOffset(bytes, count);
  if (offset < 0) return iniErrUnsupportedEncoding;
  // The content starts within what was read (the mark, when there is one,
  // lies in it), so the line reader is handed those bytes rather than the
  // file positioned at the offset and read again.
  tProbedFile probed = {file, bytes + offset, static_cast<int32_t>(count - offset)};
  return parseFrom(document, &probed, probedFileRead, observer);
}

int32_t iniLoadFile(tIniDocument* document, const char* path) {
  return iniLoadFileObserved(document, path, nullptr);
}

int32_t iniLoadFileObserved(tIniDocument* document, const char* path,
                            const tIniObserver* observer) {
  if (!document) return iniErrOutOfMemory;
  if (!path) return iniErrNoFile;
  FILE* file = crtOpenFile(path, "rb");
  WIN32_FIND_DATAA found;
  if (!file) {
    HANDLE search = FindFirstFileA(path, &found);
    if (search == INVALID_HANDLE_VALUE) return iniErrNoFile;
    FindClose(search);
    return iniErrOpenFailed;
  }
  if (!isDiskFile(file)) {
    std::fclose(file);
    return iniErrOpenFailed;
  }
  // Set before the first read, and alive until the file is closed below.
  char streamBuffer[iniStreamBufferSize];
  std::setvbuf(file, streamBuffer, _IOFBF, sizeof streamBuffer);
  uint64_t lastWriteTime = 0;
  if (path[0] != '\0') {
    HANDLE search = FindFirstFileA(path, &found);
    if (search != INVALID_HANDLE_VALUE) {
      lastWriteTime = fileTimeValue(found.ftLastWriteTime);
      FindClose(search);
    }
  }
  const int32_t result = iniLoadStreamObserved(document, file, observer);
  if (result >= 0) {
    copyPath(document->path, path);
    document->lastWriteTime = lastWriteTime;
  }
  std::fclose(file);
  return result;
}
