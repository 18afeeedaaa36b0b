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
#else
#include <sys/stat.h>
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

// A source whose first bytes the byte-order check has already read: the
// line reader is given those after the mark, then the rest of the source, so
// that the block the check brought into a stream's buffer is not read again.
// A failure of the check's reads is passed on by the first read after them.
struct tProbedSource {
  void* source;
  tLineReadCallback read;
  const unsigned char* pending;
  int32_t pendingCount;
  int32_t pendingResult;
};

int32_t probedRead(void* source, int32_t count, int32_t* delivered, void* buffer) {
  tProbedSource* probed = static_cast<tProbedSource*>(source);
  int32_t taken = 0;
  if (probed->pendingCount > 0 && count > 0) {
    taken = probed->pendingCount < count ? probed->pendingCount : count;
    std::memcpy(buffer, probed->pending, static_cast<size_t>(taken));
    probed->pending += taken;
    probed->pendingCount -= taken;
  }
  int32_t got = 0;
  int32_t result = probed->pendingResult;
  if (result < 0)
    probed->pendingResult = 0;
  else
    result = probed->read(probed->source, count - taken, &got,
                          static_cast<unsigned char*>(buffer) + taken);
  if (delivered) *delivered = taken + got;
  return result;
}

// `start`: where the reader's input begins in the file, after a byte-order mark.
int32_t parseFrom(tIniDocument* document, void* source, tLineReadCallback read,
                  const tIniObserver* observer, int64_t start) {
  tLineReader* reader = lineReaderCreateWithCallback(source, read);
  if (!reader) return iniErrOutOfMemory;
  reader->bufferOffset = start;
  const int32_t result = iniParseObserved(document, reader, observer);
  lineReaderDispose(reader);
  return result;
}

// A stream on standard input may be anything the shell opened: a device is
// refused as a path to it is, since it never ends (/dev/zero) or waits for
// its user (a terminal, a console).
bool isDevice(FILE* file) {
#if defined(_WIN32)
  const intptr_t handle = _get_osfhandle(_fileno(file));
  if (handle == -1) return true;
  const DWORD type = GetFileType(reinterpret_cast<HANDLE>(handle));
  return type != FILE_TYPE_DISK && type != FILE_TYPE_PIPE;
#else
  struct stat info;
  if (fstat(fileno(file), &info) != 0) return true;
  return !S_ISREG(info.st_mode) && !S_ISFIFO(info.st_mode) && !S_ISSOCK(info.st_mode);
#endif
}

// A search that fails has found nothing at the path (no such file, no such
// folder, a file where a folder should be, a name no file can have) unless
// it was refused the look itself: a folder on the way that may not be
// searched, or no memory for the search, may hide a file that exists.
constexpr DWORD iniFindErrorAccessDenied = 5;
constexpr DWORD iniFindErrorNotEnoughMemory = 8;
constexpr DWORD iniFindErrorOutOfMemory = 14;

bool iniFindWasRefused(DWORD error) {
  return error == iniFindErrorAccessDenied || error == iniFindErrorNotEnoughMemory ||
         error == iniFindErrorOutOfMemory;
}

// The byte-order check's bytes: up to iniByteOrderProbeSize of them, fewer
// at the end of the source or where a read fails (`result`, else 0).
int32_t iniReadProbe(void* source, tLineReadCallback read, unsigned char* bytes, int32_t* result) {
  int32_t count = 0;
  *result = 0;
  while (count < static_cast<int32_t>(iniByteOrderProbeSize)) {
    int32_t got = 0;
    *result =
        read(source, static_cast<int32_t>(iniByteOrderProbeSize) - count, &got, bytes + count);
    if (*result < 0 || got <= 0) break;
    count += got;
  }
  return count;
}
}  // namespace

int32_t iniLoadRead(tIniDocument* document, void* source, tLineReadCallback read,
                    const tIniObserver* observer) {
  if (!document) return iniErrOutOfMemory;
  assert(read);
  unsigned char bytes[iniByteOrderProbeSize];
  int32_t result = 0;
  const int32_t count = iniReadProbe(source, read, bytes, &result);
  const long offset = iniContentOffset(bytes, static_cast<size_t>(count));
  if (offset < 0) return iniErrUnsupportedEncoding;
  // The content starts within what was read (the mark, when there is one,
  // lies in it), so the line reader is handed those bytes first.
  tProbedSource probed = {source, read, bytes + offset, count - static_cast<int32_t>(offset),
                          result < 0 ? result : 0};
  return parseFrom(document, &probed, probedRead, observer, offset);
}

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
  // be positioned (a pipe) has its mark checked where it stands, as the
  // check comes before the positioning: a refused encoding is that refusal,
  // anything else the positioning failure. A device (a terminal) is not
  // read: it would wait for its user.
  if (std::fseek(file, 0, SEEK_SET) != 0) {
    if (isDevice(file)) return iniErrPositionFailed;
    unsigned char bytes[iniByteOrderProbeSize];
    int32_t ignored = 0;
    const int32_t count = iniReadProbe(file, lineReaderFileRead, bytes, &ignored);
    return iniContentOffset(bytes, static_cast<size_t>(count)) < 0 ? iniErrUnsupportedEncoding
                                                                   : iniErrPositionFailed;
  }
  return iniLoadRead(document, file, lineReaderFileRead, observer);
}

int32_t iniLoadInput(tIniDocument* document, FILE* file, const tIniObserver* observer) {
  if (!document) return iniErrOutOfMemory;
  if (!file) return iniErrNoFile;
  if (isDevice(file)) return iniErrOpenFailed;
  return iniLoadRead(document, file, lineReaderFileRead, observer);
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
    if (search != INVALID_HANDLE_VALUE) {
      FindClose(search);
      return iniErrOpenFailed;
    }
    return iniFindWasRefused(GetLastError()) ? iniErrOpenFailed : iniErrNoFile;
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
  // The file was just opened: it stands at its start with no flag set, so
  // it is read as a stream is after positioning, without the system call.
  const int32_t result = iniLoadRead(document, file, lineReaderFileRead, observer);
  if (result >= 0) {
    copyPath(document->path, path);
    document->lastWriteTime = lastWriteTime;
  }
  std::fclose(file);
  return result;
}
